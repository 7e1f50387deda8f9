/*
 * Drives the battle robot against a small in-memory battle and checks what it buys and how many
 * decisions it counts. Each case calls build() first, which creates the battle, record, context
 * and robot player afresh, then ticks a robot by hand with a fixed-point time step. Purchases are
 * not read from the battle: the robot writes them as operations into the game record, and
 * recorded() collects them from there. The remaining cases cover the decision cap, a hand with
 * nothing to place, a PVP battle and control levels out of range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/ai/BattleAI.h"
#include "tests/battle/support/BattleFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;
using platform::fix64::Fix64;

class BattleAITest : public ::testing::Test {
protected:
    // Replaces all the shared state, so a test can call it once per loop pass and start again from
    // a full hand. A count of 0 still adds the group for camp 2, only with no locations in it.
    void build(Common::LevelType level_type, std::int32_t empty_towers, std::int32_t empty_producers) {
        battle = two_player_battle(level_type);
        record = game_record(1);
        // recorded() looks operations up under this same number, and no test changes it, so
        // everything a test's ticks record lands in one frame.
        record->FrameCount = 12;
        context = context_of(battle, record);
        auto towers =
            add_group(*battle->BattleMap, Common::BattleCamp_Camp_2, BattleFixedLocationType_Tower, {});
        for (std::int32_t id = 1; id <= empty_towers; ++id)
            towers->FixedLocationDict.Set(id, location(id));
        auto producers =
            add_group(*battle->BattleMap, Common::BattleCamp_Camp_2, BattleFixedLocationType_Producer, {});
        for (std::int32_t id = 1; id <= empty_producers; ++id)
            producers->FixedLocationDict.Set(id, location(id));
        robot_player = battle->PlayerList[1];
        robot_player->Energy = 100;
        robot_player->CardPool->TotalPrice = 10;
        // The order fixes the card indexes the tests expect: tower 0, producer 1, soldier 2.
        add_card(Common::ResourceType_Tower);
        add_card(Common::ResourceType_Producer);
        add_card(Common::ResourceType_Soldier);
    }

    void add_card(Common::ResourceType type) {
        auto current = std::make_shared<BattleCurrentCard>();
        current->Card = std::make_shared<BattleCard>();
        current->Card->ResourceType = type;
        robot_player->CurrentCardList.Add(current);
    }

    // The operations the robot recorded for the current frame.
    std::vector<std::shared_ptr<Protocol::Operation>> recorded() const {
        std::vector<std::shared_ptr<Protocol::Operation>> operations;
        std::shared_ptr<Protocol::FrameCmdGroup> group;
        // A frame without a command group means the robot did nothing, which is returned as an
        // empty list and not treated as a failure.
        if (!record->FrameCmdGroupDict.TryGetValue(record->FrameCount, group)) return operations;
        for (const auto& cmd : group->CmdList) {
            // The robot is the second entry of the player list, and its commands carry player id
            // 2.
            EXPECT_EQ(cmd->PlayerId, 2);
            for (const auto& opt : cmd->OptList)
                operations.push_back(opt);
        }
        return operations;
    }

    // The context is built from the battle and the record; being declared after them, it is
    // destroyed before them.
    std::shared_ptr<Battle> battle;
    std::shared_ptr<Protocol::GameRecord> record;
    std::unique_ptr<BattleContext> context;
    std::shared_ptr<BattlePlayer> robot_player;
};

TEST_F(BattleAITest, BuysTheCardOfTheEmptierLocationTypeIntoTheRecord) {
    struct Case {
        std::int32_t empty_towers, empty_producers, card_index;
    };
    // With 1 tower and 2 producer locations empty the producer card (index 1) is bought; with 3
    // and 0 it is the tower card (index 0). The 2 and 2 case pins the tie, which goes to the
    // tower.
    for (const Case& c : {Case{2, 2, 0}, Case{1, 2, 1}, Case{3, 0, 0}}) {
        build(Common::LevelType_PVE, c.empty_towers, c.empty_producers);
        BattleAI robot(4);
        robot.Tick(Fix64(3), robot_player, *context);  // the delay and the first interval both pass
        const auto operations = recorded();
        ASSERT_EQ(operations.size(), 1u) << c.empty_towers << "/" << c.empty_producers;
        EXPECT_EQ(operations[0]->Type, Protocol::OperationType_UseCard);
        EXPECT_EQ(operations[0]->CardIndex, c.card_index);
        EXPECT_EQ(robot.DecisionTimes(), 1);
    }
}

TEST_F(BattleAITest, LowLevelRobotsDecideAtMostSixTimes) {
    for (const std::int32_t level : {1, 2}) {
        build(Common::LevelType_PVE, 2, 0);
        robot_player->Energy = 0;  // short of energy: nothing bought, the decision still counts
        BattleAI robot(level);
        for (int frame = 0; frame < 40; ++frame)
            robot.Tick(Fix64(10), robot_player, *context);
        EXPECT_TRUE(recorded().empty());
        // Level 1 stops at exactly 6 although it is ticked 40 times, while level 2 goes past 6
        // over the same ticks, so the cap belongs to level 1 alone.
        if (level == 1)
            EXPECT_EQ(robot.DecisionTimes(), 6);
        else
            EXPECT_GT(robot.DecisionTimes(), 6);
    }
}

// With no tower or producer card in hand the tick does not even count as a decision, unlike a
// shortage of energy, which does.
TEST_F(BattleAITest, HandWithoutLocationCardsBuysNothing) {
    build(Common::LevelType_PVE, 2, 1);
    robot_player->CurrentCardList.Clear();
    add_card(Common::ResourceType_Soldier);
    BattleAI robot(4);
    robot.Tick(Fix64(3), robot_player, *context);
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(robot.DecisionTimes(), 0);
}

// The battle room registers PVP robots through the context; they act like PVE ones.
TEST_F(BattleAITest, RobotRegisteredInAPvpBattleActs) {
    build(Common::LevelType_PVP, 2, 0);
    context->AddAI(2, 4);
    context->AIDict[2]->Tick(Fix64(3), robot_player, *context);
    const auto operations = recorded();
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0]->Type, Protocol::OperationType_UseCard);
}

// A level beyond every robot (a damaged record) must not overflow the timing (caught by the
// sanitizer build); the robot still ticks.
TEST_F(BattleAITest, LevelsNoRobotHasStillBuildARobotThatTicks) {
    for (const std::int32_t level :
         {std::numeric_limits<std::int32_t>::min(), -1, 2147484, std::numeric_limits<std::int32_t>::max()}) {
        build(Common::LevelType_PVE, 2, 0);
        BattleAI robot(level);
        for (int frame = 0; frame < 4; ++frame)
            robot.Tick(Fix64(1), robot_player, *context);
        // The level is reported back unchanged, neither clamped nor replaced.
        EXPECT_EQ(robot.ControlLevel(), level);
    }
    // Both ends of the supported range are inclusive, and 0 lies outside it.
    EXPECT_FALSE(BattleAI::IsSupportedControlLevel(0));
    EXPECT_TRUE(BattleAI::IsSupportedControlLevel(BattleAI::MinControlLevel));
    EXPECT_TRUE(BattleAI::IsSupportedControlLevel(BattleAI::MaxControlLevel));
    EXPECT_FALSE(BattleAI::IsSupportedControlLevel(BattleAI::MaxControlLevel + 1));
}

}  // namespace
}  // namespace DIDadezazev::Battle
