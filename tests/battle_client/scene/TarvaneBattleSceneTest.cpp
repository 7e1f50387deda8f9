/*
 * Takes the battle scene from Init through the playing state, the result request and Cleanup, with
 * a recorder in place of the lobby. The scene hands its result requests to the flow from its
 * environment; the recorder stores the callbacks, and the tests call them later to play a success,
 * a failure code or a timeout. Routines and states advance with the world's frames, so the tests
 * step the world by hand.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/IBattleSceneFlow.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/statemachine/SingleStateMachine.h"
#include "schemas/Lobby.msg.h"
#include "tests/battle_client/support/BattleClientFixture.h"

namespace tarvane_battle_client_test {
namespace {

// The lobby's battle flow as these tests see it: the playing state runs the driver, result
// requests are kept, settle states counted.
struct RecordingFlow : IBattleSceneFlow {
    // Both lists grow by one per request, so the same index in each belongs to the same request.
    std::vector<ResultReply> replies;
    std::vector<std::function<void()>> failures;
    int settles = 0;
    int playing = 0;

    // The state machine sits on the scene's own object, which is how the driver is reached.
    void EnterPlayingState(SingleStateMachine& machine) override {
        ++playing;
        if (auto* scene = machine.gameObject().GetComponent<TarvaneBattleScene>())
            if (BattleManager* driver = scene->BattleManager()) driver->SetEnable(true);
    }
    void EnterSettleState(SingleStateMachine&) override { ++settles; }
    void RequireBattleResult(ResultReply on_reply, std::function<void()> on_failed) override {
        replies.push_back(std::move(on_reply));
        failures.push_back(std::move(on_failed));
    }
};

// The scene on its own object, started without the framework: the driver gets the fixture's
// environment, which carries the flow or none (the scene then runs its own playing state).
struct SceneFixture : BattleClientFixture {
    TarvaneBattleScene* battle_scene = nullptr;
    RecordingFlow flow;

    // Takes the place of Start: the scene provides the driver, and the fixture supplies only the
    // context, share data and environment. Checks use EXPECT, because ASSERT contains a return
    // statement that a constructor doesn't allow.
    explicit SceneFixture(bool with_flow = true) {
        std::string error;
        auto context = Shipped().Create(1, 3, error);
        EXPECT_TRUE(context) << error;
        const auto player = Battle::BattleExtension::FindPlayer(*context->Battle, Common::BattleCamp_Camp_1);
        data->SetBattleContext(context);
        data->SetBattlePlayerID(player->InfoData->BattlePlayerId);
        data->SetBattlePlayerCamp(Common::BattleCamp_Camp_1);
        BattleClientEnvironment environment;
        environment.Data = data;
        environment.Services = services;
        environment.FrameChannel = channel;
        environment.SceneFlow = with_flow ? &flow : nullptr;
        GameObject& object = world.CreateGameObject("TarvaneBattleScene");
        for (const char* root : {"map_root", "unit_root", "unit_bullet_root", "effect_root"})
            world.CreateGameObject(root, &object.transform());
        battle_scene = &object.AddComponent<TarvaneBattleScene>();
        // The cast gives the null its Framework* type inside the parameter list.
        auto routine = battle_scene->Init(nullptr, {static_cast<Framework*>(nullptr), environment});
        for (int i = 0; i < 10 && !routine.Done(); ++i)
            world.RunFrame(0.016f);
        EXPECT_TRUE(routine.Done());
        // Fills the base fixture's pointer, so helpers such as Context work here too.
        driver = battle_scene->BattleManager();
    }
};

TEST(TarvaneBattleScene, StartsTheDriverThroughThePlayingState) {
    for (const bool with_flow : {false, true}) {
        SceneFixture f(with_flow);
        ASSERT_NE(f.driver, nullptr);
        ASSERT_NE(f.battle_scene->StateMachine(), nullptr);
        // Gives the state machine a few frames to reach the playing state.
        for (int i = 0; i < 3; ++i)
            f.world.RunFrame(0.016f);
        EXPECT_TRUE(f.driver->IsEnabled()) << with_flow;
        EXPECT_EQ(f.flow.playing, with_flow ? 1 : 0);
        EXPECT_EQ(f.battle_scene->SceneMusicName, "BattleScene");
    }
}

TEST(TarvaneBattleScene, OneResultRequestAtATimeRetriedOnFailure) {
    SceneFixture f;
    auto quit = std::make_shared<Protocol::S2C_SyncFrameCmd>();
    quit->SyncFrameType = Protocol::SyncFrameType_Quit;
    f.driver->OnSyncFrameCmd(quit);
    // The second quit comes while a request is pending and must not start another.
    f.driver->OnSyncFrameCmd(quit);
    ASSERT_EQ(f.flow.replies.size(), 1u);
    f.flow.failures[0]();  // timed out: asked again at once
    ASSERT_EQ(f.flow.replies.size(), 2u);
    f.flow.replies[1](5, nullptr);  // a failure code only clears the pending flag
    // Unlike the timeout, a failure code isn't retried by itself; it takes a new call to ask
    // again.
    EXPECT_FALSE(f.battle_scene->InCheckDestroyBattle());
    EXPECT_EQ(f.data->BattleResult(), nullptr);
    f.battle_scene->CheckDestroyBattle(false);
    ASSERT_EQ(f.flow.replies.size(), 3u);
    auto result = std::make_shared<Protocol::S2C_OnBattleResult>();
    f.flow.replies[2](0, result);
    EXPECT_EQ(f.data->BattleResult(), result);
    EXPECT_EQ(f.flow.settles, 1);
    // The flag stays set after a success, so the call below doesn't ask for a result that is
    // already there.
    EXPECT_TRUE(f.battle_scene->InCheckDestroyBattle());
    f.battle_scene->CheckDestroyBattle(true);
    EXPECT_EQ(f.flow.replies.size(), 3u);

    auto cleanup = f.battle_scene->Cleanup();
    for (int i = 0; i < 3 && !cleanup.Done(); ++i)
        f.world.RunFrame(0.016f);
    // Cleanup also drops the stored result, so the share data doesn't carry it into a later
    // battle.
    EXPECT_EQ(f.data->BattleResult(), nullptr);
}

}  // namespace
}  // namespace tarvane_battle_client_test
