/*
 * Builds whole battles through BattleWorldFixture and checks the result: player order, opening
 * hands, the wave list, copied map data and the number of random draws. A test adjusts the
 * fixture's table rows or player data first and then calls create or create_pvp, because the
 * battle is derived from what those hold at that moment. Refusals are observed as a null context
 * plus a line in the log vector passed to create. RandomTimes matters throughout: it is the
 * position in the seeded sequence, so an extra or missing draw during creation shifts what comes
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/random/BattleRandom.h"
#include "tests/battle/support/BattleWorldFixture.h"

namespace DIDadezazev::Battle {
namespace {

using test_support::BattleWorldFixture;

// Matches a substring, so callers pass just the stable part of a message and ignore any prefix or
// details around it.
bool has_line(const std::vector<std::string>& log, const std::string& text) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Keeps the order of CurrentCardList, so comparing the result checks the order of the hand as well
// as its content.
std::vector<Common::ResourceType> hand_types(const BattlePlayer& player) {
    std::vector<Common::ResourceType> types;
    for (const auto& current : player.CurrentCardList)
        types.push_back(current->Card->ResourceType);
    return types;
}

TEST(BattleCreationTest, PveOpponentComesFirstAndIsBuiltFromTheHumansData) {
    BattleWorldFixture world;
    const auto context = world.create(*world.pve_level, {BattleWorldFixture::player_data("human")});
    ASSERT_TRUE(context);
    const auto& players = context->Battle->PlayerList;
    ASSERT_EQ(players.size(), 2u);
    // List position and id differ here: the generated opponent sits at index 0 but has
    // BattlePlayerId 2 and camp 2, while the human at index 1 keeps id 1 and camp 1. Code that
    // treats the index as the id would pick the wrong player.
    EXPECT_EQ(players[0]->InfoData->PlayerId, "pve_player");
    EXPECT_EQ(players[0]->InfoData->BattlePlayerId, 2);
    EXPECT_EQ(players[0]->InfoData->BattleCamp, Common::BattleCamp_Camp_2);
    // The opponent has its own PlayerId but takes its nickname from the human's data.
    EXPECT_EQ(players[0]->InfoData->Nickname, "nick_human");
    EXPECT_EQ(players[1]->InfoData->PlayerId, "human");
    EXPECT_EQ(players[1]->InfoData->BattlePlayerId, 1);
    EXPECT_EQ(players[1]->InfoData->BattleCamp, Common::BattleCamp_Camp_1);
    EXPECT_EQ(context->GameRecord->ClientStatusDict.Count(), 2);
    // No client has run or been sent a frame yet, frame 0 included.
    for (const auto& [id, status] : context->GameRecord->ClientStatusDict) {
        EXPECT_EQ(status->ClientFrameId, -1) << id;
        EXPECT_EQ(status->ServerFrameId, -1) << id;
    }
}

TEST(BattleCreationTest, PvpPlayersFollowTheDataOrder) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    const auto& players = context->Battle->PlayerList;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->InfoData->PlayerId, "a");
    EXPECT_EQ(players[0]->InfoData->BattlePlayerId, 1);
    EXPECT_EQ(players[1]->InfoData->PlayerId, "b");
    EXPECT_EQ(players[1]->InfoData->BattleCamp, Common::BattleCamp_Camp_2);
    EXPECT_EQ(context->Battle->BattleLevel->Type, Common::LevelType_PVP);
}

TEST(BattleCreationTest, RandomTimesCountTheWaveChoiceAndBothHands) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    // One draw picks wave 2 or 3; each hand draws tower, producer, conversion and gobble.
    EXPECT_EQ(context->GameRecord->RandomTimes, 1 + 2 * 4);
    // The start wave plus the one picked by the draw.
    EXPECT_EQ(context->Battle->BattleLevel->WaveList.Count(), 2);
    // A copy positioned by the record continues the same sequence as the creating context.
    auto copy = std::make_shared<Protocol::GameRecord>(*context->GameRecord);
    BattleRandom continued(copy);
    // Each side draws once, and the two must agree. The record is copied first because both
    // generators would otherwise advance the same RandomTimes, and the second draw would then be a
    // later number of the sequence.
    EXPECT_EQ(continued.Next(0, 1000000), context->BattleRandom.Next(0, 1000000));
}

TEST(BattleCreationTest, SeedsComeFromTheSeedSource) {
    BattleWorldFixture world;
    const auto first = world.create_pvp();
    const auto second = world.create_pvp();
    ASSERT_TRUE(first && second);
    // Two battles from one fixture get equal seeds, so creation takes them from the supplied
    // source and not from a clock or from state left by the first battle.
    EXPECT_EQ(first->GameRecord->RandomSeed, second->GameRecord->RandomSeed);
    EXPECT_EQ(first->GameRecord->DropTreatureChestRandomData->Seed,
              second->GameRecord->DropTreatureChestRandomData->Seed);
    EXPECT_EQ(first->GameRecord->MaxWaitTimes, 3);
    EXPECT_EQ(first->GameRecord->StartWaitMillisecond, 5000);
    EXPECT_EQ(first->GameRecord->MaxWaitMillisecond, 20000);
}

TEST(BattleCreationTest, TheBattleMapIsACopyOfTheTableRow) {
    BattleWorldFixture world;
    // Taken before creation, so the final comparison catches a change to the row made while
    // building the battle as well as one made through the battle's map.
    const auto before = world.map->Clone();
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    // One plain field and one dictionary are changed, so sharing either the row itself or its
    // nested data would show up in the comparison.
    context->Battle->BattleMap->Id = 99;
    context->Battle->BattleMap->FixedLocationCampGroupDict.Clear();
    EXPECT_TRUE(world.map->Equals(*before));
}

TEST(BattleCreationTest, FirstHandsHoldOneCardOfEachKindInOrder) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    // Same sequence as the draws counted in RandomTimes; both players are held to it although each
    // hand is drawn separately.
    const std::vector<Common::ResourceType> expected{
        Common::ResourceType_Tower, Common::ResourceType_Producer, Common::ResourceType_Conversion,
        Common::ResourceType_Gobble};
    for (const auto& player : context->Battle->PlayerList) {
        EXPECT_EQ(hand_types(*player), expected);
        EXPECT_EQ(player->CardPool->TotalPrice, 10);
        EXPECT_EQ(player->Energy, 100);
        EXPECT_TRUE(BattlePropertyExtension::IsMaxValue(player->RizeHp));
    }
}

TEST(BattleCreationTest, FixedWavesCarryTheirDropsAndFactorsJustUnderOne) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    const auto& wave = context->Battle->BattleLevel->WaveList[0];
    ASSERT_EQ(wave->ProduceDataList.Count(), 2);
    EXPECT_EQ(wave->ProduceDataList[0]->DropTreasureChestId, 7);
    // A hundredth of 2^32 is 42949672.96 and is cut to 42949672, so a factor of 100 percent comes
    // to 4294967200, which is 96 raw steps below one (4294967296). A comparison with exactly one
    // would fail.
    EXPECT_EQ(wave->ProduceDataList[0]->HpFactor, 42949672LL * 100);
    // The wave's first unit is due at once.
    const auto& interval = context->Battle->PlayerList[0]->WaveData->WaveProduceInterval;
    EXPECT_TRUE(CommonExtension::IsArrived(interval));
}

TEST(BattleCreationTest, ScoreWeighsKillsSummonsAndArrivals) {
    BattleWorldFixture world;
    const auto context = world.create_pvp();
    ASSERT_TRUE(context);
    // The counts are all different, so swapping two unequal weights would change the total. They
    // add up to 8 unweighted, which keeps a plain sum from passing for 18.
    BattlePlayerInfoData info;
    info.KillCount = 3;
    info.SummonCount = 4;
    info.ArrivedCount = 1;
    EXPECT_EQ(BattleExtension::CalculateScore(info, *context), platform::fix64::Fix64(18));
}

// One way to make creation fail. breaks is a plain function pointer, so the lambdas given for it
// can't capture and must reach everything through the fixture argument; line is the fragment
// expected in the log.
struct BrokenWorld {
    const char* name;
    void (*breaks)(BattleWorldFixture&);
    const char* line;
};

class BattleCreationFailureTest : public testing::TestWithParam<BrokenWorld> {};

TEST_P(BattleCreationFailureTest, AnswersNullWithAnEventLogLine) {
    BattleWorldFixture world;
    // Must run before create, which reads the changed rows.
    GetParam().breaks(world);
    std::vector<std::string> log;
    const auto context = world.create(
        *world.pvp_level, {BattleWorldFixture::player_data("a"), BattleWorldFixture::player_data("b")}, &log);
    EXPECT_FALSE(context);
    EXPECT_TRUE(has_line(log, GetParam().line)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Broken, BattleCreationFailureTest,
    testing::Values(BrokenWorld{"missing map row",
                                [](BattleWorldFixture& w) { w.pvp_level->BattleMapID = 42; },
                                "not found battle map: 42"},
                    BrokenWorld{"missing camp group",
                                [](BattleWorldFixture& w) {
                                    // The map row itself stays, so the lookup succeeds and
                                    // creation fails later, on the missing camp.
                                    w.map->FixedLocationCampGroupDict.Remove(Common::BattleCamp_Camp_1);
                                },
                                "has no camp 1 locations"},
                    BrokenWorld{"no start wave", [](BattleWorldFixture& w) { w.pvp_level->StartWaveID = 77; },
                                "no unlocked start wave: 77"},
                    BrokenWorld{"looping chain",
                                [](BattleWorldFixture& w) { w.wave_1->NextWaveIDList = {1}; },
                                "wave chain loops at: 1"}),
    [](const testing::TestParamInfo<BrokenWorld>& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "no start
        // wave" becomes "no_start_wave". Names must also stay unique within the suite.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(BattleCreationTest, APveChainStopsAtTheFirstLockedWave) {
    BattleWorldFixture world;
    world.wave_1->NextWaveIDList = {2};
    auto second = BattleWorldFixture::wave(2, {3});
    auto third = BattleWorldFixture::wave(3, {});
    // The human's wave level is set to 4 below, so 1 and 2 are taken and the walk ends before this
    // wave, leaving two waves in the list. Reaching a locked wave ends the chain without failing
    // the battle.
    third->UnlockWaveLevel = 5;
    world.tables->Add<TarvaneBattleWaveConfig>(second);
    world.tables->Add<TarvaneBattleWaveConfig>(third);
    auto human = BattleWorldFixture::player_data("human");
    human->BattleData->PveData = std::make_shared<Common::PVEData>();
    human->BattleData->PveData->WaveLevel = 4;
    const auto context = world.create(*world.pve_level, {human});
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Battle->BattleLevel->WaveList.Count(), 2);
    // No wave choice was drawn: both hands' four draws are all.
    EXPECT_EQ(context->GameRecord->RandomTimes, 8);
}

// 1 -> 2 -> {1, 3}: a chain through a branch back to a wave it took still ends at 3.
TEST(BattleCreationTest, AChainThatRevisitsAWaveAndEndsCreatesItsBattle) {
    // Tracks whether some seed really took the way back; without it the test could pass on direct
    // walks alone.
    bool revisited = false;
    // The branch is drawn, so several seeds are tried, each with a fresh world. A direct walk
    // gives 1, 2, 3; one return gives 1, 2, 1, 2, 3, five waves, and must be accepted too.
    for (std::int32_t seed = 1; seed <= 16; ++seed) {
        BattleWorldFixture world;
        world.seed = seed;
        world.wave_1->NextWaveIDList = {2};
        world.tables->Add<TarvaneBattleWaveConfig>(BattleWorldFixture::wave(2, {1, 3}));
        const auto context = world.create_pvp();
        ASSERT_TRUE(context) << "seed " << seed;
        const auto& waves = context->Battle->BattleLevel->WaveList;
        ASSERT_GE(waves.Count(), 3) << "seed " << seed;
        EXPECT_EQ(waves[waves.Count() - 1]->Id, 3);
        revisited = revisited || waves.Count() > 3;
    }
    EXPECT_TRUE(revisited);
}

// 1 -> {2, 2} -> 1: the branch offers no way out, so only the walk's bound stops it.
TEST(BattleCreationTest, AChainThatCanNeverEndIsRefusedAtTheWalksBound) {
    BattleWorldFixture world;
    // Two equal entries still form a branch, unlike the single successor in the "looping chain"
    // case, so this covers a loop that runs through a choice.
    world.wave_1->NextWaveIDList = {2, 2};
    world.tables->Add<TarvaneBattleWaveConfig>(BattleWorldFixture::wave(2, {1}));
    std::vector<std::string> log;
    EXPECT_FALSE(world.create_pvp(&log));
    // The wave id is left out of the expected text, so the test doesn't depend on which of the two
    // waves the walk stands at when it reaches its bound.
    EXPECT_TRUE(has_line(log, "wave chain loops at: "));
}

TEST(BattleCreationTest, GeneratedWavesDrawEachUnitAndCarryNoDropInPvp) {
    BattleWorldFixture world;
    auto collection = std::make_shared<TarvaneMonsterCollectionConfig>();
    collection->ID = 9;
    collection->UnitList = {IntV2{201, 1}, IntV2{202, 1}, IntV2{203, 1}};
    world.tables->Add<TarvaneMonsterCollectionConfig>(collection);
    world.wave_1->Type = 0;
    // The first entry asks for three units of collection 9, exactly as many as it holds. The
    // second names collection 8, which isn't in the tables: it is logged and adds no unit, and the
    // battle is still created.
    world.wave_1->DataList = {IntV6{9, 3, 100, 100, 7, 1}, IntV6{8, 1, 100, 100, 0, 0}};
    std::vector<std::string> log;
    const auto context = world.create(
        *world.pvp_level, {BattleWorldFixture::player_data("a"), BattleWorldFixture::player_data("b")}, &log);
    ASSERT_TRUE(context);
    const auto& units = context->Battle->BattleLevel->WaveList[0]->ProduceDataList;
    ASSERT_EQ(units.Count(), 3);
    std::vector<std::int32_t> ids;
    for (const auto& unit : units) {
        ids.push_back(unit->UnitId);
        // Fixed waves do carry a chest in the same PVP setup, so this zero is particular to
        // generated ones.
        EXPECT_EQ(unit->DropTreasureChestId, 0);
    }
    // The order of the draws depends on the seed and isn't under test. A repeated unit would still
    // show after sorting, for example as 201, 201, 203.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{201, 202, 203}));  // drawn without replacement
    EXPECT_TRUE(has_line(log, "GenerateBattleContext: not found monster collection: 8"));
}

TEST(BattleCreationTest, PvpWithOnePlayerIsRefused) {
    BattleWorldFixture world;
    std::vector<std::string> log;
    // A single player is enough for a PVE level, where the opponent is generated; PVP has nobody
    // to fill the second place.
    EXPECT_FALSE(world.create(*world.pvp_level, {BattleWorldFixture::player_data("a")}, &log));
    EXPECT_TRUE(has_line(log, "needs 2 players"));
}

}  // namespace
}  // namespace DIDadezazev::Battle
