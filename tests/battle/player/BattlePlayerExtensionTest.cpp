/*
 * Checks two read-only queries that report a player's progress through output parameters. The card
 * status comes from the loop counter of the location group matching the player's camp and the card
 * type. The advance percentage comes from the timer in the player's element data. Both tests also
 * remove or omit part of the data, since the queries must answer without it.
 */
#include <gtest/gtest.h>

#include "battle/player/BattlePlayerExtension.h"
#include "platform/fix64/Fix64.h"
#include "tests/battle/support/BattleFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;
using platform::fix64::Fix64;

TEST(BattlePlayerExtensionTest, CardStatusReadsTheLoopCounterOfTheCardsLocationGroup) {
    const auto battle = two_player_battle(Common::LevelType_PVP);
    auto towers =
        add_group(*battle->BattleMap, Common::BattleCamp_Camp_1, BattleFixedLocationType_Tower, {1, 2});
    towers->LoopCounter = std::make_shared<Common::SchedulerLoopCounterInt32>();
    towers->LoopCounter->CurrentIndex = 2;
    towers->LoopCounter->Max = 5;
    const auto player = battle->PlayerList[0];
    // Starting at -1 shows below that a failed lookup resets both outputs to 0 and does not leave
    // the old 2 and 5 behind.
    std::int32_t current = -1, max = -1;
    EXPECT_TRUE(
        BattlePlayerExtension::TryGetCardStatus(player, *battle, Common::ResourceType_Tower, current, max));
    EXPECT_EQ(current, 2);
    EXPECT_EQ(max, 5);
    // No producer group in camp 1, and no camp group at all for camp 2.
    EXPECT_FALSE(BattlePlayerExtension::TryGetCardStatus(player, *battle, Common::ResourceType_Producer,
                                                         current, max));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(max, 0);
    // Removing the whole camp entry reaches an earlier failure than a camp that merely lacks one
    // kind of group.
    battle->BattleMap->FixedLocationCampGroupDict.Remove(Common::BattleCamp_Camp_2);
    EXPECT_FALSE(BattlePlayerExtension::TryGetCardStatus(battle->PlayerList[1], *battle,
                                                         Common::ResourceType_Tower, current, max));
}

TEST(BattlePlayerExtensionTest, AdvancePercentIsElapsedOverInterval) {
    const auto player = test_support::player(1, "p1");
    float escape = -1, duration = -1;
    // The player has no element data yet, so the percentage is 0 although no timer exists to read.
    EXPECT_EQ(BattlePlayerExtension::GetAdvancePercent(player, escape, duration), 0.0f);
    player->ElementData = std::make_shared<BattleElementData>();
    player->ElementData->AdvanceInterval = std::make_shared<Common::SchedulerFix64>();
    // This refers to the player's own timer, so the edits below are seen by the next call without
    // storing anything back.
    auto& interval = *player->ElementData->AdvanceInterval;
    interval.Value = Fix64(4).Raw();
    interval.EscapeValue = Fix64(1).Raw();
    // One elapsed out of four gives 0.25; the two outputs carry the same numbers converted to
    // floats.
    EXPECT_EQ(BattlePlayerExtension::GetAdvancePercent(player, escape, duration), 0.25f);
    EXPECT_EQ(escape, 1.0f);
    EXPECT_EQ(duration, 4.0f);
    interval.Value = 0;  // a zero interval has arrived rather than dividing by zero
    EXPECT_EQ(BattlePlayerExtension::GetAdvancePercent(player, escape, duration), 1.0f);
}

}  // namespace
}  // namespace DIDadezazev::Battle
