#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "lobby/shop/ChestPreview.h"
#include "tests/support/BattleConfigTables.h"

namespace DIDadezazev {
namespace {

using Entries = std::vector<IntV3>;

std::shared_ptr<TarvaneTreasureChestConfig> chest(int id, int random_type, std::vector<IntV4> rewards) {
    auto row = std::make_shared<TarvaneTreasureChestConfig>();
    row->ID = id;
    row->RandomType = random_type;
    row->RewardList = std::move(rewards);
    return row;
}

std::string text(const Entries& entries) {
    std::string out;
    for (const auto& e : entries)
        out += "{" + std::to_string(e.V1) + "," + std::to_string(e.V2) + "," + std::to_string(e.V3) + "}";
    return out;
}

struct Case {
    std::string name;
    int random_type;
    std::vector<IntV4> rewards;
    Entries certain;
    Entries random;
};

class ChestPreviewTest : public ::testing::TestWithParam<Case> {};

// Chest 900 is a nested chest of both kinds' tests: a certain 10 coins and a possible card.
TEST_P(ChestPreviewTest, SplitsCertainAndRandomEntries) {
    const Case& c = GetParam();
    Battle::BattleConfigTables tables;
    tables.Add(chest(900, 1, {{1, 10, 10000, 0}, {1001, 2, 5000, 0}}));
    const auto top = chest(1, c.random_type, c.rewards);
    tables.Add(top);
    Entries certain;
    Entries random;
    ChestPreview::Preview(*top, 1, tables, certain, random);
    EXPECT_EQ(text(certain), text(c.certain));
    EXPECT_EQ(text(random), text(c.random));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChestPreviewTest,
    ::testing::Values(
        // A weight chest lists every entry as possible, the same id twice as two cells.
        Case{"WeightKeepsDuplicates",
             0,
             {{1001, 1, 50, 0}, {1001, 2, 50, 0}},
             {},
             {{1001, 1, 0}, {1001, 2, 0}}},
        // A factor chest merges the same id.
        Case{"FactorMergesDuplicates", 1, {{1001, 1, 5000, 0}, {1001, 2, 5000, 0}}, {}, {{1001, 3, 0}}},
        // Chance 10000: a currency below id 10000 is certain, an id from 10000 on a certain card.
        Case{"FactorCertainSplitsAtId10000",
             1,
             {{3, 7, 10000, 0}, {10000, 1, 10000, 0}, {2, 5, 9999, 0}},
             {{3, 7, 0}},
             {{10000, 1, 1}, {2, 5, 0}}},
        // A nested chest with count 3 shows its contents tripled, in both kinds.
        Case{"WeightNestedTriples", 0, {{900, 3, 50, 1}}, {{1, 30, 0}}, {{1001, 6, 0}}},
        Case{"FactorNestedTriplesAndMerges",
             1,
             {{1, 5, 10000, 0}, {900, 3, 10000, 1}},
             {{1, 35, 0}},
             {{1001, 6, 0}}},
        Case{
            "AllPossibleHasNoCertainGroup", 1, {{1, 5, 100, 0}, {2, 5, 200, 0}}, {}, {{1, 5, 0}, {2, 5, 0}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(ChestPreviewDepth, ACycleStopsAtTenLevelsLikeTheServer) {
    Battle::BattleConfigTables tables;
    // Chest 5 holds one coin for certain and itself twice over: only the server's ten levels open.
    const auto looping = chest(5, 1, {{1, 1, 10000, 0}, {5, 1, 10000, 1}});
    tables.Add(looping);
    Entries certain;
    Entries random;
    ChestPreview::Preview(*looping, 1, tables, certain, random);
    EXPECT_EQ(text(certain), text({{1, ChestPreview::MaxNestingDepth, 0}}));
    EXPECT_TRUE(random.empty());
}

TEST(ChestPreviewDepth, AMissingNestedChestIsSkipped) {
    Battle::BattleConfigTables tables;
    const auto top = chest(6, 0, {{777, 1, 10, 1}, {1001, 1, 10, 0}});
    tables.Add(top);
    Entries certain;
    Entries random;
    ChestPreview::Preview(*top, 2, tables, certain, random);
    EXPECT_TRUE(certain.empty());
    EXPECT_EQ(text(random), text({{1001, 2, 0}}));
}

}  // namespace
}  // namespace DIDadezazev
