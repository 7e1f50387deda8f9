/*
 * Opens the settlement and debug windows on hand-built data and reads back what they show, record
 * or queue. PVE results go in through BattleWindows::OpenPveSettle and PVP results through the
 * Open helper of PvpSettleTest, which fills in the local player and the daily plays left. Rewards
 * that a window reports arrive in ItemChangeLog, registered in SetUp before any battle starts. The
 * debug windows are bound to a running battle and checked by the operation they queue on the
 * driver or by the exact text they write.
 */
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/windows/BattleDebugWindows.h"
#include "battle_client/windows/BattleMainSettleItems.h"
#include "battle_client/windows/DebugDropdown.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "battle_client/windows/TarvaneResourceItem.h"
#include "framework/audio/AudioManager.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/input/PointerEvents.h"
#include "tests/battle_client/windows/support/WindowsGame.h"

namespace tarvane_windows_test {
namespace {

constexpr std::int32_t kPveLevel = 2;
constexpr std::int32_t kPvpLevel = 1;

// Null gives a visible placeholder, so a missing text never equals the empty string expected of an
// unfilled row.
std::string TextOf(const platform::engine::Text* text) {
    return text ? text->GetText() : std::string("<none>");
}

// Creates whatever level is missing on the way down: the group, the entry for the type, then the
// cell. The first tower cell builds all three, a second one adds just its cell, and a repeated
// index sets the same key again. A reference id of 0 makes a cell that exists but holds no card.
void AddCell(Battle::BattlePlayerInfoData& info, Common::ResourceType type, int index, int reference_id) {
    if (!info.PrepareGroup) info.PrepareGroup = std::make_shared<Common::PrepareGroup>();
    std::shared_ptr<Common::PrepareData> data;
    if (!info.PrepareGroup->PrepareDict.TryGetValue(type, data)) {
        data = std::make_shared<Common::PrepareData>();
        data->Type = type;
        info.PrepareGroup->PrepareDict.Set(type, data);
    }
    auto cell = std::make_shared<Common::PrepareCellData>();
    cell->Id = index;
    cell->ReferenceId = reference_id;
    data->CellDict.Set(index, cell);
}

std::shared_ptr<Common::RewardData> Reward(int id, int count) {
    auto reward = std::make_shared<Common::RewardData>();
    reward->Id = id;
    reward->Count = count;
    return reward;
}

// One recorded call, flattened: how many rewards it had, then the id and count of the first. The
// list {3 x25, 1 x100} becomes rewards 2, id 3, count 25; an empty list gives zeros.
struct ItemChange {
    std::size_t rewards = 0;
    int id = 0;
    int count = 0;
    std::int32_t reason = 0;
    bool cost = true;
};

// The analytics sender's stand-in: keeps what the windows record.
class ItemChangeLog : public Subsystem, public IBattleItemChangeRecorder {
public:
    void RecordItemChange(const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
                          const std::shared_ptr<Common::PlayerData>&, std::int32_t reason,
                          bool cost) override {
        // Plain values are copied out and no pointer is kept, so later changes to the reward
        // objects cannot alter the log. The emptiness checks guard the access to the first
        // element.
        Changes.push_back({rewards.size(), rewards.empty() ? 0 : rewards[0]->Id,
                           rewards.empty() ? 0 : static_cast<int>(rewards[0]->Count), reason, cost});
    }
    std::vector<ItemChange> Changes;
};

class SettleAndDebugWindowsTest : public WindowsGame {
protected:
    // The base sets up first and the log is registered right after it, so the recorder is in place
    // before a test body can start a battle.
    void SetUp() override {
        WindowsGame::SetUp();
        log = &Register<ItemChangeLog>();
    }
    // Hands out the battle's own info object for camp 1, not a copy, so what a test writes here is
    // written into the battle. It needs a started battle.
    std::shared_ptr<Battle::BattlePlayerInfoData> OwnInfo() const {
        return Battle::BattleExtension::FindPlayer(*Context().Battle, Common::BattleCamp_Camp_1)->InfoData;
    }

    ItemChangeLog* log = nullptr;
    const std::vector<ItemChange>& changes() const { return log->Changes; }
};

// Follows a PVE result from the reply to the screen: banner, deck, first reward, the item record,
// the exit callback, and rewards appended afterwards.
TEST_F(SettleAndDebugWindowsTest, ThePveResultShowsTheWaveBannerDeckAndFirstReward) {
    StartBattle(kPveLevel, false);
    auto info = OwnInfo();
    info->Nickname = "Hero";
    info->MedalCount = 250;
    info->PvpWinnerTimes = 7;
    info->PvpLoserTimes = 3;
    // Dropping the group the battle came with leaves a deck of exactly the cells added below.
    info->PrepareGroup = nullptr;
    AddCell(*info, Common::ResourceType_Tower, 0, 1001);
    AddCell(*info, Common::ResourceType_Tower, 1, 0);
    AddCell(*info, Common::ResourceType_Tower, 2, 1003);
    AddCell(*info, Common::ResourceType_Producer, 0, 2001);
    SettlePveReply reply;
    reply.BattlePlayerInfo = info;
    reply.RewardList = {Reward(3, 25), Reward(1, 100)};
    int exits = 0;
    auto* window = BattleWindows::OpenPveSettle(UI(), Driver()->Context, reply, [&] { ++exits; });
    ASSERT_NE(window, nullptr);
    Frames(3);
    EXPECT_EQ(TextOf(window->NameText()), "Hero");
    // 7 wins out of 7 + 3 battles give 70%.
    EXPECT_EQ(TextOf(window->WinRateText()), "70%");
    // The banner's numbers say what they count.
    for (auto [path, caption] : {std::pair{"Content/CardBox/Banner/Medal/Caption", "Medals"},
                                 std::pair{"Content/CardBox/Banner/Rate/Caption", "Win rate"}}) {
        platform::engine::Transform* label = window->transform().Find(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_TRUE(label->gameObject().IsActiveInHierarchy());
        EXPECT_EQ(TextOf(label->gameObject().GetComponent<platform::engine::Text>()), caption);
    }
    EXPECT_EQ(TextOf(window->WaveText()), "Wave 1");
    ASSERT_EQ(window->TowerList().size(), 4u);
    // Slots 0 and 2 hold cards, slot 1 has a cell with reference id 0, and slot 3 has no cell at
    // all; the last two must both be hidden.
    const bool expected_towers[] = {true, false, true, false};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(window->TowerList()[k]->gameObject().IsActiveSelf(), expected_towers[k]) << k;
    ASSERT_NE(window->TowerList()[0]->ResourceConfig(), nullptr);
    EXPECT_EQ(window->TowerList()[0]->ResourceConfig()->ID, 1001);
    EXPECT_EQ(window->TowerList()[2]->Item()->IconName(), "1003") << "own deck: no red-card variant";
    EXPECT_TRUE(window->ProducerList()[0]->gameObject().IsActiveSelf());
    EXPECT_FALSE(window->ProducerList()[1]->gameObject().IsActiveSelf());
    ASSERT_TRUE(window->Reward()->gameObject().IsActiveSelf());
    // The banner shows the first reward, 25 of id 3, while the record below has to carry both
    // rewards in a single call.
    EXPECT_EQ(TextOf(window->Reward()->CountText()), "x25");
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].rewards, 2u);
    EXPECT_EQ(changes()[0].reason, ITEM_CHANGE_REASON_PVE);
    // The rewards are a gain, so the cost flag has to be false.
    EXPECT_FALSE(changes()[0].cost);
    ASSERT_TRUE(Tap(window->ExitButton()));
    EXPECT_EQ(exits, 1);

    // Appended rewards: a currency gets an icon, a card id a card item with its amount.
    const auto count_items = [&](auto* type_tag) {
        using T = std::remove_pointer_t<decltype(type_tag)>;
        std::size_t n = 0;
        // Looks at the direct children of the reward box alone, so an icon nested inside a card
        // item is not counted as a separate reward.
        auto* box = window->transform().Find("Content/RewardBox");
        for (std::size_t i = 0; i < box->ChildCount(); ++i)
            n += box->GetChild(i)->gameObject().template GetComponent<T>() != nullptr ? 1 : 0;
        return n;
    };
    // The null pointer is never read; it just tells the generic lambda which component type to
    // count.
    const std::size_t icons = count_items(static_cast<TarvaneResourceItem*>(nullptr));
    // Id 3 is a currency and 10001 a card, so the number of plain icons grows by one, not by two.
    window->AppendRewardList({Reward(3, 9), Reward(10001, 5)});
    EXPECT_EQ(count_items(static_cast<TarvaneResourceItem*>(nullptr)), icons + 1);
    auto* box = window->transform().Find("Content/RewardBox");
    // The currency shows how many it stands for.
    auto* stones = box->GetChild(box->ChildCount() - 2)->gameObject().GetComponent<TarvaneResourceItem>();
    ASSERT_NE(stones, nullptr);
    auto* stone_count = stones->transform().Find("Amount");
    ASSERT_NE(stone_count, nullptr);
    EXPECT_TRUE(stone_count->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(stone_count->gameObject().GetComponent<platform::engine::Text>()), "x9");
    auto* card = box->GetChild(box->ChildCount() - 1)->gameObject().GetComponent<BattleMainSettleItem>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card->AmountText()), "x5");
    EXPECT_TRUE(card->AmountText()->gameObject().IsActiveSelf());
}

TEST_F(SettleAndDebugWindowsTest, AnEmptyPveRewardListHidesTheRewardAndQueuesNoRecord) {
    StartBattle(kPveLevel, false);
    SettlePveReply reply;
    reply.BattlePlayerInfo = OwnInfo();
    auto* window = BattleWindows::OpenPveSettle(UI(), Driver()->Context, reply, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Reward()->gameObject().IsActiveSelf());
    // An empty list must produce no record at all, not a record with zero rewards.
    EXPECT_TRUE(changes().empty());
    ASSERT_TRUE(Tap(window->ExitButton()));  // no callback set: nothing happens
}

// Builds PVP results and tells which sounds a window started. The sound check works by difference:
// take NewestAudio before opening the window, then list the sounds with higher handles.
class PvpSettleTest : public SettleAndDebugWindowsTest {
protected:
    // The newest audio handle; handles grow and are never reused.
    std::int32_t NewestAudio() const {
        const auto& live = framework->AudioManager()->AudioDict();
        // The dictionary is ordered by handle, so its last key is the newest one still present.
        // With nothing live the result is 0.
        return live.empty() ? 0 : live.rbegin()->first;
    }
    // The names of the sounds started after the handle `after` and playing now, in start order.
    std::vector<std::string> SoundsStartedAfter(std::int32_t after) const {
        std::vector<std::string> names;
        // Entries outside this folder are skipped and the folder is cut from the rest, so
        // "Audio/Sound/Battle_PVP_Win" becomes "Battle_PVP_Win". A sound that has already left the
        // dictionary does not appear, so the list has to be read soon after the window opens.
        const std::string root = "Audio/Sound/";
        for (const auto& [id, audio] : framework->AudioManager()->AudioDict())
            if (id > after && audio.Path.rfind(root, 0) == 0) names.push_back(audio.Path.substr(root.size()));
        return names;
    }
    // The deck is left unset, so a test that needs cards adds them with AddCell. The id "me" marks
    // the local player, because Open uses the same id, and it gives the nickname "N-me".
    std::shared_ptr<Battle::BattlePlayerInfoData> Info(const std::string& player_id, bool winner,
                                                       int medal_change) {
        auto info = std::make_shared<Battle::BattlePlayerInfoData>();
        info->PlayerId = player_id;
        info->Nickname = "N-" + player_id;
        info->IsWinner = winner;
        info->ChangeMedalCount = medal_change;
        info->KillCount = 3;
        return info;
    }
    TarvaneBattleMainSettlePVP* Open(std::vector<std::shared_ptr<Battle::BattlePlayerInfoData>> infos,
                                     int plays_left) {
        auto result = std::make_shared<SettlePvpResult>();
        result->PlayerData = std::make_shared<Common::PlayerData>();
        result->PlayerData->InfoData = std::make_shared<Common::PlayerInfoData>();
        // This id tells the window which entry of the list is the player's own. The order of the
        // list does not matter, and some tests put the rival first.
        result->PlayerData->InfoData->Id = "me";
        result->BattlePlayerInfoList = std::move(infos);
        auto origin = std::make_shared<Common::PlayerData>();
        origin->BattleData = std::make_shared<Common::BattleData>();
        // The plays left come from the second player object, not from the result. With 0 the
        // diamond reward is hidden, with 1 a winner gets it.
        origin->BattleData->PvpDailyPlayTimes = plays_left;
        // The callback counts into the fixture, so a test can check that one tap on exit calls it
        // exactly once.
        auto* window = BattleWindows::OpenPvpSettle(UI(), result, origin, [this] { ++exits; });
        Frames(3);
        return window;
    }
    int exits = 0;
};

// A list with just the local player stands for a result that lacks the rival. The window still has
// to open, with the other row blank and not filled from old or own data.
TEST_F(PvpSettleTest, AResultWithoutTheOpponentStillOpensWithTheOpponentRowEmpty) {
    StartBattle(kPvpLevel, false);
    auto* window = Open({Info("me", false, -12)}, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State(), WindowUI::WindowState::Opened);
    EXPECT_EQ(TextOf(window->PlayerSelf()->NameText()), "N-me");
    // A search that may match at position 0 alone is a prefix test; the score itself is left open.
    EXPECT_EQ(TextOf(window->PlayerSelf()->ScoreText()).rfind("Score:", 0), 0u);
    EXPECT_EQ(window->PlayerOther()->PlayerInfoData, nullptr);
    EXPECT_EQ(TextOf(window->PlayerOther()->NameText()), "");
    for (auto* item : window->PlayerOther()->TowerList())
        EXPECT_FALSE(item->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(window->MedalItem()->CountText()), "-12");
    EXPECT_FALSE(window->DiamondItem()->gameObject().IsActiveSelf()) << "no reward plays left";
    EXPECT_TRUE(changes().empty());
    // The loser still gets 4 coins; a winner gets 10, as a later test checks.
    EXPECT_EQ(TextOf(window->BpCoinItem()->CountText()), "+4");
    // The exit is on the second page.
    ASSERT_TRUE(Tap(window->ContinueButton()));
    ASSERT_TRUE(Tap(window->ExitButton()));
    EXPECT_EQ(exits, 1);
}

// Runs the same two pages for a win and for a loss. The caption, the sound and the sign of the
// medal change follow the outcome, while the layout of both pages stays the same.
TEST_F(PvpSettleTest, TheResultPageTellsTheOutcomeAndContinueTurnsToTheBattleSummary) {
    struct Case {
        bool winner;
        const char* shown_caption;
        const char* hidden_caption;
        const char* sound;
    };
    for (const Case& c : {Case{true, "Content/Result/Win", "Content/Result/Lose", "Battle_PVP_Win"},
                          Case{false, "Content/Result/Lose", "Content/Result/Win", "Battle_PVP_Lose"}}) {
        StartBattle(kPvpLevel, false);
        // Has to be read after the battle has started and before the window opens; otherwise
        // sounds from the start could be taken for the window's.
        const std::int32_t before = NewestAudio();
        auto* window = Open({Info("rival", !c.winner, 12), Info("me", c.winner, c.winner ? 15 : -12)}, 1);
        ASSERT_NE(window, nullptr);
        const auto shown = [&](const char* path) {
            platform::engine::Transform* part = window->transform().Find(path);
            // A missing node is reported as a failure here. Returning false alone would let a
            // check for a hidden part pass on a mistyped path.
            EXPECT_NE(part, nullptr) << path;
            return part != nullptr && part->gameObject().IsActiveInHierarchy();
        };
        // The result page: the outcome with its sound, the medal change and the rewards, and the way on.
        EXPECT_EQ(SoundsStartedAfter(before), std::vector<std::string>{c.sound}) << c.winner;
        EXPECT_TRUE(shown(c.shown_caption)) << c.winner;
        EXPECT_FALSE(shown(c.hidden_caption)) << c.winner;
        EXPECT_TRUE(shown("Content/RewardBox/RewardItem_1"));
        EXPECT_EQ(TextOf(window->MedalItem()->CountText()), c.winner ? "+15" : "-12");
        EXPECT_TRUE(shown("Content/ContinueButton"));
        EXPECT_FALSE(shown("Content/ExitButton"));
        EXPECT_FALSE(shown("Content/CardBox1"));
        // Continue turns to the battle's summary: both players' scores and decks, and the exit.
        ASSERT_TRUE(Tap(window->ContinueButton()));
        Frames(1);
        // The outcome caption belongs to both pages and must survive the turn, unlike the reward
        // box and the continue button.
        EXPECT_TRUE(shown(c.shown_caption));
        EXPECT_TRUE(shown("Content/CardBox1"));
        EXPECT_TRUE(shown("Content/CardBox2"));
        EXPECT_TRUE(shown("Content/ExitButton"));
        EXPECT_FALSE(shown("Content/ContinueButton"));
        EXPECT_FALSE(shown("Content/RewardBox"));
        // Closed at the end of each pass, so the second battle starts without the first result
        // window lying over it.
        window->Close();
        Frames(3);
    }
}

TEST_F(PvpSettleTest, AWinnerWithPlaysLeftGetsMedalsDiamondsAndCoins) {
    StartBattle(kPvpLevel, false);
    auto rival = Info("rival", false, -12);
    // The card goes to the rival, because the check below is about the picture of an opponent's
    // card.
    AddCell(*rival, Common::ResourceType_Tower, 0, 1001);
    auto* window = Open({rival, Info("me", true, 15)}, 1);
    ASSERT_NE(window, nullptr);
    // The opponent's card is the unit's drawn picture in the other camp's colours, not a blank.
    TarvaneResourceItem* card = window->PlayerOther()->TowerList()[0]->Item();
    ASSERT_NE(card, nullptr);
    // The opponent's cards use the icon name with "_r" added, whereas an own card keeps the bare
    // id, as "1003" does in the PVE result.
    EXPECT_EQ(card->IconName(), "1001_r");
    const auto* picture =
        card->transform().Find("content")->gameObject().GetComponent<platform::engine::Image>();
    ASSERT_TRUE(picture && picture->GetSprite());
    // A sprite can exist without any image data behind it, so the data is checked as well as the
    // sprite.
    EXPECT_NE(picture->GetSprite()->Png(), nullptr) << "the opponent's card is a plain square";
    EXPECT_EQ(TextOf(window->PlayerSelf()->NameText()), "N-me");
    EXPECT_EQ(TextOf(window->PlayerOther()->NameText()), "N-rival");
    EXPECT_EQ(TextOf(window->MedalItem()->CountText()), "+15");
    ASSERT_TRUE(window->DiamondItem()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(window->DiamondItem()->CountText()), "+5");
    EXPECT_EQ(TextOf(window->BpCoinItem()->CountText()), "+10");
    // The diamonds on screen and the record have to agree: "+5" in the window, id 2 with count 5
    // in the log.
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].id, 2);
    EXPECT_EQ(changes()[0].count, 5);
    EXPECT_EQ(changes()[0].reason, ITEM_CHANGE_REASON_PVP);
}

TEST_F(PvpSettleTest, OnWideScreensThePanelsShrinkAndTheContinueButtonDrops) {
    StartBattle(kPvpLevel, false);
    auto* window = Open({Info("me", true, 15)}, 0);
    ASSERT_NE(window, nullptr);
    auto* button = dynamic_cast<platform::engine::RectTransform*>(&window->ContinueButton()->transform());
    // The position and scale are noted before any change and serve as the base for every later
    // comparison.
    const float y = button->AnchoredPosition().y;
    const float scale = window->PlayerSelf()->transform().LocalScale().x;
    // A ratio of 1.333 counts as wide: both player panels go to 0.8 of their scale and the button
    // moves down by 32.
    window->AdaptScreen(1000.0f, 1333.0f);
    EXPECT_FLOAT_EQ(window->PlayerSelf()->transform().LocalScale().x, scale * 0.8f);
    EXPECT_FLOAT_EQ(window->PlayerOther()->transform().LocalScale().x, scale * 0.8f);
    EXPECT_FLOAT_EQ(button->AnchoredPosition().y, y - 32.0f);
    // Back on a tall screen, ratio 1.8, the first values have to return exactly. This fails if the
    // window adjusts its current layout instead of starting from the original one.
    window->AdaptScreen(1000.0f, 1800.0f);
    EXPECT_FLOAT_EQ(window->PlayerSelf()->transform().LocalScale().x, scale);
    EXPECT_FLOAT_EQ(button->AnchoredPosition().y, y);
}

TEST_F(SettleAndDebugWindowsTest, TheUnitControllerKeepsSixLocationsAndAppliesItsChoice) {
    StartBattle(kPveLevel);
    auto* controller = UI().OpenWindow<BattleMainUnitControllerUI>(BattleMainUnitControllerUI::WindowPath);
    ASSERT_NE(controller, nullptr);
    // The window gets its driver and its config tables here, so the type list and the dropdowns
    // are read after this call.
    controller->Bind(Driver(), Context().ConfigManager.get());
    ASSERT_EQ(controller->UnitTypes().size(), 4u);
    EXPECT_EQ(controller->UnitTypes()[0].UnitTypeName, "防御塔卡牌");
    EXPECT_FALSE(controller->UnitTypes()[0].UnitConfigList.empty());
    EXPECT_EQ(controller->CampDropdown()->Options(), (std::vector<std::string>{"Camp1", "Camp2"}));
    // Each change of type refills the location list. Switching back and forth three times would
    // show entries piling up, since the count has to stay at six.
    for (int i = 0; i < 3; ++i) {
        controller->TypeDropdown()->SetValue(1);
        controller->TypeDropdown()->SetValue(0);
    }
    EXPECT_EQ(controller->LocationDropdown()->Options().size(), 6u);
    controller->CampDropdown()->SetValue(1);
    // Type index 2 is the soldier, which takes no fixed location: the dropdown disappears and the
    // queued operation carries location 0.
    controller->TypeDropdown()->SetValue(2);
    EXPECT_FALSE(controller->LocationDropdown()->gameObject().IsActiveSelf());
    controller->UnitIdDropdown()->SetValue(1);
    // An empty text and one that is not a number are both accepted, and each level falls back to 1
    // in the operation.
    controller->UpgradeLevelText()->SetText("");
    controller->MergeLevelText()->SetText("abc");
    controller->Apply();
    // No frame runs between Apply and this check, so the operation is still waiting in the queue,
    // and the newest one is at the back.
    ASSERT_FALSE(Driver()->CachedOperations().empty());
    const auto& op = *Driver()->CachedOperations().back().Operation;
    EXPECT_EQ(op.Type, Protocol::OperationType_DebugAddUnit);
    EXPECT_EQ(op.UnitCamp, Common::BattleCamp_Camp_2);
    EXPECT_EQ(op.UnitType, Battle::Soldier);
    // The dropdown's value is an index into the unit list of the chosen type, so value 1 under
    // type 2 means the second soldier's id.
    EXPECT_EQ(op.UnitId, controller->UnitTypes()[2].UnitConfigList[1]->ID);
    EXPECT_EQ(op.FixedLocationId, 0);
    EXPECT_EQ(op.UpgradeLevel, 1);
    EXPECT_EQ(op.MergeLevel, 1);
}

TEST_F(SettleAndDebugWindowsTest, TheStatisticsAndUnitInformationWindowsWriteTheirTexts) {
    StartBattle(kPveLevel);
    auto& battle = *Context().Battle;
    // Fresh statistics replace the battle's own, so the text holds exactly the one camp and the
    // one unit added below.
    battle.Statistics = std::make_shared<Battle::BattleStatistics>();
    auto camp = std::make_shared<Battle::BattleStatisticsCamp>();
    camp->BattleCamp = Common::BattleCamp_Camp_1;
    auto unit = std::make_shared<Battle::BattleStatisticsUnit>();
    unit->UnitId = 101;
    // Values are stored as raw fixed-point numbers. The window has to turn them back, so 10 reads
    // as "10" and not as its raw form.
    unit->HurtValue = platform::fix64::Fix64(10).Raw();
    camp->UnitDict.Set(101, unit);
    battle.Statistics->CampDict.Set(1, camp);
    auto* statistics = UI().OpenWindow<BattleMainUnitStatisticsUI>(BattleMainUnitStatisticsUI::WindowPath);
    ASSERT_NE(statistics, nullptr);
    statistics->Init(Context().Battle, Context().ConfigManager.get());
    // The name is read from the unit table, so the expected text follows the table's content. The
    // healing was never set and has to appear as 0.
    const auto name = Context().ConfigManager->Config<TarvaneBattleUnitConfig>(101)->Name;
    EXPECT_EQ(TextOf(statistics->ContentText()), "\n阵营: Camp1\n[" + name + "] 伤害量:[10] 治疗量:[0]\n");

    // A unit with nothing but a current hit point value. The window has to cope with the rest
    // being unset: the maximum reads 0 and the speed 0.00.
    auto any = std::make_shared<Battle::BattleUnit>();
    any->Property = std::make_shared<Battle::BattleUnitProperty>();
    any->Property->Hp = std::make_shared<Battle::BattleRangeProperty>();
    any->Property->Hp->Value = platform::fix64::Fix64(5).Raw();
    auto* info = UI().OpenWindow<BattleUnitInfoUI>(BattleUnitInfoUI::WindowPath);
    ASSERT_NE(info, nullptr);
    info->Init("Unit_501", any);
    // Just the beginning of the text is compared, so lines after the movement speed may change
    // without breaking this test.
    EXPECT_EQ(TextOf(info->ContentText()).rfind("节点名称: Unit_501\n血量: 5 / 0\n移动速度: 0.00", 0), 0u);
}

}  // namespace
}  // namespace tarvane_windows_test
