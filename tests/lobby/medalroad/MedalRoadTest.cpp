/*
 * Drives the medal road window frame by frame and checks its layout, its claim rules and the
 * toasts, chooser and reward window that a tap leads to. A test first writes medal counts and
 * claimed rewards to the player record, then opens the road, and only then looks entries up and
 * taps them. Two tests also log in to an in-process server, so a claim runs from the tap through
 * request and reply to the records on both sides. The expected thresholds and amounts come from
 * the shipped tables and have to change together with them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/ui/CommonMessageUI.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"
#include "lobby/medalroad/RizeMianMapChooseRewardUI.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "schemas/Login.msg.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

using Type = RizeMainMapMainUI::MapItemType;

// ---- the window on the shipped tables ----

class MedalRoadTest : public RewardsGame {
protected:
    // Call this after the player record is prepared, as the tests do. An ASSERT cannot stand in a
    // function that returns a value, so a failed opening is only recorded here and the caller must
    // check the pointer before using it. The three frames run before anyone reads the entries or
    // their positions.
    RizeMainMapMainUI* OpenRoad() {
        auto* window = Ui().OpenWindow<RizeMainMapMainUI>(RizeMainMapMainUI::WindowPath, UILayer::Common);
        EXPECT_NE(window, nullptr);
        Frames(3);
        return window;
    }
    // Writes through the fixture's current player pointer, so it must follow any change of that
    // pointer. The server's own record is not touched. The highest count may exceed the current
    // one, which is how a test unlocks rewards beyond the medals now held.
    void SetMedals(std::int32_t current, std::int32_t highest) {
        player->BattleData->MedalCount = current;
        player->BattleData->MaxMedalCount = highest;
    }
    // Taps a road reward as a player does: the road turned by the mouse wheel until its box can be
    // tapped.
    ::testing::AssertionResult TapRoadReward(RizeMainMapMainUI& window, RizeMainMapRewardItemUI* item) {
        if (item == nullptr || item->Button() == nullptr) return ::testing::AssertionFailure() << "no reward";
        // A window that is still opening could swallow or misplace the tap, so the opening
        // animations have to end before the pointer moves.
        if (!tarvane_test_support::SettleWindows(Ui(), [this] { Frame(); }))
            return ::testing::AssertionFailure() << "a window never finished opening";
        tarvane_test_support::PointerDriver pointer(world, [this] { Frame(); });
        const platform::engine::Transform* road = window.transform().Find("Content/ScrollView");
        if (road == nullptr) return ::testing::AssertionFailure() << "the road has no scroll view";
        // ScrollTo gives its own reason when the box cannot be reached, and that result is passed
        // on unchanged so the test log shows why the tap never happened.
        if (auto reached = pointer.ScrollTo(*road, item->Button()->transform()); !reached) return reached;
        return pointer.Tap(item->Button()->transform());
    }
    // Maps and rewards share one list, and each entry carries an ID, so the type is compared too.
    // The result is null when no reward has the ID. Most callers use it directly, so they must ask
    // for IDs that exist in the tables.
    static RizeMainMapRewardItemUI* Item(RizeMainMapMainUI& window, std::int32_t reward_id) {
        for (const auto& entry : window.MedalList())
            if (entry.Type == Type::Reward && entry.ID == reward_id) return entry.Item;
        return nullptr;
    }
    // Null until the login reply has been dispatched; LoginInProcess waits on exactly that change.
    std::shared_ptr<Protocol::S2C_Login> login;
    // Logs in against the in-process host with 120 medals on both sides of the wire.
    void LoginInProcess(Server::ClientPtr& client) {
        // The order matters: connect, register the listener, send, then wait. Without a listener
        // in place before the reply is dispatched, the wait below would run out. The ASSERTs only
        // leave this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
        // well.
        auto& dispatcher = Dispatcher();
        RunUntil(dispatcher.ConnectFakeProtocolServer<TarvaneFakeProtocolServer>());
        auto* server = dispatcher.GetFakeProtocolServer<TarvaneFakeProtocolServer>();
        ASSERT_NE(server, nullptr);
        // The listener stays registered with the fixture: it writes into the fixture's member.
        dispatcher.RegisterProtocolListener<Protocol::S2C_Login>(
            std::function<void(const std::shared_ptr<Protocol::S2C_Login>&)>(
                [this](const auto& m) { login = m; }));
        auto c2s = std::make_shared<Protocol::C2S_Login>();
        c2s->Uuid = "medal-road-player";
        dispatcher.Send(c2s);
        ASSERT_TRUE(FramesUntil([&] { return login != nullptr; })) << ::testing::PrintToString(log_lines);
        // The token is known only from the reply, so later requests can carry it only from here
        // on.
        dispatcher.TokenPropertyName = "Token";
        dispatcher.InsertToken = login->Token;
        // Finds the server's session by the player's ID. Through it the tests can read what the
        // server recorded, independently of what the client shows.
        ASSERT_TRUE(server->LobbyServer()->FindClient(login->PlayerData->InfoData->Id, client));
        client->Data()->PlayerData->BattleData->MedalCount = 120;
        client->Data()->PlayerData->BattleData->MaxMedalCount = 120;
        // The fixture's player becomes the record from the reply, and SetMedals has to come after
        // this line, or it would write to the old record and leave the logged-in one without its
        // 120 medals.
        player = login->PlayerData;
        SetMedals(120, 120);
    }
    bool Toasted(const std::string& text) const {
        // With no toast window there has been no toast to match, so the answer is false and not a
        // failure.
        auto* toasts = Ui().FindWindow<CommonMessageUI>();
        if (toasts == nullptr) return false;
        for (auto* message : toasts->Messages())
            if (message != nullptr && message->EqualMessage(text)) return true;
        return false;
    }
};

TEST_F(MedalRoadTest, TheRoadRunsFromTheHighestThresholdDownWithMapsAboveRewardsOfTheirCount) {
    SetMedals(120, 120);
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    // Maps at 0, 100, 300, 600; rewards at 50, 100, 200, 300, 450, 600, 800, 1000.
    std::vector<std::pair<Type, std::int32_t>> road;
    // Only type and count are compared, in list order, so a mismatch prints the whole road at
    // once. Where a map and a reward share a count, as at 600, 300 and 100, the map comes first.
    for (const auto& entry : window->MedalList())
        road.emplace_back(entry.Type, entry.MedalCount);
    const std::vector<std::pair<Type, std::int32_t>> expected = {
        {Type::Reward, 1000}, {Type::Reward, 800}, {Type::Map, 600},    {Type::Reward, 600},
        {Type::Reward, 450},  {Type::Map, 300},    {Type::Reward, 300}, {Type::Reward, 200},
        {Type::Map, 100},     {Type::Reward, 100}, {Type::Reward, 50},  {Type::Map, 0}};
    EXPECT_EQ(road, expected);
    // Each map's entry shows that map's own picture.
    for (const auto& entry : window->MedalList()) {
        if (entry.Type != Type::Map) continue;
        // The node and its picture are looked up in guarded steps, so an entry without them fails
        // the ASSERT with its map ID and does not crash the run.
        auto* node = entry.RectTransform ? entry.RectTransform->Find("MapBox/Map") : nullptr;
        auto* picture = node ? node->gameObject().GetComponent<platform::engine::Image>() : nullptr;
        ASSERT_NE(picture, nullptr) << "map " << entry.ID;
        EXPECT_EQ(picture->SpriteName(), "ArtAtlas/map_" + std::to_string(entry.ID));
        EXPECT_NE(picture->GetSprite(), nullptr) << "map " << entry.ID;
    }
    // Rewards between two maps share one box; positions fall down the road.
    const auto& list = window->MedalList();
    // Entries 0 and 1 are the rewards at 1000 and 800, both above the map at 600. Entry 3 is the
    // reward at 600, which lies below that map and so belongs to the next box.
    EXPECT_EQ(list[0].OffsetRectTransform, list[1].OffsetRectTransform);
    EXPECT_NE(list[1].OffsetRectTransform, list[3].OffsetRectTransform);
    // Strictly less, so even a map and a reward with the same count must not lie on top of each
    // other.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(RizeMainMapMainUI::PositionOf(list[i]), RizeMainMapMainUI::PositionOf(list[i - 1])) << i;
    EXPECT_EQ(TextOf(window->BadgeText()), "120");
    // 120 medals lie between the lowest threshold, 0, and the highest, 1000, so the bar must be
    // neither empty nor full.
    EXPECT_GT(window->Fill()->SizeDelta().y, 0.0f);
    EXPECT_LT(window->Fill()->SizeDelta().y, window->Progress()->SizeDelta().y);
    EXPECT_GE(window->FocusTarget(), 0.0f);
}

TEST_F(MedalRoadTest, OnlyTheLowestClaimableRewardIsNextAndTheOthersAnswerWithToasts) {
    // Counts that differ on purpose: 120 held now, 250 at best. Rewards 1 and 2, at 50 and 100,
    // are within both, reward 3 at 200 only within the highest, and reward 5 at 450 within
    // neither.
    SetMedals(120, 250);
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Item(*window, 1)->IsNextClaim());
    EXPECT_FALSE(Item(*window, 2)->IsNextClaim());
    // Reward 3 (200 medals): reached by the highest count only, so unlocked but not next.
    auto* third = Item(*window, 3);
    EXPECT_FALSE(third->IsLockReward());
    EXPECT_TRUE(third->BackgroundActive()->gameObject().IsActiveSelf());
    EXPECT_TRUE(TapRoadReward(*window, third));
    EXPECT_TRUE(Toasted("Please claim the previous unlocked reward first."));
    // Reward 5 is still locked, because 450 is more than the highest count of 250, so the toast
    // names the missing threshold and not the claim order.
    EXPECT_TRUE(TapRoadReward(*window, Item(*window, 5)));
    EXPECT_TRUE(Toasted("Reward will be unlock until the number of medals reaches 450."));
}

TEST_F(MedalRoadTest, WithNothingToClaimTheRoadCentresOnTheHighestEntryReached) {
    SetMedals(120, 120);
    // Rewards 1 and 2, at 50 and 100 medals, are the ones that 120 medals reach. With both claimed
    // nothing is left to claim, and the focus has to fall back to the highest entry reached.
    for (std::int32_t id : {1, 2}) {
        auto claimed = std::make_shared<Common::BattleMapRewardData>();
        claimed->Status = Common::RewardStatus_Claim;
        player->BattleData->MapRewardDict.Set(id, claimed);
    }
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    const RizeMainMapMainUI::MedalClass* canyon = nullptr;
    // The map and the reward at 100 are both reached with 120 medals. The map stands higher on the
    // road, so it is the entry the focus should take.
    for (const auto& entry : window->MedalList())
        if (entry.Type == Type::Map && entry.MedalCount == 100) canyon = &entry;
    ASSERT_NE(canyon, nullptr);
    auto* viewport = dynamic_cast<platform::engine::RectTransform*>(
        window->transform().Find("Content/ScrollView/Viewport"));
    ASSERT_NE(viewport, nullptr);
    // Positions grow more negative down the road, so the content moves up by the entry's depth
    // less half the viewport. With a viewport 800 high, an entry at -1000 gives -400 + 1000 = 600,
    // while one at -300 gives -100 and is held at 0, so the road never scrolls past its top.
    const float expected =
        std::max(0.0f, -viewport->Size().y / 2.0f - RizeMainMapMainUI::PositionOf(*canyon));
    EXPECT_FLOAT_EQ(window->FocusTarget(), expected);
    EXPECT_FLOAT_EQ(window->ScrollContent()->AnchoredPosition().y,
                    expected);  // the first time without a tween
}

TEST_F(MedalRoadTest, RewardItemsShowTheirIconsCardsAndTheLastEntrysCount) {
    // With no medals nothing is claimable, so the items are checked purely for what they display.
    SetMedals(0, 0);
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    auto* single_card = Item(*window, 3);  // one cannon tower
    EXPECT_TRUE(single_card->Find("RewardBox/CardBox/SingleCard")->gameObject().IsActiveSelf());
    EXPECT_FALSE(single_card->Icon()->gameObject().IsActiveSelf());
    // This reward has two entries, and the amount shown belongs to the last one, the 100 diamonds.
    // The card of the first entry appears as a child under its own card slot.
    auto* two = Item(*window, 8);  // a bat roost and 100 diamonds
    EXPECT_EQ(TextOf(two->AmountText()), "X100");
    EXPECT_EQ(TextOf(two->MedalText()), "1000");
    EXPECT_GT(two->Find("RewardBox/CardBox/Cards/Card_1")->ChildCount(), 0u);
}

TEST_F(MedalRoadTest, AClaimAgainstTheInProcessServerUpdatesTheSharedRecordAndMovesTheRoadOn) {
    Server::ClientPtr client;
    ASSERT_NO_FATAL_FAILURE(LoginInProcess(client));
    std::shared_ptr<Common::ResourceData> coins;
    // A player without a coin entry counts as having 0, so the sum checked after the claim holds
    // in both cases.
    const std::int32_t coins_before = player->ResourceDict.TryGetValue(1, coins) && coins ? coins->Count : 0;
    // Makes the logged-in record the shared one before the road opens, since the claim is later
    // read back from the shared record.
    common->SetPlayerData(player);
    Frames(2);

    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    auto* first = Item(*window, 1);
    ASSERT_TRUE(first->IsNextClaim());
    EXPECT_TRUE(TapRoadReward(*window, first));
    // The reward window appears only once the server's reply has come back, so it also marks the
    // moment from which the records below may be read.
    ASSERT_TRUE(FramesUntil([&] { return Ui().FindWindow<RizeMainCommonRewardUI>() != nullptr; }));

    std::shared_ptr<Common::BattleMapRewardData> status;
    ASSERT_TRUE(common->PlayerData()->BattleData->MapRewardDict.TryGetValue(1, status));
    EXPECT_EQ(status->Status, Common::RewardStatus_Claim);
    ASSERT_TRUE(common->PlayerData()->ResourceDict.TryGetValue(1, coins));
    EXPECT_EQ(coins->Count, coins_before + 300);
    EXPECT_TRUE(first->Checked()->gameObject().IsActiveSelf());
    EXPECT_FALSE(first->Button()->IsInteractable());
    // The same entry read from the server's session: the claim has to stand there too and not just
    // in the client's copy.
    ASSERT_TRUE(client->Data()->PlayerData->BattleData->MapRewardDict.TryGetValue(1, status));
    EXPECT_EQ(status->Status, Common::RewardStatus_Claim);
    ASSERT_FALSE(analytics->ItemChanges.empty());
    EXPECT_EQ(analytics->ItemChanges.back().Reason, RizeMainMapRewardItemUI::ItemChangeReasonPvpMapReward);
    auto* reward_window = Ui().FindWindow<RizeMainCommonRewardUI>();
    EXPECT_EQ(TextOf(reward_window->Cell()->CountText()), "x300");

    // The road moves on once the reward window is closed.
    EXPECT_FALSE(Item(*window, 2)->IsNextClaim());
    reward_window->Close();
    EXPECT_TRUE(FramesUntil([&] { return Item(*window, 2)->IsNextClaim(); }));

    // A second claim of the same reward is refused on the client without a request.
    EXPECT_TRUE(TapRoadReward(*window, first));
    EXPECT_FALSE(first->IsNextClaim());
}

TEST_F(MedalRoadTest, ARewardWithChoicesOpensTheChooserWhoseTileClaimsItsEntry) {
    // 320 medals reach the rewards at 50, 100, 200 and 300. The first three are marked as claimed
    // below, which leaves reward 4 as the lowest claimable one.
    SetMedals(320, 320);
    player->BattleData->MapRewardDict.Clear();
    for (std::int32_t id : {1, 2, 3}) {
        auto claimed = std::make_shared<Common::BattleMapRewardData>();
        claimed->Status = Common::RewardStatus_Claim;
        player->BattleData->MapRewardDict.Set(id, claimed);
    }
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    auto* choices = Item(*window, 4);  // 800 coins or 10 stones
    ASSERT_TRUE(choices->IsNextClaim());
    EXPECT_TRUE(TapRoadReward(*window, choices));
    auto* chooser = Ui().FindWindow<RizeMianMapChooseRewardUI>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->Items().size(), 2u);
    auto* second = dynamic_cast<RizeMainMapResourceUI*>(chooser->Items()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Tap(second));
    // No server answers in this test, so a pending wait for the claim reply is the proof that
    // tapping the tile sent the request.
    EXPECT_TRUE(Dispatcher().IsWaiting(&Protocol::S2C_ClaimMapReward::Descriptor()));
}

TEST_F(MedalRoadTest, AReplyAfterTheRoadClosedDoesNothing) {
    Server::ClientPtr client;
    ASSERT_NO_FATAL_FAILURE(LoginInProcess(client));
    common->SetPlayerData(player);
    auto* window = OpenRoad();
    ASSERT_NE(window, nullptr);
    auto* first = Item(*window, 1);
    ASSERT_TRUE(first->IsNextClaim());
    EXPECT_TRUE(TapRoadReward(*window, first));
    window->Close();  // the item goes with the road before the reply is dispatched
    // Gives the server time to handle the claim and the client time to dispatch its reply. The
    // reply must neither open a reward window nor reach the destroyed item, so the item pointer is
    // not used again after the close.
    Frames(60);
    EXPECT_EQ(Ui().FindWindow<RizeMainCommonRewardUI>(), nullptr);
    std::shared_ptr<Common::BattleMapRewardData> status;
    ASSERT_TRUE(client->Data()->PlayerData->BattleData->MapRewardDict.TryGetValue(1, status));
    EXPECT_EQ(status->Status, Common::RewardStatus_Claim);  // the server did claim it
}

}  // namespace
}  // namespace tarvane_rewards_test
