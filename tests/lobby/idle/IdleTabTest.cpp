// The PVE idle tab and the idle reward windows: the automatic pop-up, the reward box looks, the
// stone rate, claims with their time-outs, and the chest boxes' guards.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "lobby/common/TarvaneCommonReminder.h"
#include "lobby/idle/RizeMainPveIdleRewardInfoUI.h"
#include "lobby/idle/RizeMainPveIdleUI.h"
#include "lobby/main/RizeMainBattleUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "platform/engine/prefs/Prefs.h"
#include "schemas/Lobby.msg.h"
#include "tests/support/lobby_main/LobbyMainGame.h"

namespace lobby_main_test {
namespace {

using Tab = RizeMainUI::BottomTabType;
constexpr std::int64_t kNow = 1'900'000'000'000;
// Timestamps and durations in these tests are in milliseconds.
constexpr std::int64_t kMinute = 60'000;

// Adds to the lobby fixture what the idle tests share: a start at a fixed server time, and ways to
// find, judge and close the reward window. The records given to SetPlayer stay in the tests'
// hands, so they change them in place and then refresh the panel.
class IdleTabTest : public LobbyMainGame {
protected:
    enum ClaimButton { Plain, WithVideo };
    // Presses one of the window's two claim buttons through the pointer.
    ::testing::AssertionResult TapClaim(RizeMainPveIdleRewardInfoUI& window, ClaimButton button) {
        const platform::engine::Transform* node = window.transform().Find(
            button == WithVideo ? "Content/ConfirmButtonWithVideo" : "Content/ConfirmButton");
        if (node == nullptr) return ::testing::AssertionFailure() << "no claim button";
        return Tap(*node);
    }
    // The framework has to be running before the time can be set, so Start() comes first. Tests
    // that need an exact age read the server time again later instead of relying on the value
    // passed here.
    CountingLobbyServer& StartAt(std::int64_t now) {
        CountingLobbyServer& server = Start();
        common_data()->OnReceivedServerTimestamp(now);
        return server;
    }
    // Null if the tab's panel is of another class; the tab itself has to exist.
    RizeMainPveIdleUI* idle_panel(RizeMainUI& window) {
        return dynamic_cast<RizeMainPveIdleUI*>(window.FindTab(Tab::PveIdle)->TabPanelUI);
    }
    RizeMainPveIdleRewardInfoUI* idle_window() {
        return UI().FindWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    }
    // A window playing its close animation is still found by the lookup, so the state is checked
    // too and such a window counts as closed.
    bool idle_window_open() {
        auto* window = idle_window();
        return window && window->State() != WindowUI::WindowState::Closed &&
               window->State() != WindowUI::WindowState::CloseAnimation;
    }
    // Does no harm when no window is open. The frames let the close animation finish, so a later
    // check does not meet the old window.
    void close_idle_window() {
        if (auto* window = idle_window()) window->Close();
        Frames(40);
    }
    // Empty when the box or its image is missing, so a comparison fails with a readable value
    // instead of a crash.
    static std::string chest_sprite(RizeMainOpenChestUI& reveal) {
        auto* box = reveal.transform().Find("RewardBoxGroup/RewardBox");
        auto* image = box ? box->gameObject().GetComponent<platform::engine::Image>() : nullptr;
        return image ? image->SpriteName() : std::string();
    }
    // Gives 0 when no pop-up time was stored, which is why a test can take a value above 0 as
    // proof of storing.
    std::int64_t stored_popup_time() {
        std::int64_t value = 0;
        framework->StorageManager()->Storage<CommonStorage>()->TimestampDict().TryGetValue(
            CommonConst::C_Timestamp_PopupPveIdle, value);
        return value;
    }
};

// The pop-up needs two things to be old enough, the idle node and the last pop-up, and it needs no
// guide to be running. Each stage changes one of these and leaves the others satisfied.
TEST_F(IdleTabTest, PopsUpOnceAtThirtyMinutesAndNotAgainWithinThirty) {
    StartAt(kNow);
    auto player = MakePlayer();
    player->BattleData->PveData->WaveLevel = 1000;
    // Starting 1 ms later than the interval asks for leaves the idle time at interval - 1.
    AddIdleNode(*player, kNow - RizeMainPveIdleUI::PopupIntervalMs + 1, 1);
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    // One millisecond short of 30 minutes: nothing.
    idle_panel(*window)->CheckAutoPopup();
    EXPECT_FALSE(idle_window_open());

    // Thirty minutes reached while the player is on another tab: coming back pops it up.
    ASSERT_TRUE(Tap(window->FindTab(Tab::Battle)->TabToggle));
    // Changes the record that the panel already reads, so no new SetPlayer is needed. The node is
    // now exactly one interval old, and that is enough.
    player->BattleData->PveData->IdleNodeSequence[0]->StartTimestamp =
        common_data()->GetServerTimestamp() - RizeMainPveIdleUI::PopupIntervalMs;
    ASSERT_TRUE(Tap(window->FindTab(Tab::PveIdle)->TabToggle));
    Frames(3);
    EXPECT_TRUE(idle_window_open());
    const std::int64_t stored = stored_popup_time();
    EXPECT_GT(stored, 0);
    close_idle_window();

    // Shown again ten minutes later: the stored time holds it back.
    ASSERT_TRUE(Tap(window->FindTab(Tab::Battle)->TabToggle));
    // The node is about 40 minutes old by now, so its age would allow a pop-up. The last one was
    // 10 minutes ago, which is less than 30.
    common_data()->OnReceivedServerTimestamp(stored + 10 * kMinute);
    ASSERT_TRUE(Tap(window->FindTab(Tab::PveIdle)->TabToggle));
    Frames(3);
    EXPECT_FALSE(idle_window_open());
    // A check that was held back must not write the time anew, or frequent tab changes would put
    // the pop-up off for ever.
    EXPECT_EQ(stored_popup_time(), stored);

    // A tutorial guide holds it back too, even after the interval.
    common_data()->OnReceivedServerTimestamp(stored + 31 * kMinute);
    // 31 minutes have passed since the stored time, so the guide alone stands in the way. The same
    // call opens the window once the guide has stopped.
    SetGuideRunning(true);
    idle_panel(*window)->CheckAutoPopup();
    EXPECT_FALSE(idle_window_open());
    SetGuideRunning(false);
    idle_panel(*window)->CheckAutoPopup();
    EXPECT_TRUE(idle_window_open());
}

TEST_F(IdleTabTest, PopupTimeSurvivesARestartOfTheStorage) {
    StartAt(kNow);
    auto player = MakePlayer();
    // Twice the interval, so the window pops up as soon as the main window shows the tab.
    AddIdleNode(*player, kNow - 2 * RizeMainPveIdleUI::PopupIntervalMs, 1);
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    Frames(3);
    ASSERT_TRUE(idle_window_open());
    const std::int64_t stored = stored_popup_time();
    // Storage writes at most once a second; let it save, then read the saved document back.
    Frames(100, 0.05f);
    // A separate storage object, filled from the saved text alone, so a value held in memory
    // cannot make the test pass.
    auto reloaded = std::make_shared<CommonStorage>();
    const std::string document = platform::engine::Prefs::GetString("Storage", "");
    ASSERT_FALSE(document.empty());
    const auto json = nlohmann::ordered_json::parse(document);
    std::string error;
    bool found = false;
    // The section is found by a part of its key, so the test does not depend on the key's full
    // spelling.
    for (const auto& [key, value] : json.items())
        if (key.find("CommonStorage") != std::string::npos) found = reloaded->TryFillFromJson(value, error);
    ASSERT_TRUE(found) << error << " in " << document;
    std::int64_t value = 0;
    ASSERT_TRUE(reloaded->TimestampDict().TryGetValue(CommonConst::C_Timestamp_PopupPveIdle, value));
    EXPECT_EQ(value, stored);
}

TEST_F(IdleTabTest, RewardBoxLooksByIdleTime) {
    StartAt(kNow);
    struct Case {
        const char* name;
        std::int64_t idle_ms;  // -1: no idle node
        int look;
    };
    // The last two cases sit on either side of the limit: 23 * 60 + 59 = 1439 minutes is still
    // normal, 1440 is full.
    const Case cases[] = {
        {"no idle node", -1, RizeMainPveIdleUI::C_EmptyIndex},
        {"nothing accrued yet", 0, RizeMainPveIdleUI::C_EmptyIndex},
        {"23 h 59 min", (23 * 60 + 59) * kMinute, RizeMainPveIdleUI::C_NormalIndex},
        {"24 h", 24 * 60 * kMinute, RizeMainPveIdleUI::C_FullIndex},
    };
    SetGuideRunning(true);  // keeps the pop-up out of the way
    auto player = MakePlayer();
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel reads this same record, so the list is emptied in place and each case starts
        // with one node at most.
        player->BattleData->PveData->IdleNodeSequence.clear();
        // Read anew for each case, so the node's age is exactly idle_ms at this point. An age of 0
        // still adds a node, while -1 adds none.
        const std::int64_t now = common_data()->GetServerTimestamp();
        if (c.idle_ms >= 0) AddIdleNode(*player, now - c.idle_ms, 1);
        idle_panel(*window)->Refresh();
        EXPECT_EQ(idle_panel(*window)->RewardLook(), c.look);
        // The looks are counted from 0 but their nodes from 1, so look 0 is RewardButtonLv1. One
        // of the three may be active, the others have to be off.
        for (int i = 0; i < 3; ++i) {
            auto* look = window->FindTab(Tab::PveIdle)
                             ->TabPanelUI->transform()
                             .Find("PveShowGroup/BoxRewardGroup/RewardButtonLv" + std::to_string(i + 1));
            ASSERT_NE(look, nullptr);
            EXPECT_EQ(look->gameObject().IsActiveSelf(), i == c.look);
            if (i != c.look) continue;
            // The padlock says "nothing to take yet", never over rewards that wait.
            const auto* lock = look->Find("Lock");
            EXPECT_EQ(lock != nullptr && lock->gameObject().IsActiveInHierarchy(),
                      c.look == RizeMainPveIdleUI::C_EmptyIndex);
        }
    }
}

// The first number of an entry picks the resource, and 3 is the one counted here. The second is
// the amount and the third the interval in seconds. One per 90 s is less than one a minute, so it
// reads 3600 / 90 = 40 an hour, while two per 60 s reads +2/min.
TEST(IdleStoneRate, TextByRate) {
    struct Case {
        std::vector<IntV6> entries;
        const char* text;
    };
    const Case cases[] = {
        {{IntV6{3, 1, 90, 5000, 0, 0}}, "+40/h"},
        {{IntV6{1, 10, 60, 0, 0, 0}, IntV6{3, 2, 60, 0, 0, 0}}, "+2/min"},
        {{IntV6{1, 10, 60, 0, 0, 0}}, "+0/min"},
        {{}, "+0/min"},
        {{IntV6{3, 5, 0, 0, 0, 0}}, "+0/min"},  // a zero interval is refused, not divided by
    };
    // An entry for another resource adds nothing: the second case yields 2, not 12, and the third
    // yields 0.
    for (const Case& c : cases) {
        TarvaneBattleWaveConfig wave;
        wave.IdleRewardList = c.entries;
        EXPECT_EQ(RizeMainPveIdleRewardInfoUI::StoneRateText(&wave), c.text);
    }
    // A missing wave record gives the same text as an empty reward list.
    EXPECT_EQ(RizeMainPveIdleRewardInfoUI::StoneRateText(nullptr), "+0/min");
}

TEST_F(IdleTabTest, WindowWithoutIdleNodeShowsItsEmptyState) {
    StartAt(kNow);
    SetPlayer(MakePlayer());
    auto* window = UI().OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(window, nullptr);
    // 80 frames of 0.05 s are four seconds, long enough to show that the empty state stays and the
    // clock text does not start to run.
    Frames(80, 0.05f);
    EXPECT_TRUE(window->NoRewardShown());
    EXPECT_EQ(window->TimeText()->GetText(), "00:00:00");
    EXPECT_EQ(window->StoneText()->GetText(), "+0/min");
    EXPECT_TRUE(window->Cells().empty());
    // The button still takes the press, but the player gets a hint in place of a claim.
    ASSERT_TRUE(TapClaim(*window, Plain));
    EXPECT_TRUE(HasToast("Wait more time for rewards"));
}

TEST_F(IdleTabTest, CellsFollowTheAccrualWhileOpen) {
    StartAt(kNow);
    auto player = MakePlayer();
    // 5 h 7 min and 9 s ago. The 9 s keep the time clear of a minute change, with 51 s to go
    // before the text would read 05:08.
    AddIdleNode(*player, kNow - 5 * 60 * kMinute - 7 * kMinute - 9000, 2);
    SetPlayer(player);
    auto* window = UI().OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(window, nullptr);
    Frames(2);
    // The seconds are cut off, since they depend on how many frames have run.
    EXPECT_EQ(window->TimeText()->GetText().substr(0, 5), "05:07");
    EXPECT_EQ(window->StoneText()->GetText(), "+12/h");
    ASSERT_FALSE(window->Cells().empty());
    const std::string before = window->Cells()[0]->CountText()->GetText();
    // Moves the server clock half an hour ahead with the window left open; nobody calls a refresh,
    // so the window has to notice by itself.
    common_data()->OnReceivedServerTimestamp(common_data()->GetServerTimestamp() + 30 * kMinute);
    Frames(30, 0.05f);
    // Asks for a change and not for a certain number, which would tie the test to the reward
    // table.
    EXPECT_NE(window->Cells()[0]->CountText()->GetText(), before);
}

TEST_F(IdleTabTest, VideoClaimTimingOutTwiceSendsTwoRequestsThenToasts) {
    CountingLobbyServer& server = StartAt(kNow);
    // Registered without a handler: requests are counted but get no answer, which is what makes
    // the claim time out.
    server.On<Protocol::C2S_ClaimPVEIdleReward>();
    // In place before the window opens, so the claim with video finds a video to play.
    RunUntil(framework->SubsystemContainer()->RegisterSubsystem<tarvane_test_support::FakeRewardedVideo>());
    auto& video = *framework->SubsystemContainer()->Subsystem<tarvane_test_support::FakeRewardedVideo>();
    auto player = MakePlayer();
    AddIdleNode(*player, kNow - 3 * 60 * kMinute, 2);
    SetPlayer(player);
    auto* window = UI().OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(window, nullptr);
    Frames(2);
    ASSERT_TRUE(TapClaim(*window, WithVideo));
    ASSERT_TRUE(video.Closed);
    // Reports the video as watched to the end, and the claim request follows from that.
    video.Closed(true);
    Frames(20);
    // After the short wait there is one request and no message: the first time-out has not come
    // yet.
    EXPECT_EQ(server.Count<Protocol::C2S_ClaimPVEIdleReward>(), 1);
    EXPECT_FALSE(HasToast("Claim timeout!"));
    int frames = 0;
    // Runs until the message shows, with a bound of 200 frames or ten seconds, so a missing
    // message fails the checks below instead of hanging the test.
    while (!HasToast("Claim timeout!") && frames++ < 200)
        Frame(0.05f);
    // The first time-out sends the claim again without telling the player; the second one shows
    // the message, once.
    EXPECT_EQ(server.Count<Protocol::C2S_ClaimPVEIdleReward>(), 2);
    EXPECT_EQ(ToastCount("Claim timeout!"), 1);
    // The second time-out is the last: nothing more is sent.
    Frames(60, 0.05f);
    EXPECT_EQ(server.Count<Protocol::C2S_ClaimPVEIdleReward>(), 2);
}

TEST_F(IdleTabTest, TimeOutAfterTheWindowClosedDoesNothing) {
    CountingLobbyServer& server = StartAt(kNow);
    server.On<Protocol::C2S_ClaimPVEIdleReward>();
    auto player = MakePlayer();
    AddIdleNode(*player, kNow - 3 * 60 * kMinute, 2);
    SetPlayer(player);
    auto* window = UI().OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(window, nullptr);
    Frames(2);
    ASSERT_TRUE(TapClaim(*window, Plain));
    Frames(2);
    // Closed after the request went out and before its time-out, so the waiting claim outlives its
    // window.
    window->Close();
    Frames(80, 0.05f);
    // Still one request: with the window gone there is neither a second try nor a message.
    EXPECT_EQ(server.Count<Protocol::C2S_ClaimPVEIdleReward>(), 1);
    EXPECT_FALSE(HasToast("Claim timeout!"));
}

TEST_F(IdleTabTest, SuccessfulClaimSyncsTheRecordAndCloses) {
    CountingLobbyServer& server = StartAt(kNow);
    server.On<Protocol::C2S_ClaimPVEIdleReward>([&server](const Protocol::C2S_ClaimPVEIdleReward&) {
        auto reply = std::make_shared<Protocol::S2C_ClaimPVEIdleReward>();
        reply->Result = Common::Result_Success;
        auto stones = std::make_shared<Common::ResourceData>();
        stones->Id = 3;
        stones->Count = 99;
        reply->ResourceDict.Set(3, stones);
        reply->BattleData = std::make_shared<Common::BattleData>();
        // An empty PVE record holds no idle nodes, as after a claim that has taken everything.
        reply->BattleData->PveData = std::make_shared<Common::PVEData>();
        server.Send(*reply);
    });
    auto player = MakePlayer();
    AddIdleNode(*player, kNow - 3 * 60 * kMinute, 2);
    SetPlayer(player);
    auto* window = UI().OpenWindow<RizeMainPveIdleRewardInfoUI>(RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(window, nullptr);
    Frames(2);
    ASSERT_TRUE(TapClaim(*window, Plain));
    Frames(40);
    // The 99 stones from the reply are now in the player's resources, which are checked by number
    // of entries.
    EXPECT_EQ(common_data()->PlayerData()->ResourceDict.size(), 1u);
    // The window closed itself; the test never calls Close() here.
    EXPECT_EQ(idle_window(), nullptr);
    // The rewards show without a chest.
    auto* reveal = UI().FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
    ASSERT_NE(reveal, nullptr);
    // The reveal holds the player as he was before the claim. Were it handed the record after the
    // sync, this would be 1.
    EXPECT_EQ(reveal->OriginPlayerData()->ResourceDict.size(), 0u);
}

TEST_F(IdleTabTest, ChestBoxesHideWithoutAPricedChest) {
    StartAt(kNow);
    auto player = MakePlayer();
    player->BattleData->CurrentMapId = 987654;  // no such map: no chest of either kind
    // A running guide holds the automatic pop-up back, so it cannot cover the tabs.
    SetGuideRunning(true);
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    auto* idle = window->FindTab(Tab::PveIdle)->TabPanelUI;
    auto* battle = window->FindTab(Tab::Battle)->TabPanelUI;
    // Both panels are refreshed by hand, because the main window shows one tab at a time.
    battle->Refresh();
    idle->Refresh();
    EXPECT_FALSE(idle->transform().Find("GradesBox/PVETreasureBox")->gameObject().IsActiveSelf());
    // Asks for the box's own flag. The whole-hierarchy check could also be false because the tab
    // is not showing, and would then prove nothing.
    EXPECT_FALSE(battle->transform().Find("GradesBox/TreasureBox")->gameObject().IsActiveSelf());
}

TEST_F(IdleTabTest, PveChestBarAndOutOfPlays) {
    CountingLobbyServer& server = StartAt(kNow);
    server.On<Protocol::C2S_EnterPVE>();
    SetGuideRunning(true);
    auto player = MakePlayer();
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    RizeMainPveIdleUI* idle = idle_panel(*window);
    // The price is taken from the label "owned/price", for example 30 from "0/30", so the test
    // follows the config.
    const std::string price_text = idle->GradesBox()->TreasureText()->GetText();
    const auto slash = price_text.find('/');
    ASSERT_NE(slash, std::string::npos) << price_text;
    const int price = std::stoi(price_text.substr(slash + 1));
    ASSERT_GT(price, 0);
    // Whole-number division: a price of 25 gives 12 stones, and the bar is then expected at 12/25
    // of its width. The check below uses the same rounded number.
    SetCurrency(*player, Common::CurrencyID_PVEStone, price / 2);
    idle->Refresh();
    EXPECT_NEAR(idle->GradesBox()->TreasureBar()->SizeDelta().x,
                idle->GradesBox()->TotalTreasureWidth() * (price / 2) / price, 0.01f);
    EXPECT_FALSE(
        idle->transform().Find("GradesBox/PVETreasureBox/CommonReminder")->gameObject().IsActiveSelf());
    // Ten more than needed: the bar must stop at its full width and not grow past it.
    SetCurrency(*player, Common::CurrencyID_PVEStone, price + 10);
    idle->Refresh();
    EXPECT_FLOAT_EQ(idle->GradesBox()->TreasureBar()->SizeDelta().x, idle->GradesBox()->TotalTreasureWidth());
    EXPECT_TRUE(
        idle->transform().Find("GradesBox/PVETreasureBox/CommonReminder")->gameObject().IsActiveSelf());
    EXPECT_TRUE(idle->transform().Find("GradesBox/PVETreasureBox/ClaimEffect")->gameObject().IsActiveSelf());
    // The reminder on the tab's button follows the chest too, so the player sees it from another
    // tab.
    EXPECT_TRUE(window->FindTab(Tab::PveIdle)->Reminder->gameObject().IsActiveSelf());

    // No plays left: the press has to open the window for that and send no request.
    player->BattleData->PveData->PvePlayTimes = 0;
    auto* explore = idle->transform()
                        .Find("ButtonBox/BattleButton")
                        ->gameObject()
                        .GetComponent<platform::engine::Button>();
    ASSERT_NE(explore, nullptr);
    ASSERT_TRUE(Tap(explore));
    Frames(2);
    EXPECT_TRUE(OutOfPlaysOpen(BattleMainInsufficientUI::PveWindowPath));
    EXPECT_EQ(server.Count<Protocol::C2S_EnterPVE>(), 0);
    // Has to go before the second press, since it would lie over the button. The frames let it
    // finish closing.
    UI().FindWindow<BattleMainInsufficientUI>()->Close();
    Frames(40);
    player->BattleData->PveData->PvePlayTimes = 2;
    ASSERT_TRUE(Tap(explore));
    Frames(2);
    // The earlier press added nothing, so this is the first request in all.
    EXPECT_EQ(server.Count<Protocol::C2S_EnterPVE>(), 1);
}

TEST_F(IdleTabTest, OpenedPveChestSyncsTheRecordAndRevealsWithItsReason) {
    CountingLobbyServer& server = StartAt(kNow);
    server.On<Protocol::C2S_OpenPVETreasureChest>([&server](const Protocol::C2S_OpenPVETreasureChest&) {
        Protocol::S2C_OpenPVETreasureChest reply;
        reply.Result = Common::Result_Success;
        auto stones = std::make_shared<Common::ResourceData>();
        stones->Id = Common::CurrencyID_PVEStone;
        // One stone left after paying. The number differs from the price, so the checks below can
        // tell the old record from the new one.
        stones->Count = 1;
        reply.ResourceDict.Set(stones->Id, stones);
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = 1;
        reward->Count = 40;
        reply.RewardList.push_back(reward);
        reply.BattleData = std::make_shared<Common::BattleData>();
        reply.BattleData->CurrentMapId = 1;
        reply.BattleData->PveData = std::make_shared<Common::PVEData>();
        server.Send(reply);
    });
    // Registered before the chest is opened, so it receives both reports.
    RunUntil(framework->SubsystemContainer()->RegisterSubsystem<tarvane_test_support::FakeLobbyAnalytics>());
    auto& analytics = *framework->SubsystemContainer()->Subsystem<tarvane_test_support::FakeLobbyAnalytics>();
    SetGuideRunning(true);
    auto player = MakePlayer();
    SetPlayer(player);
    RizeMainUI* window = OpenMain();
    ASSERT_NE(window, nullptr);
    RizeMainPveIdleUI* idle = idle_panel(*window);
    const std::string text = idle->GradesBox()->TreasureText()->GetText();
    const int price = std::stoi(text.substr(text.find('/') + 1));
    // Exactly the price, the smallest amount that opens the chest.
    SetCurrency(*player, Common::CurrencyID_PVEStone, price);
    // Clears the triggers posted while the main window opened, so the check at the end concerns
    // the chest alone.
    DrainGuideTriggers();
    ASSERT_TRUE(Tap(idle->transform().Find("GradesBox/PVETreasureBox")));
    Frames(10);
    EXPECT_EQ(server.Count<Protocol::C2S_OpenPVETreasureChest>(), 1);
    auto* reveal = UI().FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->RewardList().size(), 1u);
    std::shared_ptr<Common::ResourceData> stones;
    // The stones before opening: the snapshot still has the full price, although the reply already
    // set the count to 1.
    reveal->OriginPlayerData()->ResourceDict.TryGetValue(Common::CurrencyID_PVEStone, stones);
    ASSERT_NE(stones, nullptr);
    EXPECT_EQ(stones->Count, price);
    // The reveal reports its rewards with the PVE chest's reason, shows the level-4 chest, and the
    // price is reported as a cost with the same reason.
    ASSERT_EQ(analytics.ItemChanges.size(), 2u);
    // The rewards are reported first and the price second, so the index tells gain from cost.
    EXPECT_FALSE(analytics.ItemChanges[0].Cost);
    EXPECT_EQ(analytics.ItemChanges[0].Reason, 2);
    EXPECT_TRUE(analytics.ItemChanges[1].Cost);
    EXPECT_EQ(analytics.ItemChanges[1].Reason, 2);
    EXPECT_EQ(chest_sprite(*reveal), "reward_box_5");
    // The tab shows the new record once the reveal has gone.
    reveal->Close();
    // Lets the close animation end, after which the tab is expected to have refreshed itself.
    Frames(40);
    // The 1 comes from the server's reply and the price is unchanged, since the reply stays on a
    // map with the same chest.
    EXPECT_EQ(idle->GradesBox()->TreasureText()->GetText(), "1/" + std::to_string(price));
    EXPECT_TRUE(HasGuideTrigger(GuideTriggerType::OpenPVETreasure));
}

}  // namespace
}  // namespace lobby_main_test
