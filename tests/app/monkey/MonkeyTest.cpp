// A long run of random taps, drags and wheel turns at random screen points, through the pointer
// driver, from a new player in single mode with the in-process servers: nothing crashes, no error
// line is logged, and a scripted return to the lobby main window still works afterwards (no
// window is left that nothing can close).
//
// The seed is printed; TARVANE_MONKEY_SEED=<seed> replays a run, TARVANE_MONKEY_ACTIONS=<n> sets
// its length.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "progression/ServerEnvironment.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/player/PlayerGame.h"
#include "tests/support/tutorial/TutorialPlayer.h"

namespace DIDadezazev {
namespace {

constexpr std::uint32_t kDefaultSeed = 1561534366;

using platform::engine::Vector2;

#ifdef TARVANE_MONKEY_SANITIZED
constexpr int kDefaultActions = 1500;
#else
constexpr int kDefaultActions = 2500;
#endif

std::uint32_t env_number(const char* name, std::uint32_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return end != text && *end == '\0' ? static_cast<std::uint32_t>(value) : fallback;
}

// What closes each window a player can meet, from the window table.
const std::map<std::string, std::vector<std::string>>& close_controls() {
    static const std::map<std::string, std::vector<std::string>> controls = {
        {"RizeMain/RizeMain_Setting", {"Content/TitleGroup/CloseButton"}},
        {"Common/Common_ChangeName", {"Content/CommonPopUpsTitleGroup/CloseButton"}},
        {"RizeMain/RizeMain_MapPanel", {"Content/CloseBox/Button"}},
        {"RizeMain/RizeMain_MapChooseReward", {"CloseBox/Button"}},
        {"RizeMain/RizeMain_BattlePass", {"Content/BottomBox/Close"}},
        {"RizeMain/RizeMain_StoreCardDetail", {"Content/TitleGroup/CloseButton"}},
        {"RizeMain/RizeMain_ShopPurchaseConfirmation", {"Content/TitleGroup/CloseButton"}},
        {"Common/Common_CardInfo", {"Content/CloseButton"}},
        {"GiftPack/CardGiftPack/CardGiftPack_CardInfo", {"Content/CloseButton"}},
        {"BattlePveIdle/PveIdle_ConfirmationReward", {"Content/TitleGroup/CloseButton"}},
        {"BattlePveIdle/PveIdle_GetReward", {"MaskButton", "CountinueButton", "Content/ConfirmButton"}},
        {"Common/Common_RewardBox", {"CountinueButton", "MaskButton"}},
        {"Common/Common_RewardReceive", {"MaskButton"}},
        {"BattleMain/BattleMain_LevelPass", {"CountinueButton", "MaskButton"}},
        {"RizeMain/RizeMain_WaitMaching", {"Button"}},
        {"BattleMain/BattleMain_SettlePVE", {"Content/ExitButton"}},
        {"BattleMain/BattleMain_SettlePVP", {"Content/ExitButton"}},
        {"Common/CommonWindow", {"Content/Bottom/CancelButton", "Content/Bottom/ConfirmButton"}},
        {"BattleMain/BattleMain_PVPRewardTimesNotice", {"Content/TitleGroup/CloseButton"}},
        {"BattleMain/BattleMain_BattleInsufficientTimesNotice", {"Content/TitleGroup/CloseButton"}},
        {"BattleMain/Battle_PVPScoreDetail", {"Content/CloseButton", "CloseButton"}},
    };
    return controls;
}

// Windows that are the scene itself (the lobby's main window, a battle's own windows) or stay up
// beside it without blocking it.
bool harmless(const std::string& path) {
    static const std::set<std::string> paths = {"RizeMain/RizeMain",
                                                "Common/CommonMessage",
                                                "Common/CommonWaitingBlock",
                                                "Common/CommonLoadingMask",
                                                "BattleMain/BattleMain",
                                                "BattleMain/BattleMain_Center_PVE",
                                                "BattleMain/BattleMain_Center_PVP",
                                                "BattleMain/BattleMain_Ready",
                                                "BattleMain/BattleMain_Waiting",
                                                "Guide/Guide_MaskFinger"};
    return paths.contains(path);
}

class MonkeyTest : public tarvane_test_support::PlayerGame {
public:
    // One random gesture at random screen points, then a few frames.
    void RandomGesture(std::mt19937& random) {
        std::uniform_real_distribution<float> x(0.0f,
                                                static_cast<float>(platform::engine::Screen::Width() - 1));
        std::uniform_real_distribution<float> y(0.0f,
                                                static_cast<float>(platform::engine::Screen::Height() - 1));
        std::uniform_int_distribution<int> kind(0, 99);
        std::uniform_int_distribution<int> wait(0, 8);
        tarvane_test_support::PointerDriver pointer = Pointer();
        const int choice = kind(random);
        const Vector2 at{x(random), y(random)};
        if (choice < 80) {
            pointer.TapAt(at);
        } else if (choice < 95) {
            pointer.DragSteps = 1 + wait(random);
            pointer.Drag(at, {x(random), y(random)});
        } else {
            pointer.Wheel(at, choice % 2 == 0 ? 1.0f : -1.0f);
        }
        Frames(wait(random));
    }

    BattleManager* Battle() const {
        auto* scene = dynamic_cast<TarvaneBattleScene*>(framework().SceneManager()->CurrentScene());
        return scene && !framework().SceneManager()->IsLoading() ? scene->BattleManager() : nullptr;
    }
    // The topmost window in the way of the lobby main window, or null.
    WindowUI* Blocking() const {
        WindowUI* top = nullptr;
        int top_order = -1;
        for (const auto& [path, window] : UI().Windows()) {
            if (window == nullptr || harmless(path) ||
                (window->State() != WindowUI::WindowState::Opened &&
                 window->State() != WindowUI::WindowState::OpenAnimation))
                continue;
            const auto* canvas = window->gameObject().GetComponent<platform::engine::Canvas>();
            const int order = canvas ? canvas->SortingOrder() : 0;
            if (order > top_order) top = window, top_order = order;
        }
        return top;
    }
    // Taps the window's known close control that is shown (and, when asked, that a tap there would
    // reach); false when it has none.
    bool TapClose(WindowUI& window, bool only_reachable = false) {
        const auto found = close_controls().find(window.WindowPath());
        if (found == close_controls().end()) return false;
        for (const std::string& path : found->second)
            if (platform::engine::Transform* node = window.transform().Find(path);
                node && node->gameObject().IsActiveInHierarchy()) {
                if (only_reachable && !Pointer().Reaches(*node)) continue;
                EXPECT_TRUE(Tap(*node)) << window.WindowPath() << " " << path;
                return true;
            }
        return false;
    }

    // The scripted way home: follow a running guide, close what is open by its control, leave a
    // battle (pausing and quitting a PVE one, playing out any other), log in again from the login
    // window; true once the lobby main window is up with nothing over it.
    ::testing::AssertionResult ReturnToLobby(int max_frames) {
        tarvane_test_support::TutorialPlayer tutorial(framework(), 60 * 10);
        tarvane_test_support::LobbyFlowDriver flow(framework(), [this](float dt) { world.RunFrame(dt); });
        for (int i = 0; i < max_frames; ++i) {
            if (InLobby() && Blocking() == nullptr && !guide_running()) return ::testing::AssertionSuccess();
            // A window over the one the guide points into is closed first, as a player would.
            if (WindowUI* window = Blocking();
                window != nullptr && guide_running() && window != guide_window() && TapClose(*window, true)) {
                Frames(10);
                continue;
            }
            if (tutorial.Follow()) {
                Frame();
                continue;
            }
            if (WindowUI* window = Blocking(); window != nullptr && TapClose(*window)) {
                Frames(10);
                continue;
            }
            if (BattleManager* battle = Battle();
                battle != nullptr && battle->Context && battle->Context->Battle &&
                battle->Context->Battle->Status == Battle::BattleStatus_Playing && Blocking() == nullptr) {
                if (!leave_pve_battle()) flow.PlayBattleToEnd(60 * 60 * 5, 0.05f);
                continue;
            }
            if (Opened<TarvaneLoginUI>(TarvaneLoginUI::WindowPath) != nullptr) {
                TapSingleMode();
                continue;
            }
            Frame();
        }
        std::string open;
        for (const auto& [path, window] : UI().Windows())
            open += path + (window && window->State() == WindowUI::WindowState::Opened ? " " : " (moving) ");
        if (BattleManager* battle = Battle())
            open += "; battle playing " + std::to_string(battle->IsPlaying) + " paused " +
                    std::to_string(battle->Context && battle->Context->PauseBattle) + " status " +
                    std::to_string(
                        battle->Context && battle->Context->Battle ? battle->Context->Battle->Status : -1);
        open += guide_running() ? "; a guide runs" : "";
        if (BattleManager* battle = Battle();
            battle && battle->Context && battle->Context->Battle && battle->Context->Battle->BattleLevel)
            open += "; level " + std::to_string(battle->Context->Battle->BattleLevel->Id);
        return ::testing::AssertionFailure() << "no way back to the lobby; open windows: " << open;
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : log.lines)
            if (line.channel == platform::engine::LogChannel::Error) errors.push_back(line.text);
        return errors;
    }

    void TearDown() override {
        Progression::ServerEnvironment::SetClock({});
        Progression::ServerEnvironment::SetSeedSource({});
        PlayerGame::TearDown();
    }

    static constexpr std::int64_t kClockStart = 1'800'000'000'000;
    tarvane_test_support::LogCapture log;

private:
    // The window that the running guide's steps point into, or null.
    WindowUI* guide_window() const {
        auto* guides = framework().SubsystemContainer()->Subsystem<GuideManager>();
        const GuideManager::Guide* guide = guides ? guides->CurrentGuide() : nullptr;
        if (guide == nullptr) return nullptr;
        for (const auto* step : guide->RunningStepList())
            if (step != nullptr && step->IsRunning())
                if (WindowUI* window =
                        UI().FindWindow<WindowUI>(SplitGuideActionParam(step->Config->ExecuteActionParam)[0]))
                    return window;
        return nullptr;
    }
    bool guide_running() const {
        auto* guides = framework().SubsystemContainer()->Subsystem<GuideManager>();
        return guides != nullptr && guides->CurrentGuide() != nullptr;
    }
    // Pause (unless paused already), quit, confirm; false when the battle offers no way out (a
    // tutorial or PVP battle).
    bool leave_pve_battle() {
        WindowUI* centre = Opened<WindowUI>("BattleMain/BattleMain_Center_PVE");
        if (centre == nullptr) return false;
        const auto shown = [&](const char* path) {
            platform::engine::Transform* node = centre->transform().Find(path);
            return node != nullptr && node->gameObject().IsActiveInHierarchy() ? node : nullptr;
        };
        if (shown("pause/pausegroup/bottomgroup/exitbutton") == nullptr) {
            // Paused where the level allows no quitting: play on.
            if (platform::engine::Transform* play = shown("pause/pausegroup/bottomgroup/playbutton")) {
                EXPECT_TRUE(Tap(*play));
                return false;
            }
            platform::engine::Transform* pause = shown("pause/pausegroup/pausebutton");
            if (pause == nullptr) return false;
            EXPECT_TRUE(Tap(*pause));
        }
        platform::engine::Transform* quit = shown("pause/pausegroup/bottomgroup/exitbutton");
        if (quit == nullptr) return false;
        EXPECT_TRUE(Tap(*quit));
        WindowUI* dialog = nullptr;
        FramesUntil([&] { return (dialog = Opened<WindowUI>("Common/CommonWindow")) != nullptr; }, 120);
        EXPECT_TRUE(TapIn(dialog, "Content/Bottom/ConfirmButton"));
        return true;
    }
};

TEST_F(MonkeyTest, RandomTapsAndDragsFromANewPlayerBreakNothingAndTheLobbyIsStillReachable) {
    // A fixed walk by default, so that the suite gives the same answer on every run; other seeds
    // explore (TARVANE_MONKEY_SEED).
    const std::uint32_t seed = env_number("TARVANE_MONKEY_SEED", kDefaultSeed);
    const int actions = static_cast<int>(env_number("TARVANE_MONKEY_ACTIONS", kDefaultActions));
    std::cout << "monkey seed: " << seed << " (replay with TARVANE_MONKEY_SEED=" << seed << ")" << std::endl;
    RecordProperty("monkey_seed", std::to_string(seed));
    SCOPED_TRACE("monkey seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // The servers' clock and seeds follow the run, so that a seed replays it.
    Progression::ServerEnvironment::SetClock(
        [this] { return kClockStart + static_cast<std::int64_t>(world.FrameCount()) * 16; });
    Progression::ServerEnvironment::SetSeedSource(
        [next = static_cast<std::int32_t>(seed % 100000)]() mutable { return ++next; });
    // The player's game: the developer tools are left out.
    ASSERT_NO_FATAL_FAILURE(StartGame(false));
    ASSERT_NO_FATAL_FAILURE(TapSingleMode());
    // The run begins in the game: the login window's other buttons reach for servers outside it.
    ASSERT_TRUE(FramesUntil([&] { return Battle() != nullptr || InLobby(); }, 60 * 30))
        << "single mode did not start";
    const std::uint64_t first_frame = world.FrameCount();
    std::set<std::string> seen;  // the windows the run met
    for (int i = 0; i < actions; ++i) {
        RandomGesture(random);
        for (const auto& [path, window] : UI().Windows())
            seen.insert(path);
        ASSERT_TRUE(ErrorLines().empty())
            << "after gesture " << i << ": " << ::testing::PrintToString(ErrorLines());
    }
    const int game_seconds = static_cast<int>(static_cast<float>(world.FrameCount() - first_frame) * kFrame);
    std::cout << "monkey: " << actions << " gestures, " << game_seconds << " s of game time, windows met:";
    for (const std::string& path : seen)
        std::cout << " " << path;
    std::cout << std::endl;
    RecordProperty("monkey_game_seconds", std::to_string(game_seconds));

    EXPECT_TRUE(ReturnToLobby(60 * 60 * 30));
    EXPECT_TRUE(ErrorLines().empty()) << ::testing::PrintToString(ErrorLines());
}

}  // namespace
}  // namespace DIDadezazev
