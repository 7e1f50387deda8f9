#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/config/records/TarvaneRobotConfig.h"
#include "tests/tools/battle-harness/BattleHarnessSupport.h"
#include "tools/battle-harness/harness/RobotMatchup.h"

// A new player's first PVP battles against the robot a matching pool brings in, measured.
namespace DIDadezazev::BattleHarness {
namespace {

using test_support::ShippedWorld;

MatchupReport run(const MatchupOptions& options) {
    MatchupReport report;
    std::string error;
    EXPECT_TRUE(RobotMatchup(ShippedWorld()).TryRun(options, report, error)) << error;
    return report;
}

TEST(RobotMatchupTest, EqualOptionsGiveEqualReports) {
    MatchupOptions options;
    options.Battles = 12;
    options.FirstSeed = 40;
    const MatchupReport first = run(options);
    const MatchupReport second = run(options);
    EXPECT_EQ(first.Battles, 12);
    EXPECT_EQ(first.PlayerWins + first.RobotWins + first.Undecided, 12);
    EXPECT_EQ(second.ToText(), first.ToText());
    EXPECT_EQ(second.Frames, first.Frames);
}

TEST(RobotMatchupTest, BothSidesPlayAtTheRobotRowsLevelUnlessOneIsGiven) {
    const auto row = ShippedWorld().Config()->SingleConfig<TarvaneRobotConfig>();
    ASSERT_NE(row, nullptr);
    MatchupOptions options;
    options.Battles = 1;
    options.RobotLevel = static_cast<Robot::RobotLevel>(row->Level);
    const MatchupReport own = run(options);
    EXPECT_EQ(own.PlayerControlLevel, row->BrainLevel + 1);
    EXPECT_EQ(own.RobotControlLevel, row->BrainLevel + 1);
    options.PlayerControlLevel = 3;
    options.RobotControlLevel = 4;
    const MatchupReport given = run(options);
    EXPECT_EQ(given.PlayerControlLevel, 3);
    EXPECT_EQ(given.RobotControlLevel, 4);
}

TEST(RobotMatchupTest, ARobotLevelWithoutARowIsRefusedByName) {
    MatchupOptions options;
    options.RobotLevel = static_cast<Robot::RobotLevel>(9);
    MatchupReport report;
    std::string error;
    EXPECT_FALSE(RobotMatchup(ShippedWorld()).TryRun(options, report, error));
    EXPECT_NE(error.find("no row of level 9"), std::string::npos) << error;
}

// A control level no robot plays at is refused before any battle: the robot's timings are worked
// out from it and would overflow at the extremes.
TEST(RobotMatchupTest, AControlLevelNoRobotPlaysAtIsRefused) {
    for (const std::int32_t level : {-1, 5, 2'147'483'647}) {
        SCOPED_TRACE(level);
        MatchupOptions options;
        options.Battles = 1;
        options.PlayerControlLevel = level;
        MatchupReport report;
        std::string error;
        EXPECT_FALSE(RobotMatchup(ShippedWorld()).TryRun(options, report, error));
        EXPECT_NE(error.find("control level"), std::string::npos) << error;
    }
}

TEST(RobotMatchupTest, TheRobotsCardDrawsFollowTheSeed) {
    const RobotMatchup matchup(ShippedWorld());
    std::int32_t level = 0;
    std::string error;
    const auto cards = [&](std::int32_t seed) {
        const auto robot = matchup.RobotAccount(Robot::RobotLevel_Hard, seed, level, error);
        EXPECT_NE(robot, nullptr) << error;
        std::string text;
        if (robot)
            for (const auto& [id, resource] : robot->ResourceDict)
                text += std::to_string(id) + ":" + std::to_string(resource->Level) + " ";
        return text;
    };
    EXPECT_EQ(cards(3), cards(3));
    bool differs = false;
    for (std::int32_t seed = 4; seed < 12 && !differs; ++seed)
        differs = cards(seed) != cards(3);
    EXPECT_TRUE(differs) << "the Hard robot draws from more cards than it takes";
}

// The shipped tables keep a new player's first PVP battles friendly: the Simple robot plays no card
// above the levels a new player starts with, and the new player's side, played as well as the
// robot, wins about half of them, at the robot's own level as on a battle server and at the level
// with which the in-process host plays every opponent.
TEST(FirstPvpTest, TheSimpleRobotHoldsNoCardAboveANewPlayersLevels) {
    const RobotMatchup matchup(ShippedWorld());
    const auto player = matchup.NewPlayer();
    std::int32_t top_level = 0;
    for (const auto& [id, resource] : player->ResourceDict)
        if (resource->Unlock) top_level = std::max(top_level, resource->Level);
    ASSERT_GT(top_level, 0);
    for (std::int32_t seed = 1; seed <= 20; ++seed) {
        std::int32_t level = 0;
        std::string error;
        const auto robot = matchup.RobotAccount(Robot::RobotLevel_Simple, seed, level, error);
        ASSERT_NE(robot, nullptr) << error;
        for (const auto& [id, resource] : robot->ResourceDict) {
            if (!resource->Unlock) continue;
            EXPECT_LE(resource->Level, top_level) << "card " << id << ", seed " << seed;
        }
    }
}

class FirstPvpRateTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(FirstPvpRateTest, TheNewPlayersSideWinsAboutHalf) {
    MatchupOptions options;
    options.Battles = 200;
    options.PlayerControlLevel = GetParam();
    options.RobotControlLevel = GetParam();
    const MatchupReport report = run(options);
    EXPECT_GE(report.PlayerWinRate(), 0.4) << report.ToText();
    EXPECT_LE(report.PlayerWinRate(), 0.6) << report.ToText();
}

// 0: the robot row's own level; 4: the in-process host's.
INSTANTIATE_TEST_SUITE_P(ControlLevels, FirstPvpRateTest, testing::Values(0, 4),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                             return info.param == 0 ? std::string("RobotRowLevel")
                                                    : "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace DIDadezazev::BattleHarness
