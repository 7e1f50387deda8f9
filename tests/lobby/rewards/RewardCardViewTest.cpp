/*
 * Checks how a reward cell presents a reward and what it does to the player record it is given.
 * Refresh takes a reward, a clone of the player and an optional callback; it adds a card reward to
 * that clone at once, while the card view animates from the old state to the new one over the
 * following frames. The tests therefore read the clone right after Refresh, and the final texts
 * only after enough frames have run. The fixture's own player stays as the reference for the
 * unchanged state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lobby/rewards/RizeMainCommonRewardCardUI.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

constexpr std::int32_t kArcher = 1001;    // tower: needs 2/4/8/16 cards, max level 5
constexpr std::int32_t kBarracks = 2001;  // producer

// ---- the card view in a reward cell ----

class RewardCardViewTest : public RewardsGame {
protected:
    // Places the cell directly under the Common layer, with no window around it. A failed creation
    // is recorded but still returned as null.
    RizeMainCommonRewardCellUI* MakeCell() {
        auto* cell = Ui().CreateUI<RizeMainCommonRewardCellUI>(RizeMainCommonRewardCellUI::TemplatePath,
                                                               Ui().LayerRoot(UILayer::Common));
        EXPECT_NE(cell, nullptr);
        return cell;
    }
    // Runs the whole animation (at most 4 seconds) and a few frames more.
    void Animate() { Frames(270); }
    // Callers follow the returned pointer without a check, so the id must be present in the record
    // they pass.
    std::shared_ptr<Common::ResourceData> Entry(const PlayerDataPtr& data, std::int32_t id) {
        std::shared_ptr<Common::ResourceData> entry;
        data->ResourceDict.TryGetValue(id, entry);
        return entry;
    }
};

TEST_F(RewardCardViewTest, ACurrencyShowsItsCountAndHidesTheCardView) {
    auto* cell = MakeCell();
    cell->Refresh(Reward(1, 300), player->Clone(), nullptr);
    EXPECT_EQ(TextOf(cell->CountText()), "x300");
    EXPECT_TRUE(cell->CurrencyBox()->gameObject().IsActiveSelf());
    EXPECT_FALSE(cell->CardReward()->gameObject().IsActiveSelf());
}

// One row of the level-up table. The level, count and reward are the input; the first and final
// texts are the label before and after the animation; the entry values are what the cloned record
// must hold as soon as Refresh returns.
struct LevelUpCase {
    const char* name;
    std::int32_t level;
    std::int32_t count;
    std::int32_t reward;
    const char* first_level;
    const char* final_level;
    const char* final_progress;
    const char* final_plus;  // "" when the plus label is hidden
    std::int32_t entry_level;
    std::int32_t entry_count;
};

class RewardCardLevelUpTest : public RewardCardViewTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(RewardCardLevelUpTest, TheBarRunsFromBeforeTheRewardToAfterItAndAdvancesTheCopy) {
    const LevelUpCase& c = GetParam();
    SetCard(kArcher, c.level, c.count);
    auto origin = player->Clone();
    PlayerDataPtr received;
    auto* cell = MakeCell();
    // No frame runs between this call and the checks on the callback, so the callback must fire
    // inside Refresh and hand back the very same clone, not another copy.
    cell->Refresh(Reward(kArcher, c.reward), origin,
                  [&received](const PlayerDataPtr& data) { received = data; });
    auto* card = cell->RewardCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(cell->CardReward()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(card->LevelText()), c.first_level);
    ASSERT_EQ(received, origin);
    // The clone already holds the new level here, although the label still shows the old one.
    EXPECT_EQ(Entry(origin, kArcher)->Level, c.entry_level);
    EXPECT_EQ(Entry(origin, kArcher)->Count, c.entry_count);
    Animate();
    EXPECT_EQ(TextOf(card->LevelText()), c.final_level);
    EXPECT_EQ(TextOf(card->ProgressText()), c.final_progress);
    // A hidden label may still carry old text, so hidden is mapped to an empty string before
    // comparing.
    const bool plus_shown = card->PlusText()->gameObject().IsActiveSelf();
    EXPECT_EQ(plus_shown ? TextOf(card->PlusText()) : std::string(), c.final_plus);
    // The shared record is untouched.
    EXPECT_EQ(Entry(player, kArcher)->Level, c.level);
}

// The second case starts at level 1 with 1 card and gains 8, making 9. Level 1 costs 2 and leaves
// 7, level 2 costs 4 and leaves 3, so it ends at level 3 with 3/8. On reaching or starting at
// level 5 the count becomes 0: in the last case the 7 held and the 3 gained are both dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardCardLevelUpTest,
    ::testing::Values(LevelUpCase{"ExactlyFillsOneBar", 2, 0, 4, "Lv.2", "Lv.3", "0/8", "+4", 3, 0},
                      LevelUpCase{"TwoLevelsAndARemainder", 1, 1, 8, "Lv.1", "Lv.3", "3/8", "+8", 3, 3},
                      LevelUpCase{"BelowTheNextLevel", 3, 2, 3, "Lv.3", "Lv.3", "5/8", "+3", 3, 5},
                      LevelUpCase{"ReachesMaxLevel", 4, 0, 16, "Lv.4", "Lv.5", "MaxLevel", "", 5, 0},
                      LevelUpCase{"AlreadyAtMaxLevel", 5, 7, 3, "Lv.5", "Lv.5", "MaxLevel", "", 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardCardViewTest, ACardNotOwnedYetStartsAtItsBaseLevelWithTheNewFlag) {
    auto origin = player->Clone();
    auto* cell = MakeCell();
    // The player has no entry for this card before the call; Refresh creates one in the clone,
    // which is why its count can be read below.
    cell->Refresh(Reward(kArcher, 1), origin, nullptr);
    auto* card = cell->RewardCard();
    EXPECT_TRUE(card->NewFlag()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(card->LevelText()), "Lv.1");
    EXPECT_EQ(TextOf(card->NameText()), "Archer Tower");
    EXPECT_EQ(TextOf(card->RareText()), "Ordinarily");
    EXPECT_EQ(TextOf(card->TypeText()), "Tower");
    EXPECT_EQ(Entry(origin, kArcher)->Count, 1);
    // The card shows as the common card tile with the reward's count.
    ASSERT_NE(card->Item(), nullptr);
    EXPECT_EQ(TileLabel(&card->Item()->transform()), "x1");
    EXPECT_EQ(card->Item()->ResourceConfig()->ID, kArcher);
}

TEST_F(RewardCardViewTest, ATowerShowsItsAttackRowsAndAProducerAfterItOnlyItsHitPoints) {
    SetCard(kArcher, 1, 0);
    SetCard(kBarracks, 1, 0);
    auto* cell = MakeCell();
    cell->Refresh(Reward(kArcher, 2), player->Clone(), nullptr);
    // Collects the names of the active rows in list order. The list may also hold inactive rows,
    // so its size alone says nothing about what is visible.
    auto shown = [&] {
        std::vector<std::string> names;
        for (auto* row : cell->RewardCard()->PropertyCellList())
            if (row->gameObject().IsActiveSelf()) names.push_back(TextOf(row->NameText()));
        return names;
    };
    // The archer has no defence, so that row is left out.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Attack Power", "Attack Interval", "Attack Range"}));
    auto* attack = cell->RewardCard()->PropertyCellList()[0];
    EXPECT_EQ(TextOf(attack->ValueText()), "20");
    // The same cell is refreshed, so the rows used by the tower must be switched off for the
    // producer.
    cell->Refresh(Reward(kBarracks, 2), player->Clone(), nullptr);
    EXPECT_EQ(TextOf(cell->RewardCard()->TypeText()), "Hero");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Hp"}));
    // Going back to the tower must bring all three rows up again, not just the one the producer
    // left active.
    cell->Refresh(Reward(kArcher, 1), player->Clone(), nullptr);
    EXPECT_EQ(shown().size(), 3u);
}

}  // namespace
}  // namespace tarvane_rewards_test
