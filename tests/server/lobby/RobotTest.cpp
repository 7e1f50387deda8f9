/*
 * Initialises a robot for each of three parameter sets and checks the player it becomes: medals,
 * win and loss history, unlocked cards and controller level. Each run builds its own lobby with
 * ten ordinary cards and two epic ones, told apart by id from 401 up. A counting seed source is
 * installed first and removed last, so the checks are ranges but the seeds repeat.
 */
#include <gtest/gtest.h>

#include "framework/config/records/TarvaneRobotConfig.h"
#include "progression/ServerEnvironment.h"
#include "server/lobby/ServerExtension.h"
#include "tests/server/lobby/LobbyTestSupport.h"

namespace tarvane_test_support {
namespace {

// The first three fields are inputs to the robot's row; the last two are the unlocked card counts
// expected from them.
struct RobotCase {
    std::int32_t level;
    std::int32_t card_level;
    std::int32_t brain_level;
    std::size_t ordinary_cards;
    std::size_t epic_cards;
};

class RobotTest : public ::testing::TestWithParam<RobotCase> {};

TEST_P(RobotTest, ARobotGetsMedalsAHistoryCardsAndItsControllerLevel) {
    std::int32_t seed = 10;
    // The lambda refers to the local seed, so it must be uninstalled before the body ends. The
    // checks below use EXPECT because a failed ASSERT would return before that last line.
    ServerEnvironment::SetSeedSource([&seed] { return ++seed; });
    TestLobby lobby;
    for (std::int32_t id = 301; id <= 310; ++id)
        lobby.fixture.Card(id, id % 2 == 0 ? Producer : Tower, {1, 1, 1}, 2);
    for (std::int32_t id : {401, 402}) {
        auto& card = lobby.fixture.Card(id, Tower, {1, 1, 1}, 1);
        card.CardRare = Common::RareType_Epic;
    }
    TarvaneRobotConfig row;
    row.Level = GetParam().level;
    row.CardLevel = GetParam().card_level;
    row.BrainLevel = GetParam().brain_level;
    row.RandomMedal = std::make_shared<RandomValue>();
    row.RandomMedal->Min = platform::fix64::Fix64(100);
    row.RandomMedal->Max = platform::fix64::Fix64(200);
    auto robot = lobby.AddClient("robot-guid");
    ServerExtension::InitRobot(*robot, row, *lobby.config);
    const auto& data = *robot->Data();
    const auto& battle_data = *data.PlayerData->BattleData;
    EXPECT_EQ(data.ControllerLevel, GetParam().brain_level + 1);
    EXPECT_GE(battle_data.MedalCount, 100);
    EXPECT_LT(battle_data.MedalCount, 200);
    EXPECT_EQ(battle_data.PvpWinnerTimes + battle_data.PvpLoserTimes, 100);
    // The window is 16 wins wide and moves with the level: level 0 allows 26 to 41 wins, level 3
    // allows 74 to 89.
    EXPECT_GE(battle_data.PvpWinnerTimes, 16 * GetParam().level + 26);
    EXPECT_LT(battle_data.PvpWinnerTimes, 16 * GetParam().level + 42);
    std::size_t ordinary = 0;
    std::size_t epic = 0;
    for (const auto& [id, resource] : data.PlayerData->ResourceDict) {
        if (!resource->Unlock) continue;
        (id >= 401 ? epic : ordinary) += 1;
        // These repeat the base levels passed to Card above: 1 for epic cards, 2 for the others.
        const std::int32_t base = id >= 401 ? 1 : 2;
        EXPECT_GE(resource->Level, base) << "at least the base level";
        EXPECT_LE(resource->Level, 4) << "never above the maximum level";
    }
    EXPECT_EQ(ordinary, GetParam().ordinary_cards);
    EXPECT_EQ(epic, GetParam().epic_cards);
    ServerEnvironment::SetSeedSource({});
}

// Card level 0 or 4: three ordinary cards; level 3 asks for two epic cards and the table has two.
INSTANTIATE_TEST_SUITE_P(CardSets, RobotTest,
                         ::testing::Values(RobotCase{0, 0, 0, 3, 0}, RobotCase{1, 4, 2, 3, 0},
                                           RobotCase{3, 3, 3, 8, 2}));

}  // namespace
}  // namespace tarvane_test_support
