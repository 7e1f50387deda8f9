/*
 * Exercises the popup shown when a player has run out of plays, in its PVP and PVE forms, against
 * a scripted server and a fake rewarded video. Each test sets the daily counters on one player
 * record, opens the popup on that record and then reads its texts and buttons or taps them. What
 * the popup does is judged mostly by the messages the server has counted. Payment and video
 * replies carry the same player record back, while match and battle entry requests are only
 * recorded.
 */
#include <gtest/gtest.h>

#include "framework/ui/CommonNetBlockWindow.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Match.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"

namespace lobby_services_test {
namespace {

using namespace DIDadezazev::Protocol;

// The shipped first map: 3 video plays a day, diamonds at 10 plus 5 per earlier payment.
constexpr std::int32_t kTotalVideoPlays = 3;
// The price rises in steps: 10 with no earlier payment, 15 after one and 20 after two.
constexpr std::int32_t kBasePrice = 10;
constexpr std::int32_t kIncreasePrice = 5;

class PlayTimesPopupTest : public LobbyServicesFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, because the scripted server is started on top
        // of it.
        LobbyServicesFixture::SetUp();
        server = &StartScripted();
        // Registered without a handler, so these two requests are counted but get no answer. A
        // battle entry therefore leaves its waiting block on the screen for a while.
        server->On<C2S_MatchOperation>();
        server->On<C2S_EnterPVE>();
        // The handler reads the player member when a request arrives and not when it is
        // registered, so it may be installed before the player is created below.
        server->On<C2S_DiamondPay>([this](const C2S_DiamondPay&) {
            S2C_DiamondPay reply;
            reply.PlayerData = player;
            server->Send(reply);
        });
        server->On<C2S_ShowRewardVideo>([this](const C2S_ShowRewardVideo&) {
            S2C_ShowRewardVideo reply;
            reply.PlayerData = player;
            server->Send(reply);
        });
        player = MakePlayer();
        player->BattleData->CurrentMapId = 1;
        // One PVE play is left, which lets the play button send a battle entry without any refill.
        player->BattleData->PveData->PvePlayTimes = 1;
        // The video starts out not loaded; a test that needs it sets Loaded itself.
        video = Register<tarvane_test_support::FakeRewardedVideo>();
    }
    BattleMainInsufficientUI* open_popup(bool is_pvp) {
        // The record must be shared before the window opens, and Init then chooses between the PVP
        // and PVE counters. It has to be given the same mode as the window path. The two frames
        // let texts and buttons settle before a test reads them.
        common_data()->SetPlayerData(player);
        auto* popup = UI().OpenWindow<BattleMainInsufficientUI>(
            is_pvp ? BattleMainInsufficientUI::PvpWindowPath : BattleMainInsufficientUI::PveWindowPath,
            UILayer::Common);
        EXPECT_NE(popup, nullptr);
        if (popup != nullptr) popup->Init(is_pvp);
        Frames(2);
        return popup;
    }
    bool is_open(const char* path) const {
        // A window playing its close animation can still be found, so it is counted as closed
        // already. Without the state checks a test would have to wait for the animation to end.
        auto* found = UI().FindWindow<BattleMainInsufficientUI>(path);
        return found != nullptr && found->State() != WindowUI::WindowState::Closed &&
               found->State() != WindowUI::WindowState::CloseAnimation;
    }
    static bool shown(platform::engine::Button* button) {
        // Looks at the button's own active flag and not at its parents. A missing button counts as
        // hidden.
        return button != nullptr && button->gameObject().IsActiveSelf();
    }
    void set_diamonds(std::int32_t count) {
        // Replaces the whole entry, so it sets an absolute amount however many diamonds the player
        // had. It writes to the record the popup was opened with, which lets a test change the
        // amount while the popup stays open.
        auto diamond = std::make_shared<Common::ResourceData>();
        diamond->Id = Common::CurrencyID_Diamond;
        diamond->Count = count;
        player->ResourceDict.Set(Common::CurrencyID_Diamond, diamond);
    }

    ScriptedLobbyServer* server = nullptr;
    std::shared_ptr<Common::PlayerData> player;
    tarvane_test_support::FakeRewardedVideo* video = nullptr;
};

TEST_F(PlayTimesPopupTest, PvpWithoutVideoPlaysOffersOnlyThePaymentAtItsRisingPrice) {
    player->BattleData->PvpDailyRewardAdTimes = 0;
    // Two earlier payments make the price 10 + 2 * 5 = 20, checked both as a number and as the
    // text on the button.
    player->BattleData->PvpDiamondPayTimes = 2;
    auto* popup = open_popup(true);
    EXPECT_FALSE(shown(popup->VideoButton()));
    EXPECT_TRUE(shown(popup->PayButton()));
    EXPECT_EQ(popup->Price(), kBasePrice + 2 * kIncreasePrice);
    EXPECT_EQ(popup->PayText()->GetText(), std::to_string(kBasePrice + 2 * kIncreasePrice));
}

TEST_F(PlayTimesPopupTest, PveWithoutVideoPlaysShowsZeroOfTheAllowanceAndThePvePrice) {
    player->BattleData->PveData->PveRewardAdTimes = 0;
    player->BattleData->PveData->PveDiamondPayTimes = 1;
    auto* popup = open_popup(false);
    // The PVE form keeps both buttons visible whatever the counters say. With no video plays left,
    // the video button is only made unusable and shows 0/3, and one earlier payment gives a price
    // of 15.
    EXPECT_EQ(popup->VideoText()->GetText(), "0/" + std::to_string(kTotalVideoPlays));
    EXPECT_FALSE(popup->VideoButton()->Interactable());
    EXPECT_EQ(popup->PayText()->GetText(), std::to_string(kBasePrice + kIncreasePrice));
    EXPECT_TRUE(shown(popup->VideoButton()) && shown(popup->PayButton()))
        << "the template's visibility stays";
}

TEST_F(PlayTimesPopupTest, TheVideoButtonWaitsForAReadyVideo) {
    // While video plays are left, the PVP form offers the video and hides the payment.
    player->BattleData->PvpDailyRewardAdTimes = 2;
    auto* popup = open_popup(true);
    EXPECT_TRUE(shown(popup->VideoButton()));
    EXPECT_FALSE(shown(popup->PayButton()));
    EXPECT_EQ(popup->VideoText()->GetText(), BattleMainInsufficientUI::AdLoadingText);
    EXPECT_FALSE(popup->VideoButton()->Interactable());
    // More frames alone must not enable the button; only the loaded video may do so.
    Frames(5);
    EXPECT_FALSE(popup->VideoButton()->Interactable());
    // The popup notices the change while it is open, without being initialised again, and the
    // loading text gives way to 2/3.
    video->Loaded = true;
    Frames(2);
    EXPECT_TRUE(popup->VideoButton()->Interactable());
    EXPECT_EQ(popup->VideoText()->GetText(), "2/" + std::to_string(kTotalVideoPlays));
}

TEST_F(PlayTimesPopupTest, TheCountdownRunsToTheNextDayStart) {
    constexpr std::int64_t day = 20'600;
    player->BattleData->PvpDailyLastResetTimestamp = day * 86400 + 23 * 3600 + 59 * 60;
    // The last reset is given in seconds but the server time in milliseconds, hence the factor of
    // 1000. Reset at 23:59:00 and now at 23:59:30 of the same day leave 30 seconds until the next
    // day starts.
    common_data()->OnReceivedServerTimestamp((day * 86400 + 23 * 3600 + 59 * 60 + 30) * 1000);
    auto* popup = open_popup(true);
    const std::string text = popup->ContentText()->GetText();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the clock that follows changes and is checked on its own.
    EXPECT_EQ(text.rfind("Wow! your play times Exhausted, you could watch video replenish times. \n\n"
                         "Refill remaining time:\n",
                         0),
              0u)
        << text;
    const std::string clock = text.substr(text.rfind('\n') + 1);
    // The frames run while opening may use up part of a second, so one second less is accepted as
    // well.
    EXPECT_TRUE(clock == "00:00:30" || clock == "00:00:29") << clock;
}

TEST_F(PlayTimesPopupTest, TooFewDiamondsSendsNothingAndEnoughPaysEntersAndCloses) {
    player->BattleData->PvpDailyRewardAdTimes = 0;
    // One diamond short of the first price: 9 against 10. The refusal happens on the client, so no
    // payment may reach the server and the popup must stay open.
    set_diamonds(kBasePrice - 1);
    auto* popup = open_popup(true);
    ASSERT_TRUE(Tap(popup->PayButton()));
    Frames(3);
    EXPECT_TRUE(HasToast(BattleMainInsufficientUI::DiamondNotEnoughText));
    EXPECT_EQ(server->Count<C2S_DiamondPay>(), 0);
    EXPECT_TRUE(is_open(BattleMainInsufficientUI::PvpWindowPath));

    // Exactly the price is enough. The same popup is tapped again, so it has to check the amount
    // on each tap and not just once when it opens.
    set_diamonds(kBasePrice);
    ASSERT_TRUE(Tap(popup->PayButton()));
    Frames(5);
    EXPECT_EQ(server->Count<C2S_DiamondPay>(), 1);
    EXPECT_EQ(server->Last<C2S_DiamondPay>()->Place, DiamondPayPlacement_PvpTimes);
    EXPECT_EQ(server->Count<C2S_MatchOperation>(), 1) << "the paid play starts the matching";
    EXPECT_FALSE(is_open(BattleMainInsufficientUI::PvpWindowPath));
}

// The popup closes as the video starts; the claim and the battle entry still follow the video.
TEST_F(PlayTimesPopupTest, AWatchedVideoClaimsAndEntersAfterThePopupClosed) {
    player->BattleData->PveData->PveRewardAdTimes = 2;
    video->Loaded = true;
    auto* popup = open_popup(false);
    ASSERT_TRUE(Tap(popup->VideoButton()));
    // Long enough for the popup to finish closing, so the reward callback below runs when its
    // window has gone.
    Frames(60);
    EXPECT_FALSE(is_open(BattleMainInsufficientUI::PveWindowPath));
    // The callback is called by hand on the next line, so it must have been set by the tap.
    ASSERT_TRUE(video->Closed);
    video->Closed(true);
    Frames(5);
    EXPECT_EQ(server->Count<C2S_ShowRewardVideo>(), 1);
    EXPECT_EQ(server->Last<C2S_ShowRewardVideo>()->Place, Common::RewardVideoPlace_PVETimes);
    EXPECT_EQ(server->Count<C2S_EnterPVE>(), 1);

    // A video closed without the reward does nothing. (The unanswered entry's waiting block goes
    // first: until then it covers the screen.)
    ASSERT_TRUE(FramesUntil([&] { return UI().FindWindow<CommonNetBlockWindow>() == nullptr; }, 200));
    popup = open_popup(false);
    ASSERT_TRUE(Tap(popup->VideoButton()));
    video->Closed(false);
    Frames(5);
    // Still one, from the first video: a video left early sends no claim.
    EXPECT_EQ(server->Count<C2S_ShowRewardVideo>(), 1);
}

TEST_F(PlayTimesPopupTest, PlayTriesTheBattleAndKeepsThePopup) {
    // No video plays are left, but SetUp gave one PVE play, so the tap goes straight to a battle
    // entry.
    player->BattleData->PveData->PveRewardAdTimes = 0;
    auto* popup = open_popup(false);
    auto* play = popup->transform()
                     .Find("Content/BottomGroup/PlayButton")
                     ->gameObject()
                     .GetComponent<platform::engine::Button>();
    ASSERT_TRUE(Tap(play));
    Frames(3);
    EXPECT_EQ(server->Count<C2S_EnterPVE>(), 1);
    EXPECT_TRUE(is_open(BattleMainInsufficientUI::PveWindowPath));
}

}  // namespace
}  // namespace lobby_services_test
