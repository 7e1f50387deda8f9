#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "battle/tick/BattleExtensionFrame.h"
#include "tests/tools/battle-harness/BattleHarnessSupport.h"
#include "tools/battle-harness/harness/BattleFixture.h"
#include "tools/battle-harness/harness/SeededAI.h"

// The measuring robot repeats itself from its seed and keeps the battle robot's limits.
namespace DIDadezazev::BattleHarness {
namespace {

using test_support::ShippedWorld;

struct Played {
    std::string Operations;
    std::int32_t FirstOperationFrame = -1;
    std::int32_t Decisions = 0;
};

// A PVP battle of level 1 with seeded robots of control_level on both sides, run to its end.
Played play(std::int32_t control_level, std::int32_t robot_seed) {
    std::string error;
    const auto context = ShippedWorld().Create(1, 99, error);
    EXPECT_NE(context, nullptr) << error;
    if (!context) return {};
    std::shared_ptr<SeededAI> first;
    for (const auto& player : context->Battle->PlayerList) {
        auto robot = std::make_shared<SeededAI>(control_level, robot_seed + player->InfoData->BattlePlayerId);
        if (!first) first = robot;
        context->AIDict[player->InfoData->BattlePlayerId] = robot;
    }
    while (context->Battle->Status == Battle::BattleStatus_Playing && context->GameRecord->FrameCount < 20000)
        Battle::BattleExtension::TickDrive(*context, ShippedWorld().FrameSeconds());
    BattleFixture fixture;
    fixture.Operations = BattleFixture::OperationsOf(*context->GameRecord);
    Played played{fixture.ToText(), -1, first->Decisions()};
    if (!fixture.Operations.empty()) played.FirstOperationFrame = fixture.Operations.front().FrameId;
    return played;
}

TEST(SeededAITest, TheSameSeedPlaysTheSameBattleAndAnotherSeedAnother) {
    const Played first = play(4, 5);
    EXPECT_FALSE(first.Operations.empty());
    EXPECT_EQ(play(4, 5).Operations, first.Operations);
    EXPECT_NE(play(4, 6).Operations, first.Operations);
}

struct LevelCase {
    std::int32_t control_level;
    bool limited;
    friend void PrintTo(const LevelCase& value, std::ostream* out) {
        *out << "level " << value.control_level;
    }
};

class SeededAILevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(SeededAILevelTest, DecidesNoEarlierThanItsDelayAndWithinItsLimit) {
    const auto [level, limited] = GetParam();
    const Played played = play(level, 11);
    // The preparation delay and the first interval both run before the first decision: at least
    // twice the range's lower end, in 50 ms frames.
    const std::int32_t earliest_frame = 2 * (4500 - 1000 * level) / 50;
    EXPECT_GE(played.FirstOperationFrame, earliest_frame - 2);
    if (limited)
        EXPECT_EQ(played.Decisions, 6);
    else
        EXPECT_GT(played.Decisions, 6);
}

INSTANTIATE_TEST_SUITE_P(Levels, SeededAILevelTest,
                         testing::Values(LevelCase{1, true}, LevelCase{2, false}, LevelCase{4, false}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "Level" + std::to_string(info.param.control_level);
                         });

}  // namespace
}  // namespace DIDadezazev::BattleHarness
