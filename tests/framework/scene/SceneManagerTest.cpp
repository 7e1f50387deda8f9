/*
 * Runs scene changes in a whole game world and checks their order: the loading scene starts, the
 * old scene is cleaned up, the new scene starts, and the loading scene goes last. The scene
 * classes write their steps into one shared journal, which the tests compare as a list. LoadScene
 * returns a coroutine that has already begun, and game.RunUntil runs frames until it has ended.
 * What a test wants to see during a load must therefore be checked between those two calls.
 */
#include "framework/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/BaseScene.h"
#include "tests/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::NextFrame;
using tarvane_test_support::GameWorld;
using tarvane_test_support::LogCapture;

// The last part of the path reappears as the name of the scene's object, which is how the tests
// tell which template was used.
constexpr const char* kTestScene = "Prefab/Tarvane/Scene/TestScene";
constexpr const char* kEmptyScene = "Prefab/Tarvane/Scene/TarvaneEmptyScene";

// Global because the scene manager creates the scenes itself, leaving a test no chance to hand
// them a list. It outlives each test and must be emptied between them.
std::vector<std::string> journal;

// A scene that writes its steps into the journal; its start-up takes two frames.
class JournalScene : public BaseScene {
public:
    // Kept as it arrived, so a test can compare it with what the caller passed.
    ParamList received;

protected:
    // Prefixes every entry, so the steps of the loading, old and new scenes can be told apart in
    // one list.
    virtual std::string name() const = 0;
    Routine on_init(ParamList param_list) override {
        received = std::move(param_list);
        journal.push_back(name() + " init begins");
        // The two waits open a gap between the begin and end entries. A scene ticked too early
        // would leave a tick entry inside it.
        co_await NextFrame();
        co_await NextFrame();
        journal.push_back(name() + " init ends");
    }
    Routine on_cleanup() override {
        // Written before the wait, so the entry marks when cleanup begins, not when it ends.
        journal.push_back(name() + " cleanup");
        co_await NextFrame();
    }
    void on_tick(float) override { journal.push_back(name() + " tick"); }
};
class LobbyLike : public JournalScene {
    std::string name() const override { return "Lobby"; }
};
class BattleLike : public JournalScene {
public:
    // The name is in place from construction, before the scene is started up. LobbyLike leaves it
    // unset and so has no music.
    BattleLike() { SceneMusicName = "Theme"; }

private:
    std::string name() const override { return "Battle"; }
};
// Built on JournalScene so that the steps of the loading scene are recorded as well.
class Loading : public JournalScene {
    std::string name() const override { return "Loading"; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what an earlier test left behind, so each test reads only its own steps.
        journal.clear();
        game.Start();
    }
    SceneManager& scenes() { return game.Scenes(); }
    // Runs a whole load and returns the new scene. The cast gives null when no scene is current or
    // when it has another type, so callers that use the result check it first.
    template <class TScene>
    TScene* load(const std::string& path = kTestScene, ParamList params = {}) {
        game.RunUntil(scenes().LoadScene<TScene, Loading>(path, kEmptyScene, std::move(params)));
        return dynamic_cast<TScene*>(scenes().CurrentScene());
    }
    // Reads and empties the journal in one step: the next call returns only what happened after
    // this one.
    std::vector<std::string> take_journal() { return std::exchange(journal, {}); }
    // The number of ticks depends on how many frames a load takes, so they are removed where only
    // the order of the other steps matters.
    static std::vector<std::string> without_ticks(std::vector<std::string> steps) {
        std::erase_if(steps, [](const std::string& step) { return step.ends_with(" tick"); });
        return steps;
    }
    // Counts the scene objects in the world: 1 means that the current scene is there and no old or
    // loading scene was left behind.
    std::size_t scene_root_children() const { return game.context.SceneRoot->ChildCount(); }

    GameWorld game;
};

TEST_F(SceneManagerTest, TheFirstLoadGoesThroughTheLoadingScene) {
    // Opened before the load to show that the first load, with no old scene to leave, keeps
    // windows open.
    auto* window = game.UI().OpenWindow<WindowUI>("Test/Plain");
    ASSERT_NE(window, nullptr);
    const platform::engine::Routine load =
        scenes().LoadScene<LobbyLike, Loading>(kTestScene, kEmptyScene, {});
    // The load has begun but no frame has run, so nothing may be published as the current scene
    // yet.
    EXPECT_EQ(scenes().CurrentScene(), nullptr);
    game.RunUntil(load);
    game.Frame();
    auto* lobby = dynamic_cast<LobbyLike*>(scenes().CurrentScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->gameObject().Name(), "TestScene");
    EXPECT_EQ(lobby->transform().Parent(), game.context.SceneRoot);
    EXPECT_EQ(lobby->Framework(), game.framework);
    EXPECT_TRUE(lobby->IsEnabled());
    // -1 stands for a scene without music.
    EXPECT_EQ(lobby->SceneMusicID(), -1);
    const std::vector<std::string> steps = take_journal();
    // Ticks may follow these five steps, so only the front of the list is compared. The size check
    // keeps begin() + 5 inside the vector.
    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 5),
              (std::vector<std::string>{"Loading init begins", "Loading init ends", "Lobby init begins",
                                        "Lobby init ends", "Loading cleanup"}));
    // The loading scene's object is gone; no window was closed on the first load.
    EXPECT_EQ(scene_root_children(), 1u);
    EXPECT_EQ(game.UI().FindWindow<WindowUI>("Test/Plain"), window);
    EXPECT_NE(window->State(), WindowUI::WindowState::CloseAnimation);
}

TEST_F(SceneManagerTest, ASceneReceivesExactlyTheCallersParameters) {
    LobbyLike* lobby = load<LobbyLike>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->received.empty());
    // The text is wrapped as a std::string on purpose: a bare literal would be stored as const
    // char*, and the any_cast below would throw.
    BattleLike* battle = load<BattleLike>(kTestScene, {std::any(42), std::any(std::string("pvp"))});
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->received.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(battle->received[0]), 42);
    EXPECT_EQ(std::any_cast<std::string>(battle->received[1]), "pvp");
}

TEST_F(SceneManagerTest, TheScenesMusicPlaysWhileItIsCurrentAndStopsAtItsCleanup) {
    BattleLike* battle = load<BattleLike>();
    ASSERT_NE(battle, nullptr);
    // Copied out now, because the scene it is read from is cleaned up by the next load.
    const std::int32_t music = battle->SceneMusicID();
    ASSERT_GT(music, 0);
    EXPECT_EQ(game.Audio().LastMusicID(), music);
    EXPECT_TRUE(game.Audio().IsAudioPlaying(music));
    // The scene gives only the name Theme; the folder in front of it is added on the way to the
    // audio manager.
    EXPECT_EQ(game.Audio().AudioDict().at(music).Path, "Audio/Music/Theme");
    EXPECT_TRUE(game.Audio().AudioDict().at(music).Loop);
    load<LobbyLike>();
    // Checks that the entry is gone altogether, not merely silent.
    EXPECT_FALSE(game.Audio().AudioDict().contains(music));
}

TEST_F(SceneManagerTest, ASecondLoadCleansTheOldSceneUpAndClosesTheWindows) {
    load<LobbyLike>();
    // A handle can be asked whether its object still lives, where a plain pointer would dangle
    // after the load.
    const Handle<GameObject> old_object(&scenes().CurrentScene()->gameObject());
    auto* window = game.UI().OpenWindow<WindowUI>("Test/Plain");
    game.Frames(30);
    // Throws away the steps and ticks of the first load, so the comparison starts with the second.
    take_journal();
    game.RunUntil(scenes().LoadScene<LobbyLike, Loading>(kTestScene, kEmptyScene, {}));
    // Lobby cleanup stands between the end of the loading scene's start-up and the start of the
    // new scene, so the old scene stays until its cover is ready.
    EXPECT_EQ(without_ticks(take_journal()),
              (std::vector<std::string>{"Loading init begins", "Loading init ends", "Lobby cleanup",
                                        "Lobby init begins", "Lobby init ends", "Loading cleanup"}));
    EXPECT_FALSE(old_object.IsAlive());
    EXPECT_NE(&scenes().CurrentScene()->gameObject(), nullptr);
    // The load only starts the closing: the window object still exists here and is gone after the
    // next 30 frames, so the pointer must not be used after them.
    EXPECT_EQ(window->State(), WindowUI::WindowState::CloseAnimation);
    game.Frames(30);
    EXPECT_EQ(game.UI().FindWindow<WindowUI>("Test/Plain"), nullptr);
    EXPECT_EQ(scene_root_children(), 1u);
}

TEST_F(SceneManagerTest, TheNewSceneIsTickedOnlyOnceItHasStartedUp) {
    load<LobbyLike>();
    take_journal();
    game.Frames(2);
    // Two frames give exactly two ticks, which proves that ticking works before the test looks for
    // its absence.
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"Lobby tick", "Lobby tick"}));
    game.RunUntil(scenes().LoadScene<BattleLike, Loading>(kTestScene, kEmptyScene, {}));
    // From the start of the load until the new scene's start-up has ended nothing is ticked.
    const std::vector<std::string> steps = take_journal();
    // Counting stops at this entry, since the new scene may already be ticked while the rest of
    // the load finishes.
    const auto ready = std::find(steps.begin(), steps.end(), "Battle init ends");
    ASSERT_NE(ready, steps.end());
    EXPECT_EQ(
        std::count_if(steps.begin(), ready, [](const std::string& step) { return step.ends_with(" tick"); }),
        0);
    game.Frame();
    EXPECT_EQ(take_journal(), (std::vector<std::string>{"Battle tick"}));
}

TEST_F(SceneManagerTest, ALoadAskedForWhileAnotherRunsIsRefusedWithAWarning) {
    const platform::engine::Routine first =
        scenes().LoadScene<LobbyLike, Loading>(kTestScene, kEmptyScene, {});
    LogCapture log;
    // Refused at once: the returned routine is already done, so a caller waiting for it does not
    // hang, and the first load carries on untouched.
    const platform::engine::Routine second =
        scenes().LoadScene<BattleLike, Loading>(kTestScene, kEmptyScene, {});
    EXPECT_TRUE(second.Done());
    EXPECT_TRUE(scenes().IsLoading());
    // Compares the whole captured log, so a second message would fail the test too.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[W]> SceneManager LoadScene: a scene load is running, load of "
                                        "BattleLike [Prefab/Tarvane/Scene/TestScene] refused"}));
    game.RunUntil(first);
    EXPECT_FALSE(scenes().IsLoading());
    EXPECT_NE(dynamic_cast<LobbyLike*>(scenes().CurrentScene()), nullptr);
    // The refusal lasts only as long as the first load; afterwards the same request succeeds.
    EXPECT_NE(load<BattleLike>(), nullptr);
}

TEST_F(SceneManagerTest, AMissingSceneTemplateStopsTheLoad) {
    LogCapture log;
    const platform::engine::Routine load =
        scenes().LoadScene<LobbyLike, Loading>("Prefab/Tarvane/Scene/Missing", kEmptyScene, {});
    // The failed load must still end. If IsLoading stayed true, every later load would be refused.
    game.RunUntil(load);
    EXPECT_EQ(scenes().CurrentScene(), nullptr);
    EXPECT_FALSE(scenes().IsLoading());
    EXPECT_TRUE(
        log.Contains("[E]> SceneManager LoadScene: scene [LobbyLike] can not be created from "
                     "[Prefab/Tarvane/Scene/Missing]"));
}

TEST_F(SceneManagerTest, StartLoadSceneRunsOnItsOwnWithTheDefaultPaths) {
    // With no path given, the scene is created from the empty template, as its object name shows.
    const platform::engine::Routine started = scenes().StartLoadScene<LobbyLike>();
    game.RunUntil(started);
    auto* lobby = dynamic_cast<LobbyLike*>(scenes().CurrentScene());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->gameObject().Name(), "TarvaneEmptyScene");
    game.RunUntil(scenes().StartLoadScene<BattleLike, Loading>(kTestScene, {std::any(1)}));
    auto* battle = dynamic_cast<BattleLike*>(scenes().CurrentScene());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->gameObject().Name(), "TestScene");
    EXPECT_EQ(battle->received.size(), 1u);
    // The last two calls cover the remaining argument forms: a path without a loading scene type,
    // then a type without a path. The second falls back to the empty template although the scene
    // before it used TestScene.
    game.RunUntil(scenes().StartLoadScene<LobbyLike>(kTestScene));
    game.RunUntil(scenes().StartLoadScene<LobbyLike, BaseLoadingScene>());
    EXPECT_EQ(scenes().CurrentScene()->gameObject().Name(), "TarvaneEmptyScene");
}

}  // namespace
}  // namespace DIDadezazev
