/*
 * Checks how cards reach the cells of the prepare groups and how spare copies turn into levels.
 * The fixture writes the config rows, then runs the repair so that its player starts with two
 * groups of empty unlocked cells. Most tests grant a card through ApplyReward, which unlocks it
 * and runs placement in every group, and then compare the card ids cell by cell. Others change
 * cells or entries by hand to set up a state that grants alone would not give, and call one rule
 * directly.
 */
#include <gtest/gtest.h>

#include "tests/progression/ProgressionTestSupport.h"

namespace {

using namespace tarvane_test_support;
namespace CommonExtension = Progression::CommonExtension;

constexpr std::int32_t A = 1001;
constexpr std::int32_t B = 1002;
constexpr std::int32_t C = 1003;
constexpr std::int32_t Den = 2001;
constexpr std::int32_t DebugTower = 1099;

class PrepareTest : public testing::Test {
protected:
    // The repair has to come last: it reads the group count and the initial cells per type from
    // the rows added above it. A is the one card with upgrade costs, so it can reach level 4,
    // while the others stay at level 1.
    PrepareTest() {
        t.Game(2);
        t.ResourceType(Tower, 2);
        t.ResourceType(Producer, 1);
        t.ResourceType(Common::ResourceType::ResourceType_Base, 0);
        t.Card(A, Tower, {2, 4, 8});
        t.Card(B, Tower);
        t.Card(C, Tower);
        t.Card(Den, Producer);
        t.Card(DebugTower, Tower, {}, 1, Common::OpenLevel::OpenLevel_Debug);
        CommonExtension::CheckRepairPrepare(player, t.tables);
    }

    // Runs the full reward path, so besides adding the card it also fills free cells with cards
    // that were waiting.
    void Grant(std::int32_t id, std::int32_t count = 1) {
        RewardList rewards = Rewards({{id, count}});
        CommonExtension::ApplyReward(player, rewards, t.tables);
    }

    // Group, type and cell must exist, because each lookup is dereferenced unchecked. The shared
    // pointer leads to the player's own record, so tests also write through it.
    std::shared_ptr<Common::PrepareCellData> Cell(std::int32_t group, std::int32_t type, std::int32_t cell) {
        const auto group_record = *player.PrepareGroupDict.Find(group);
        const auto data = *group_record->PrepareDict.Find(type);
        return *data->CellDict.Find(cell);
    }

    Tables t;
    PlayerData player;
};

TEST_F(PrepareTest, RepairUnlocksTheInitialCellsOfEveryGroup) {
    ASSERT_EQ(player.PrepareGroupDict.size(), 2u);
    for (std::int32_t group = 0; group < 2; ++group) {
        EXPECT_EQ(CellsOf(player, group, Tower), (std::vector<std::int32_t>{0, 0}));
        EXPECT_EQ(CellsOf(player, group, Producer), (std::vector<std::int32_t>{0}));
        EXPECT_TRUE(Cell(group, Tower, 1)->Unlock);
        // A type without initial cells gets no cell table.
        EXPECT_EQ(
            (*player.PrepareGroupDict.Find(group))->PrepareDict.Find(Common::ResourceType::ResourceType_Base),
            nullptr);
    }
}

TEST_F(PrepareTest, RepairIsIdempotentAndTakesUpRaisedCounts) {
    // Written straight into the cell, without unlocking B, to show that the repair keeps whatever
    // a cell holds.
    Cell(0, Tower, 0)->ReferenceId = B;
    CommonExtension::CheckRepairPrepare(player, t.tables);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{B, 0}));
    EXPECT_EQ(CellsOf(player, 1, Tower), (std::vector<std::int32_t>{0, 0}));

    // A row with an id already in the table takes the old one's place. The next repair must widen
    // the two existing groups to three cells and build the third group in full, all without moving
    // B.
    t.ResourceType(Tower, 3);
    t.Game(3);
    CommonExtension::CheckRepairPrepare(player, t.tables);
    for (std::int32_t group = 0; group < 3; ++group) {
        EXPECT_EQ(CellsOf(player, group, Tower).size(), 3u);
        EXPECT_TRUE(Cell(group, Tower, 2)->Unlock);
    }
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{B, 0, 0}));
}

TEST_F(PrepareTest, NewCardsFillFreeCellsInTableOrder) {
    Grant(A);
    Grant(B);
    for (std::int32_t group = 0; group < 2; ++group)
        EXPECT_EQ(CellsOf(player, group, Tower), (std::vector<std::int32_t>{A, B}));
    Grant(C);  // no free cell: it waits
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{A, B}));
    // A cell freed in one group takes the earliest card missing there.
    Cell(1, Tower, 0)->ReferenceId = 0;
    // The coin fits no cell; granting it just starts another placement run. In group 1 both A and
    // C are missing, and A wins because its row comes first.
    Grant(Coin);
    EXPECT_EQ(CellsOf(player, 1, Tower), (std::vector<std::int32_t>{A, B}));
    // A new cell takes the waiting card on the next run.
    t.ResourceType(Tower, 3);
    CommonExtension::CheckRepairPrepare(player, t.tables);
    Grant(Coin);
    for (std::int32_t group = 0; group < 2; ++group)
        EXPECT_EQ(CellsOf(player, group, Tower), (std::vector<std::int32_t>{A, B, C}));
}

TEST_F(PrepareTest, ACardAlreadyInAGroupIsPlacedOnlyWhereItIsMissing) {
    // Setting the flag directly unlocks A without a grant, so the explicit CheckAutoPrepare call
    // is the one that places it. Group 0 already holds A in cell 1 and keeps cell 0 empty.
    Entry(player, A)->Unlock = true;
    Cell(0, Tower, 1)->ReferenceId = A;
    CommonExtension::CheckAutoPrepare(player, t.tables, Common::OpenLevel::OpenLevel_All);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{0, A}));
    EXPECT_EQ(CellsOf(player, 1, Tower), (std::vector<std::int32_t>{A, 0}));
}

TEST_F(PrepareTest, LockedAndFilledCellsAreLeftAlone) {
    Cell(0, Tower, 0)->Unlock = false;
    // No row has the id 4242, yet the cell counts as taken: placement looks for empty cells and
    // does not clear unknown ids.
    Cell(1, Tower, 0)->ReferenceId = 4242;
    Grant(A);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{0, A}));
    EXPECT_EQ(CellsOf(player, 1, Tower), (std::vector<std::int32_t>{4242, A}));
}

// Placement after a grant passes over a card of the debug level. It enters a cell once placement
// is asked for with that level.
TEST_F(PrepareTest, CardsOfAnotherOpenLevelAreUnlockedButNotPlaced) {
    Grant(DebugTower);
    EXPECT_TRUE(Entry(player, DebugTower)->Unlock);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{0, 0}));
    CommonExtension::CheckRandomPrepare(player, t.tables, Common::OpenLevel::OpenLevel_Debug);
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{DebugTower, 0}));
}

TEST_F(PrepareTest, ProducersGoToProducerCells) {
    Grant(Den);
    Grant(A);
    EXPECT_EQ(CellsOf(player, 0, Producer), (std::vector<std::int32_t>{Den}));
    EXPECT_EQ(CellsOf(player, 0, Tower), (std::vector<std::int32_t>{A, 0}));
}

// Upgrades repeat within one call until the copies left no longer cover the next cost. With 7
// copies at level 1, paying 2 leaves 5, paying 4 leaves 1, and 8 is out of reach, so the card ends
// at level 3.
TEST_F(PrepareTest, AutoUpgradeSpendsCopiesWhileTheyPay) {
    struct Case {
        std::int32_t level;
        std::int32_t copies;
        bool upgraded;
        std::int32_t level_after;
        std::int32_t copies_after;
    };
    const Case cases[] = {
        {1, 7, true, 3, 1},                            // costs 2 then 4; 8 is not covered
        {1, 14, true, 4, 0},                           // 2 + 4 + 8: the maximum level
        {1, 1, false, 1, 1}, {4, 100, false, 4, 100},  // at MaxLevel
        {2, 4, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " copies " << c.copies);
        // A new player per case keeps levels and copies of one row out of the next.
        PlayerData one;
        const auto entry = Entry(one, A);
        entry->Unlock = true;
        entry->Level = c.level;
        entry->Count = c.copies;
        EXPECT_EQ(CommonExtension::CheckAutoUpgrade(one, t.tables), c.upgraded);
        EXPECT_EQ(entry->Level, c.level_after);
        EXPECT_EQ(entry->Count, c.copies_after);
    }
}

TEST_F(PrepareTest, AutoUpgradeSkipsLockedCardsAndCardsWithoutUpgradeRows) {
    const auto locked = Entry(player, A);
    locked->Level = 1;
    locked->Count = 50;
    // B has no costs, so its MaxLevel is 1 and its unit points at upgrade row 100201, which does
    // not exist. A could pay for every level with 50 copies, and only its lock holds it back.
    const auto no_rows = Entry(player, B);
    no_rows->Unlock = true;
    no_rows->Level = 1;
    no_rows->Count = 50;
    EXPECT_FALSE(CommonExtension::CheckAutoUpgrade(player, t.tables));
    EXPECT_EQ(locked->Level, 1);
    EXPECT_EQ(no_rows->Level, 1);
}

// The empty cell 4 goes in first, so the search has to match the card and not merely return the
// first cell. Of the two cells holding B, 2 is reported and not 7.
TEST_F(PrepareTest, FindReportsTheFirstCellHoldingTheCard) {
    Common::PrepareData data;
    for (const auto& [index, card] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 0}, {2, B}, {7, B}}) {
        auto cell = std::make_shared<Common::PrepareCellData>();
        cell->ReferenceId = card;
        data.CellDict.Set(index, cell);
    }
    std::int32_t cell_id = 0;
    EXPECT_TRUE(CommonExtension::Find(data, B, cell_id));
    EXPECT_EQ(cell_id, 2);
    EXPECT_FALSE(CommonExtension::Find(data, A, cell_id));
    // A failed search overwrites the earlier 2 with -1, so no old index is left behind.
    EXPECT_EQ(cell_id, -1);
}

}  // namespace
