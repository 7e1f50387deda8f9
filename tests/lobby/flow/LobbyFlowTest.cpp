// The player's main road, headless, in single mode: the login window, the new player's tutorial
// battle played to its end, its exit request, chest and result windows, the lobby, then a PVP
// battle against a robot through the matching window and its result window.
#include <gtest/gtest.h>

#include "tests/lobby/flow/LobbyFlowFixture.h"

namespace DIDadezazev::lobby_flow_test {

TEST_F(LobbyFlowTest, SingleModeRunsFromLoginThroughAPveAndAPvpBattleBackToTheLobby) {
    // Every sprite, template and clip the whole run asks for is there: nothing logs "not found".
    tarvane_test_support::LogCapture log;
    // Login window, single mode from its own button.
    TarvaneLoginUI* login = nullptr;
    ASSERT_TRUE(flow->RunUntil(
        [&] {
            login = flow->OpenedWindow<TarvaneLoginUI>(TarvaneLoginUI::WindowPath);
            return login != nullptr && flow->Scene<TarvaneLoginScene>() != nullptr;
        },
        300));
    platform::engine::Button* single =
        LobbyFlowDriver::FindButton(login->transform(), "LoginButtonGroup/SingleModeButton");
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(tap(single));

    // A new player goes straight into the tutorial's PVE battle.
    ASSERT_TRUE(flow->RunUntil([&] { return running_battle() != nullptr; }, 600))
        << "the tutorial battle did not start";
    ASSERT_NE(dispatcher().GetFakeProtocolServer(), nullptr);

    // The tutorial battle, played as its guide leads: clearing it opens the first-pass chest, whose
    // window comes before the result window.
    ASSERT_NO_FATAL_FAILURE(play_pve_to_settle(true));
    EXPECT_TRUE(chest_seen) << "no chest window after the tutorial battle";
    EXPECT_TRUE(tutorial->CompletedGuides().contains(kBattleGuide))
        << "the entry battle's guide was not played through";
    ASSERT_NO_FATAL_FAILURE(exit_to_lobby(RizeMainUI::BottomTabType::PveIdle));

    // In the lobby the first-chest guide leads to the PVE chest the battle's stones pay for; it
    // and any guide after it are followed as far as they go.
    follow_guides_until_quiet(60 * 60);
    const std::set<std::int32_t> completed = tutorial->CompletedGuides();
    EXPECT_TRUE(completed.contains(kFirstChestGuide)) << "the first-chest guide was not played through";
    EXPECT_FALSE(tutorial->ForcedGuides().contains(kBattleGuide));
    EXPECT_FALSE(tutorial->ForcedGuides().contains(kFirstChestGuide));

    // A PVE run from the lobby reaches a new wave level: the chest window first, then the result.
    ASSERT_NO_FATAL_FAILURE(press_lobby_battle_button(RizeMainUI::BottomTabType::PveIdle));
    ASSERT_TRUE(flow->RunUntil([&] { return running_battle() != nullptr; }, 600))
        << "the PVE battle did not start";
    ASSERT_NO_FATAL_FAILURE(play_pve_to_settle(true));
    ASSERT_NO_FATAL_FAILURE(exit_to_lobby(RizeMainUI::BottomTabType::PveIdle));
    // The first chest has unlocked the card tab: its tour and then the question for a first name
    // are played through, none of them stuck.
    follow_guides_until_quiet(60 * 60);
    const std::set<std::int32_t> toured = tutorial->CompletedGuides();
    for (const std::int32_t guide : {kCardTabGuide, kNicknameGuide}) {
        EXPECT_TRUE(toured.contains(guide)) << "guide " << guide << " was not played through";
        EXPECT_FALSE(tutorial->ForcedGuides().contains(guide)) << "guide " << guide << " stuck";
    }

    // A PVP match against a robot, through the matching window.
    const int pvp_results_before = spy().fte_steps[FTEStep::PvpWin] + spy().fte_steps[FTEStep::PvpLose];
    const int results_before = spy().battle_results;
    ASSERT_NO_FATAL_FAILURE(press_lobby_battle_button(RizeMainUI::BottomTabType::Battle));
    bool matching_seen = false;
    ASSERT_TRUE(flow->RunUntil(
        [&] {
            if (flow->OpenedWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath)) matching_seen = true;
            return running_battle() != nullptr;
        },
        60 * 30))
        << "the PVP battle did not start";
    EXPECT_TRUE(matching_seen);
    EXPECT_FALSE(running_battle()->IsPVE);

    int pushed_results = 0;
    const auto result_listener = dispatcher().RegisterProtocolListener<Protocol::S2C_OnBattleResult>(
        [&](const std::shared_ptr<Protocol::S2C_OnBattleResult>&) { ++pushed_results; });
    ASSERT_TRUE(play_battle_following_guides(60 * 60 * 20, 1.0f / 60.0f)) << "the PVP battle did not end";
    TarvaneBattleMainSettlePVP* pvp_settle = nullptr;
    ASSERT_TRUE(flow->RunUntil(
        [&] {
            pvp_settle = flow->OpenedWindow<TarvaneBattleMainSettlePVP>();
            return pvp_settle != nullptr;
        },
        60 * 60))
        << "no PVP result window";
    flow->RunUntil([] { return false; }, 120);
    dispatcher().DeregisterProtocolListener<Protocol::S2C_OnBattleResult>(result_listener);
    EXPECT_GE(pushed_results, 1);
    EXPECT_EQ(flow->OpenedCount<TarvaneBattleMainSettlePVP>(), 1);
    EXPECT_EQ(spy().fte_steps[FTEStep::PvpWin] + spy().fte_steps[FTEStep::PvpLose], pvp_results_before + 1);
    EXPECT_EQ(spy().battle_results, results_before + 1);
    press_exit(*pvp_settle);
    ASSERT_NO_FATAL_FAILURE(exit_to_lobby(RizeMainUI::BottomTabType::Battle));
    for (const auto& line : log.lines) {
        std::string lower = line.text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower.find("not found"), std::string::npos) << line.text;
    }
}

std::size_t count_lines_starting(const tarvane_test_support::LogCapture& log, const std::string& prefix) {
    std::size_t count = 0;
    for (const auto& line : log.lines)
        if (line.text.rfind(prefix, 0) == 0) ++count;
    return count;
}

// An exit request that gets no answer is sent again after each wait; replies that come late or
// twice settle the battle once.
TEST_F(LobbyFlowTest, AnUnansweredExitRequestIsSentAgainAndALateSecondReplySettlesOnce) {
    ASSERT_NO_FATAL_FAILURE(enter_tutorial_battle());
    auto* server = dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
    ASSERT_NE(server, nullptr);
    tarvane_test_support::LogCapture log;
    // With the in-process server switched off the requests go nowhere.
    server->SetEnable(false);
    ASSERT_TRUE(play_battle_following_guides(60 * 60 * 20, 0.05f));
    ASSERT_TRUE(flow->RunUntil(
        [&] { return count_lines_starting(log, "[I]> ProtocolManager.Send: C2S_ExitPVE") >= 2; }, 120, 0.25f))
        << "the exit request was not sent again";
    EXPECT_EQ(flow->OpenedCount<TarvaneBattleMainSettlePVE>(), 0);

    auto reply = std::make_shared<Protocol::S2C_ExitPVE>();
    reply->Result = Common::Result_Success;
    reply->PlayerData = common()->PlayerData()->Clone();
    const int losses_before = spy().fte_steps[FTEStep::PveLose];
    const int results_before = spy().battle_results;
    dispatcher().OnReceivedProtocol(reply);
    dispatcher().OnReceivedProtocol(reply->Clone());
    flow->RunUntil([] { return false; }, 5);
    dispatcher().OnReceivedProtocol(reply->Clone());
    flow->RunUntil([] { return false; }, 30);
    EXPECT_EQ(flow->OpenedCount<TarvaneBattleMainSettlePVE>(), 1);
    EXPECT_EQ(spy().fte_steps[FTEStep::PveLose], losses_before + 1);
    EXPECT_EQ(spy().battle_results, results_before + 1);
    server->SetEnable(true);
}

// The world can go while a guide runs with its mask open over the battle: what the guide opened
// goes with the world, and nothing is closed through a framework that is already gone.
TEST_F(LobbyFlowTest, TheWorldGoesCleanlyWhileAGuideRunsWithItsMaskOpen) {
    ASSERT_NO_FATAL_FAILURE(enter_tutorial_battle());
    GuideManager* guides = tutorial->Guides();
    ASSERT_NE(guides, nullptr);
    ASSERT_TRUE(flow->RunUntil(
        [&] {
            const auto* guide = guides->CurrentGuide();
            if (guide == nullptr) return false;
            for (const auto* step : guide->RunningStepList())
                if (step->ExecuteAction() && step->ExecuteAction()->Window()) return true;
            return false;
        },
        600))
        << "the entry battle's guide did not open its mask";
    // TearDown leaves the guide running; the fixture's world is destroyed with it.
}

// A refused battle end tells the player so and offers the way back to the lobby.
TEST_F(LobbyFlowTest, ARefusedExitRequestShowsAMessageWhoseButtonLeadsBackToTheLobby) {
    ASSERT_NO_FATAL_FAILURE(enter_tutorial_battle());
    auto* server = dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
    ASSERT_NE(server, nullptr);
    server->SetEnable(false);
    ASSERT_TRUE(play_battle_following_guides(60 * 60 * 20, 0.05f));
    flow->RunUntil([] { return false; }, 5);
    auto reply = std::make_shared<Protocol::S2C_ExitPVE>();
    reply->Result = Common::Result_PlayerStateError;
    dispatcher().OnReceivedProtocol(reply);
    CommonWindow* message = nullptr;
    ASSERT_TRUE(
        flow->RunUntil([&] { return (message = flow->OpenedWindow<CommonWindow>()) != nullptr; }, 120));
    EXPECT_EQ(flow->OpenedCount<TarvaneBattleMainSettlePVE>(), 0);
    server->SetEnable(true);
    platform::engine::Button* ok =
        LobbyFlowDriver::FindButton(message->transform(), "Content/Bottom/ConfirmButton");
    ASSERT_TRUE(tap(ok));
    EXPECT_TRUE(flow->RunUntil([&] { return flow->Scene<TarvaneSingleModeScene>() != nullptr; }, 600));
}

}  // namespace DIDadezazev::lobby_flow_test
