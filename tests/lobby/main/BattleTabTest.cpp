// The battle tab's boxes, its screen adaptation, and the choose-one map reward window.
#include <gtest/gtest.h>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/TarvaneCommonReminder.h"
#include "lobby/idle/RizeMainPveIdleRewardInfoUI.h"
#include "lobby/main/RizeMainBattleUI.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"
#include "lobby/medalroad/RizeMianMapChooseRewardUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/input/EventSystem.h"
#include "schemas/Match.msg.h"
#include "tests/support/lobby_main/LobbyMainGame.h"

namespace lobby_main_test {
namespace {

using Tab = RizeMainUI::BottomTabType;

// Tests call Start() and then open(), which fills player and main. The other helpers go through
// battle_panel(), which dereferences main, so they can be used only after open() has succeeded.
class BattleTabTest : public LobbyMainGame {
protected:
    RizeMainBattleUI* battle_panel() {
        return dynamic_cast<RizeMainBattleUI*>(main->FindTab(Tab::Battle)->TabPanelUI);
    }
    // A path that finds nothing reads as inactive, so only a true result also proves that the node
    // exists.
    bool active(const char* path) {
        auto* node = battle_panel()->transform().Find(path);
        return node && node->gameObject().IsActiveSelf();
    }
    // Reads the price back from the "have/price" label, so the test needs no number of its own.
    // For "0/30" the slash is at 1 and the text from index 2, "30", is parsed.
    int chest_price() {
        const std::string text = battle_panel()->GradesBox()->TreasureText()->GetText();
        return std::stoi(text.substr(text.find('/') + 1));
    }
    // Keeps the caller's record in player. The panel reads that same object, so a test can change
    // player afterwards and call Refresh() to see the effect, with no second SetPlayer().
    void open(const std::shared_ptr<Common::PlayerData>& p) {
        player = p;
        // Far enough into the waves for the battle tab to be open.
        if (!player->BattleData->PveData) player->BattleData->PveData = std::make_shared<Common::PVEData>();
        // Set even when the record brought its own PveData, so a wave level chosen by the caller
        // is overwritten here.
        player->BattleData->PveData->WaveLevel = 1000;
        SetGuideRunning(true);
        SetPlayer(player);
        main = OpenMain();
        ASSERT_NE(main, nullptr);
        // Without a PVP battle before it the main window starts on the idle tab, so the battle tab
        // has to be tapped before its panel is looked at.
        ASSERT_TRUE(Tap(main->FindTab(Tab::Battle)->TabToggle));
        Frames(2);
    }

    std::shared_ptr<Common::PlayerData> player;
    RizeMainUI* main = nullptr;
};

TEST_F(BattleTabTest, ChestReadyExactlyAtItsPrice) {
    Start();
    open(MakePlayer());
    const int price = chest_price();
    ASSERT_GT(price, 0);
    auto* grades = battle_panel()->GradesBox();
    // One below the price, exactly at it, and above it. With a price of 30 the passes use 29, 30
    // and 37 diamonds, and only 29 is not ready, which pins the limit as inclusive.
    for (int diamonds : {price - 1, price, price + 7}) {
        SCOPED_TRACE(diamonds);
        SetCurrency(*player, Common::CurrencyID_Diamond, diamonds);
        battle_panel()->Refresh();
        const bool ready = diamonds >= price;
        // The label is not capped at the price: 37 diamonds at a price of 30 read "37/30", while
        // the bar below stops at its full width.
        EXPECT_EQ(grades->TreasureText()->GetText(), std::to_string(diamonds) + "/" + std::to_string(price));
        EXPECT_EQ(active("GradesBox/TreasureBox/Reminder"), ready);
        EXPECT_EQ(active("GradesBox/TreasureBox/ClaimEffect"), ready);
        // The dot on the tab is shared by all reminders of the panel. It can follow the chest
        // alone here only because the record from MakePlayer() has no other reminder on this tab.
        EXPECT_EQ(main->FindTab(Tab::Battle)->Reminder->gameObject().IsActiveSelf(), ready);
        const float full = grades->TotalTreasureWidth();
        if (ready)
            EXPECT_FLOAT_EQ(grades->TreasureBar()->SizeDelta().x, full);
        else
            EXPECT_LT(grades->TreasureBar()->SizeDelta().x, full);
    }
}

TEST_F(BattleTabTest, TooFewDiamondsSendsNothing) {
    CountingLobbyServer& server = Start();
    // Registered without a handler, since the test needs no reply, only the count of requests.
    server.On<Protocol::C2S_OpenPVPTreasureChest>();
    open(MakePlayer());
    auto* box = battle_panel()
                    ->transform()
                    .Find("GradesBox/TreasureBox")
                    ->gameObject()
                    .GetComponent<platform::engine::Button>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Tap(box));
    // Some frames pass before the count is read, so a request sent a little after the tap would
    // still be noticed.
    Frames(5);
    EXPECT_TRUE(HasToast("You need collect more Diamond!"));
    EXPECT_EQ(server.Count<Protocol::C2S_OpenPVPTreasureChest>(), 0);
}

TEST_F(BattleTabTest, RefusedChestOpeningLeavesTheRecord) {
    CountingLobbyServer& server = Start();
    server.On<Protocol::C2S_OpenPVPTreasureChest>([&server](const Protocol::C2S_OpenPVPTreasureChest&) {
        Protocol::S2C_OpenPVPTreasureChest reply;
        // The refusal comes from the server although the record holds 100000 diamonds. The check
        // on the client therefore passes, the request goes out once, and the failure is known only
        // from this reply.
        reply.Result = Common::Result_LackResource;
        server.Send(reply);
    });
    auto p = MakePlayer();
    SetCurrency(*p, Common::CurrencyID_Diamond, 100000);
    open(p);
    auto* box = battle_panel()
                    ->transform()
                    .Find("GradesBox/TreasureBox")
                    ->gameObject()
                    .GetComponent<platform::engine::Button>();
    ASSERT_TRUE(Tap(box));
    Frames(10);
    EXPECT_EQ(server.Count<Protocol::C2S_OpenPVPTreasureChest>(), 1);
    EXPECT_TRUE(HasToast("Collect failed, reason: LackResource"));
    // Looks at the record itself, not at a label: the full 100000 shows that the tap took nothing
    // off that the refusal would have had to give back.
    std::shared_ptr<Common::ResourceData> diamonds;
    ASSERT_TRUE(common_data()->PlayerData()->ResourceDict.TryGetValue(Common::CurrencyID_Diamond, diamonds));
    EXPECT_EQ(diamonds->Count, 100000);
}

TEST_F(BattleTabTest, MapBoxCountsTowardsTheNextUnclaimedReward) {
    Start();
    auto p = MakePlayer();
    // Progress is counted from the last claimed reward, not from zero. With 50 claimed and 100
    // next the span is 50; 120 medals are 70 into it, which is capped and shown as "50/50", so the
    // reward is ready and the reminder is on.
    p->BattleData->MaxMedalCount = 120;
    auto claimed = std::make_shared<Common::BattleMapRewardData>();
    claimed->Status = Common::RewardStatus_Claim;
    p->BattleData->MapRewardDict.Set(1, claimed);  // 50 medals: claimed; next is 100
    open(p);
    auto* map = battle_panel()->MapBox();
    EXPECT_EQ(map->ProgressText()->GetText(), "50/50");
    EXPECT_TRUE(active("MapBox/Map/Reminder"));
    EXPECT_EQ(map->MapText()->GetText(), "Canyon");
    // The picture is the map's own, not one for every map.
    ASSERT_NE(map->MapArt(), nullptr);
    EXPECT_EQ(map->MapArt()->SpriteName(), "ArtAtlas/map_2");
    EXPECT_NE(map->MapArt()->GetSprite(), nullptr);

    // With no reward claimed the count starts at zero again and the first reward, at 50 medals, is
    // the target: 30 medals read "30/50" and the reminder goes off. Map name and picture go back
    // with it.
    player->BattleData->MaxMedalCount = 30;
    player->BattleData->MapRewardDict.Clear();
    battle_panel()->Refresh();
    EXPECT_EQ(map->ProgressText()->GetText(), "30/50");
    EXPECT_FALSE(active("MapBox/Map/Reminder"));
    EXPECT_EQ(map->MapText()->GetText(), "Meadow");
    EXPECT_EQ(map->MapArt()->SpriteName(), "ArtAtlas/map_1");

    // The last reward claimed: done, whatever is open before it.
    std::int32_t last_id = 0;
    // The last reward is the row with the highest medal count, whatever its id or place in the
    // table. Starting at -1 lets a row that unlocks at 0 medals count as well, and on a tie the
    // earlier row stays.
    std::int32_t last_count = -1;
    for (const auto& row : Configs().ConfigList<TarvaneBattleMapRewardConfig>())
        if (row->UnlockMedalCount > last_count) {
            last_count = row->UnlockMedalCount;
            last_id = row->ID;
        }
    // Only this one reward is marked as claimed and the medal count is still 30, yet the text must
    // disappear and the bar must be full.
    player->BattleData->MapRewardDict.Set(last_id, claimed);
    battle_panel()->Refresh();
    EXPECT_FALSE(map->ProgressText()->gameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(map->Bar()->SizeDelta().x, map->TotalWidth());
}

TEST_F(BattleTabTest, BattleButtonShowsPlaysAndOffersMoreWhenNoneAreLeft) {
    CountingLobbyServer& server = Start();
    server.On<Protocol::C2S_MatchOperation>();
    auto p = MakePlayer();
    // PvpDailyPlayTimes holds the plays that are left, not those used: 0 reads "(0/10)" and blocks
    // the match, 2 reads "(2/10)" and lets it start.
    p->BattleData->PvpDailyPlayTimes = 0;
    open(p);
    auto* buttons = battle_panel()->ButtonBox();
    EXPECT_EQ(buttons->ProgressText()->GetText(), "(0/10)");
    // A red channel below 1 is enough to tell the dimmed icon from the plain white one expected
    // after the refresh.
    EXPECT_LT(buttons->DiamondImage()->GetColor().r, 1.0f);
    auto* button = battle_panel()
                       ->transform()
                       .Find("ButtonBox/BattleButton")
                       ->gameObject()
                       .GetComponent<platform::engine::Button>();
    ASSERT_TRUE(Tap(button));
    Frames(2);
    EXPECT_TRUE(OutOfPlaysOpen(BattleMainInsufficientUI::PvpWindowPath));
    // The tap must be stopped on the client: the window for missing plays opens and no match
    // request leaves.
    EXPECT_EQ(server.Count<Protocol::C2S_MatchOperation>(), 0);
    UI().FindWindow<BattleMainInsufficientUI>()->Close();
    // Gives the closing window time to go away, so that the next tap reaches the battle button
    // again.
    Frames(40);
    player->BattleData->PvpDailyPlayTimes = 2;
    battle_panel()->Refresh();
    EXPECT_EQ(buttons->ProgressText()->GetText(), "(2/10)");
    EXPECT_EQ(buttons->DiamondImage()->GetColor(), platform::engine::Color::White());
    ASSERT_TRUE(Tap(button));
    Frames(2);
    EXPECT_EQ(server.Count<Protocol::C2S_MatchOperation>(), 1);
}

TEST_F(BattleTabTest, WideScreensMoveTheBoxesDown) {
    Start();
    open(MakePlayer());
    auto* map_rt = dynamic_cast<platform::engine::RectTransform*>(battle_panel()->transform().Find("MapBox"));
    auto* button_rt =
        dynamic_cast<platform::engine::RectTransform*>(battle_panel()->transform().Find("ButtonBox"));
    // Taking the origins after an explicit call at 1080 x 1920 makes them independent of the
    // screen size the window was opened at.
    battle_panel()->OnScreenSizeChanged(nullptr, 1080, 1920);
    const auto map_origin = map_rt->AnchoredPosition();
    const auto button_origin = button_rt->AnchoredPosition();
    const float scale = map_rt->LocalScale().x;
    battle_panel()->OnScreenSizeChanged(nullptr, 1000, 1250);  // ratio 1.25: k = 1
    EXPECT_FLOAT_EQ(map_rt->AnchoredPosition().y, map_origin.y - 96.0f);
    EXPECT_FLOAT_EQ(button_rt->AnchoredPosition().y, button_origin.y - 32.0f);
    EXPECT_NEAR(map_rt->LocalScale().x, scale * 0.88f, 1e-5f);
    // 1750 / 1000 = 1.75 is tall enough for no shift at all. Getting the origins back also shows
    // that every call starts from the original layout: if shifts were added up, the map box would
    // still be 96 lower.
    battle_panel()->OnScreenSizeChanged(nullptr, 1000, 1750);
    EXPECT_FLOAT_EQ(map_rt->AnchoredPosition().y, map_origin.y);
    EXPECT_FLOAT_EQ(map_rt->LocalScale().x, scale);
}

// These tests need neither a player nor the main window: each opens its reward window directly
// after Start().
class MapChooseRewardTest : public LobbyMainGame {};

TEST_F(MapChooseRewardTest, HandsTheChosenIndexBackAndCloses) {
    Start();
    auto* window = UI().OpenWindow<RizeMianMapChooseRewardUI>(RizeMianMapChooseRewardUI::WindowPath);
    ASSERT_NE(window, nullptr);
    std::vector<std::shared_ptr<Common::RewardData>> rewards;
    // The id 2 appears twice on purpose. Two choices of the same resource can be told apart only
    // by their index, so the index is what the callback has to hand back.
    for (int id : {1, 2, 2}) {
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = id;
        reward->Count = 5;
        rewards.push_back(reward);
    }
    std::vector<std::pair<int, int>> claims;
    // The callback gets the 7 passed to Show() and the position tapped. Collecting the calls in a
    // list means that a second claim from one tap would show up as an extra entry.
    window->Show(7, rewards, [&](std::int32_t id, std::int32_t index) { claims.emplace_back(id, index); });
    ASSERT_EQ(window->Items().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const RizeMainMapResourceUI* item = window->Items()[static_cast<std::size_t>(i)];
        EXPECT_EQ(item->Index(), i);
        // Each choice is the card tile of its resource at level 1, without label or count.
        ASSERT_NE(item->Tile(), nullptr);
        EXPECT_EQ(item->Tile()->ResourceConfig()->ID, rewards[static_cast<std::size_t>(i)]->Id);
        EXPECT_FALSE(item->Tile()->LevelText()->gameObject().IsActiveSelf());
        EXPECT_EQ(item->Tile()->LevelText()->GetText(), "Lv.1");
    }
    ASSERT_TRUE(Tap(window->Items()[1]));
    EXPECT_EQ(claims, (std::vector<std::pair<int, int>>{{7, 1}}));
    Frames(40);
    EXPECT_EQ(UI().FindWindow<RizeMianMapChooseRewardUI>(RizeMianMapChooseRewardUI::WindowPath), nullptr);
}

TEST_F(MapChooseRewardTest, EmptyListLeavesOnlyTheCloseButton) {
    Start();
    auto* window = UI().OpenWindow<RizeMianMapChooseRewardUI>(RizeMianMapChooseRewardUI::WindowPath);
    ASSERT_NE(window, nullptr);
    bool claimed = false;
    // With nothing to choose the window still opens and waits for the close button, and closing it
    // must not be taken as a claim.
    window->Show(7, {}, [&](std::int32_t, std::int32_t) { claimed = true; });
    EXPECT_TRUE(window->Items().empty());
    auto* close =
        window->transform().Find("CloseBox/Button")->gameObject().GetComponent<platform::engine::Button>();
    ASSERT_TRUE(Tap(close));
    Frames(40);
    EXPECT_FALSE(claimed);
    EXPECT_EQ(UI().FindWindow<RizeMianMapChooseRewardUI>(RizeMianMapChooseRewardUI::WindowPath), nullptr);
}

TEST_F(MapChooseRewardTest, SimpleRewardWindowClosesOnATouchAfterOneSecond) {
    Start();
    auto* window = UI().OpenWindow<RizeMainPveIdleGetRewardUI>(RizeMainPveIdleGetRewardUI::WindowPath);
    ASSERT_NE(window, nullptr);
    auto reward = std::make_shared<Common::RewardData>();
    reward->Id = 3;
    reward->Count = 12;
    // The same reward object is passed twice and must give two cells: entries are not merged by
    // resource.
    window->Init({reward, reward});
    EXPECT_EQ(window->CellCount(), 2u);
    auto& events = platform::engine::EventSystem::Of(world);
    // This touch comes too early and must be ignored. The window is used again after the 70 frames
    // below, so the early touch must not close it later either.
    events.PointerDown(0, {10, 10});
    events.PointerUp(0, {10, 10});
    Frames(3);
    EXPECT_NE(UI().FindWindow<RizeMainPveIdleGetRewardUI>(RizeMainPveIdleGetRewardUI::WindowPath), nullptr);
    Frames(70);
    // Confirms that the waiting time is over before the second touch, which is the one that closes
    // the window.
    EXPECT_TRUE(window->EnableClose());
    events.PointerDown(0, {10, 10});
    events.PointerUp(0, {10, 10});
    Frames(40);
    EXPECT_EQ(UI().FindWindow<RizeMainPveIdleGetRewardUI>(RizeMainPveIdleGetRewardUI::WindowPath), nullptr);
}

}  // namespace
}  // namespace lobby_main_test
