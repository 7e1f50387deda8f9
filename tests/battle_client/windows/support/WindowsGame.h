#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/IBattleSceneFlow.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleWindows.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/core/Module.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/statemachine/BaseSingleState.h"
#include "framework/statemachine/SingleStateMachine.h"
#include "framework/subsystem/Subsystem.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Screen.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GameFixture.h"
#include "tests/support/WindowTaps.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace tarvane_windows_test {

using namespace DIDadezazev;

// The playing state a battle flow would install: runs the driver and, once the battle is decided,
// opens the PVE result window with the local player's record (the lobby's reply stand-in).
class SettleOnEndState : public BaseSingleState {
public:
    static inline int Exits = 0;

    Routine Enter(SingleStateMachine* state_machine, ParamList) override {
        for (const auto& component : state_machine->gameObject().Components())
            if (auto* scene = dynamic_cast<TarvaneBattleScene*>(component.get())) _scene = scene;
        if (BattleManager* driver = _scene ? _scene->BattleManager() : nullptr) driver->SetEnable(true);
        co_return;
    }
    Routine Exit() override { co_return; }
    void Tick(float) override {
        BattleManager* driver = _scene ? _scene->BattleManager() : nullptr;
        if (_settled || driver == nullptr || !driver->Context || !driver->Context->Battle) return;
        if (driver->Context->Battle->Status == Battle::BattleStatus_Playing) return;
        _settled = true;
        driver->SetEnable(false);
        SettlePveReply reply;
        const auto& player = driver->BattlePlayer();
        reply.BattlePlayerInfo = player ? player->InfoData : nullptr;
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = 3;
        reward->Count = 25;
        reply.RewardList.push_back(reward);
        Framework* framework = driver->Framework();
        if (UIManager* ui = framework ? framework->UIManager() : nullptr)
            BattleWindows::OpenPveSettle(*ui, driver->Context, reply, [] { ++Exits; });
    }

private:
    TarvaneBattleScene* _scene = nullptr;
    bool _settled = false;
};

// The battle flow of these tests: the playing state above, no settle state, no result request.
class SettleOnEndFlow : public Subsystem, public IBattleSceneFlow {
public:
    void EnterPlayingState(SingleStateMachine& machine) override { machine.SwitchState<SettleOnEndState>(); }
    void EnterSettleState(SingleStateMachine&) override {}
    void RequireBattleResult(ResultReply, std::function<void()>) override {}
};

// The game's start scene and framework on the build's packed assets, and a battle scene of a
// shipped level on top. Frames are 16 ms.
class WindowsGame : public tarvane_test_support::GameFixture {
protected:
    explicit WindowsGame(Options options = Options::InFolder("windows").FitCamera())
        : GameFixture(std::move(options)) {}

    void SetUp() override {
        GameFixture::SetUp();
        SettleOnEndState::Exits = 0;
    }

    void StartFramework() { StartGame(); }

    // Loads the battle scene for a shipped level with the local player in camp 1.
    void StartBattle(std::int32_t level_id, bool settle_on_end = true) {
        if (framework == nullptr) StartFramework();
        std::string error;
        ASSERT_TRUE(harness.TryLoad(tarvane_test_support::SourceDir() + "/assets", error)) << error;
        auto context = harness.Create(level_id, 7, error);
        ASSERT_TRUE(context) << error;
        const auto player = Battle::BattleExtension::FindPlayer(*context->Battle, Common::BattleCamp_Camp_1);
        ASSERT_TRUE(player);
        data = framework->ShareDataManager()->Data<BattleShareData>();
        data->SetBattleContext(context);
        data->SetBattlePlayerID(player->InfoData->BattlePlayerId);
        data->SetBattlePlayerCamp(Common::BattleCamp_Camp_1);
        data->SetBattleRoomID(77);
        if (settle_on_end && framework->SubsystemContainer()->Subsystem<SettleOnEndFlow>() == nullptr)
            Register<SettleOnEndFlow>();
        if (!settle_on_end) RunUntil(framework->SubsystemContainer()->DeregisterSubsystem<SettleOnEndFlow>());
        const Routine load = framework->SceneManager()->StartLoadScene<TarvaneBattleScene>(
            "Prefab/Tarvane/Scene/TarvaneBattleScene");
        RunUntil(load);
        scene = dynamic_cast<TarvaneBattleScene*>(framework->SceneManager()->CurrentScene());
        ASSERT_NE(scene, nullptr);
        Frames(3);
    }

    // Registers a service on this test's framework (started first when it is not yet).
    template <class S>
    S& Register() {
        if (framework == nullptr) StartFramework();
        RunUntil(framework->SubsystemContainer()->RegisterSubsystem<S>());
        return *framework->SubsystemContainer()->Subsystem<S>();
    }

    UIManager& UI() const { return *framework->UIManager(); }
    // Taps a widget as a player does: once no window is still opening, at its screen position.
    template <class W>
    ::testing::AssertionResult Tap(const W& widget) {
        return tarvane_test_support::TapWindowWidget(
            UI(), world, [this] { Frame(); }, widget);
    }
    // Frames until no window is opening or closing.
    bool SettleWindows() {
        return tarvane_test_support::SettleWindows(UI(), [this] { Frame(); });
    }
    BattleManager* Driver() const { return scene ? scene->BattleManager() : nullptr; }
    Battle::BattleContext& Context() const { return *Driver()->Context; }
    template <class T>
    T* Window(const std::string& path = "") const {
        return UI().FindWindow<T>(path);
    }

    BattleHarness::HarnessWorld harness;
    std::shared_ptr<BattleShareData> data;
    TarvaneBattleScene* scene = nullptr;
};

}  // namespace tarvane_windows_test
