/*
 * Tests three pieces of reward arithmetic without opening a window: the ticker that moves a card's
 * progress bar across levels, the height of the medal road bar, and the rounding of the gift pack
 * tag. The ticker is stepped by hand with small time slices until it reports that it has finished.
 * The other two are static functions checked against tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "lobby/giftpack/RizeMainGiftPackInShopUI.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/rewards/RizeMainCommonRewardCardUI.h"

namespace tarvane_rewards_logic_test {
namespace {

using namespace DIDadezazev;
using Ticker = RizeMainCommonRewardCardUI::UpgradeTicker;

// ---- the ticker alone ----

TEST(RewardCardTickerTest, ThreeBarsStartAtTheOldFractionAndStopAtTheRemainderWithinFourSeconds) {
    // Level 1 holding 1 of 2, a reward of 8: level 3 with 3 of 8 left.
    Ticker ticker({{1, 2}, {2, 4}, {3, 8}}, 1, 3, 4.0f / 3.0f, false, 5);
    // A full bar takes 4/3 seconds. The first one starts at 1 of 2, so half of it remains and it
    // gets half the time.
    EXPECT_FLOAT_EQ(ticker.CurrentLevelEscapeTime(), 4.0f / 3.0f * 0.5f);
    Ticker::Frame frame;
    ASSERT_TRUE(ticker.Tick(0.01f, frame));
    EXPECT_EQ(frame.Level, 1);
    EXPECT_EQ(frame.Stage, 1);
    EXPECT_FLOAT_EQ(frame.InitProgress, 0.5f);
    std::vector<std::int32_t> levels;
    float elapsed = 0.01f;
    Ticker::Frame last = frame;
    while (ticker.Tick(0.016f, frame)) {
        elapsed += 0.016f;
        // Stores a level only when it differs from the last one stored, so a skipped level or a
        // step backwards would show up in the list.
        if (levels.empty() || levels.back() != frame.Level) levels.push_back(frame.Level);
        // The loop ends on a Tick that returns false, so the last frame of a successful step is
        // kept apart for the checks below.
        last = frame;
        // Also ends the test if the ticker never finishes.
        ASSERT_LT(elapsed, 4.1f);
    }
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(last.Level, 3);
    EXPECT_EQ(last.Stage, 3);
    EXPECT_EQ(last.Need, 8);
    // The added count ends at the whole reward: 1 card fills level 1, 4 fill level 2 and 3 go into
    // level 3, which makes 8.
    EXPECT_EQ(last.AddCount, 8);
    EXPECT_FALSE(last.AtMax);
}

TEST(RewardCardTickerTest, AnEmptyListReportsTheMaxPictureEveryStepOnlyWhenMaxIsReached) {
    Ticker at_max({}, 0, 0, 0.0f, true, 5);
    Ticker::Frame frame;
    // Tick keeps returning true in this state, so a loop that waits for false would not end; a
    // caller needs its own stop.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(at_max.Tick(0.016f, frame));
        EXPECT_TRUE(frame.AtMax);
        EXPECT_EQ(frame.Level, 5);
    }
    // The same empty list without the max flag has nothing to show, and the first Tick already
    // returns false.
    Ticker gap({}, 0, 0, 0.0f, false, 5);
    EXPECT_FALSE(gap.Tick(0.016f, frame));
}

TEST(RewardCardTickerTest, AZeroNeedCountsAsAFullBarInsteadOfDividingByZero) {
    // Zero cards out of zero needed would be 0/0 in floating point, which is NaN and would spread
    // into the bar's width.
    Ticker ticker({{1, 0}}, 0, 0, 4.0f, false, 5);
    Ticker::Frame frame;
    ASSERT_TRUE(ticker.Tick(0.016f, frame));
    EXPECT_FALSE(std::isnan(frame.InitProgress));
    EXPECT_FALSE(std::isnan(frame.AddProgress));
}

// ---- the bar rule alone ----

struct HeightCase {
    const char* name;
    std::int32_t count;
    float height;
};

class MedalRoadHeightTest : public ::testing::TestWithParam<HeightCase> {};

// Highest first: 300 at y -100, 100 at y -500, 0 at y -900 (total 800).
TEST_P(MedalRoadHeightTest, TheBarInterpolatesBetweenTheReachedEntryAndTheOneAbove) {
    const std::vector<std::pair<std::int32_t, float>> road = {{300, -100.0f}, {100, -500.0f}, {0, -900.0f}};
    EXPECT_FLOAT_EQ(RizeMainMapMainUI::RoadHeight(road, GetParam().count), GetParam().height);
}

// Heights are measured up from the lowest entry. A count of 50 lies halfway from 0 to 100, so it
// gets half of the 400 between y -900 and y -500. A count of 200 is halfway from 100 to 300, which
// gives 400 plus half of the next 400. Counts outside the road are clamped to 0 and to 800.
INSTANTIATE_TEST_SUITE_P(Cases, MedalRoadHeightTest,
                         ::testing::Values(HeightCase{"BelowTheLowestEntryIsEmpty", -5, 0.0f},
                                           HeightCase{"AtTheLowestEntry", 0, 0.0f},
                                           HeightCase{"HalfWayToTheSecond", 50, 200.0f},
                                           HeightCase{"AtTheSecond", 100, 400.0f},
                                           HeightCase{"BetweenSecondAndTop", 200, 600.0f},
                                           HeightCase{"EverythingReachedIsFull", 900, 800.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MedalRoadGuardTest, ARoadWithoutEntriesHasAnEmptyBar) {
    EXPECT_FLOAT_EQ(RizeMainMapMainUI::RoadHeight({}, 120), 0.0f);
}

struct TagCase {
    float discount;
    const char* text;
};

class GiftPackTagTest : public ::testing::TestWithParam<TagCase> {};

// Both 0.125 and 0.145 make exact halves in single precision and go to the even neighbour.
TEST_P(GiftPackTagTest, TheBonusTagRoundsThePercentHalvesToEven) {
    EXPECT_EQ(RizeMainGiftPackInShopUI::SaleTagText(GetParam().discount), GetParam().text);
}

// 0.375 is 37.5 percent, where the even neighbour lies above, so it goes up to 38 while 12.5 goes
// down to 12.
INSTANTIATE_TEST_SUITE_P(Table, GiftPackTagTest,
                         ::testing::Values(TagCase{0.125f, "+12%"}, TagCase{0.145f, "+14%"},
                                           TagCase{0.5f, "+50%"}, TagCase{0.4f, "+40%"},
                                           TagCase{0.3f, "+30%"}, TagCase{0.375f, "+38%"},
                                           TagCase{0.01f, "+1%"}));

}  // namespace
}  // namespace tarvane_rewards_logic_test
