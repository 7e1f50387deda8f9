/*
 * Checks that random sources built from a seed and a draw count give the sequence that seed
 * defines, and that drawing keeps the count in step. The helpers make records and a reference
 * sequence taken straight from the platform generator. The tests then compare a source with that
 * reference, with a source rebuilt from its saved seed and count, or with expected bounds. The
 * draw count is the state everything rests on: a rebuilt source continues correctly only if a
 * successful draw adds exactly one to it and a refused draw adds nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/random/BattleRandom.h"
#include "battle/random/CommonRandom.h"
#include "battle/random/RandomDataWrapper.h"
#include "platform/random/Random.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Covers zero, both signs and both ends of the int32_t range. kMin matters most because its
// negation does not fit in int32_t.
const int32_t kSeeds[] = {0, 1, -1, 42, -161803398, kMin, kMax};

// One round of every draw form the game uses; each is one generator sample.
std::vector<int32_t> draw_round(IRandom& random) {
    // A braced list is evaluated left to right, so the five draws happen in the written order. As
    // arguments of an ordinary function call their order would be unspecified, and two equal
    // sources could give different rounds.
    return {random.Next(), random.Next(1000), random.Next(0, 37), random.Next(-5, 5), random.Next(0)};
}

// Reference values from the bare generator, without any counting: discards skip draws, then
// returns the next count. samples(seed, 7, 1) therefore holds the eighth value of the sequence.
std::vector<int32_t> samples(int32_t seed, int32_t skip, int32_t count) {
    platform::random::Random random(seed);
    for (int32_t i = 0; i < skip; ++i)
        random.Next();
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(random.Next());
    return values;
}

std::shared_ptr<Protocol::GameRecord> record(int32_t seed, int32_t times) {
    auto game_record = std::make_shared<Protocol::GameRecord>();
    game_record->RandomSeed = seed;
    game_record->RandomTimes = times;
    return game_record;
}

std::shared_ptr<Protocol::RandomData> random_data(int32_t seed, int32_t times) {
    auto data = std::make_shared<Protocol::RandomData>();
    data->Seed = seed;
    data->Times = times;
    return data;
}

TEST(RandomSourcesTest, BattleRandomContinuesAfterTheStoredDraws) {
    for (int32_t seed : kSeeds) {
        for (int32_t times : {0, 1, 7, 250}) {
            SCOPED_TRACE(testing::Message() << seed << " after " << times);
            auto game_record = record(seed, times);
            // The source advances the count in the record it was given, so the test watches
            // game_record itself and makes a new one for each pair of seed and count.
            BattleRandom random(game_record);
            EXPECT_EQ(game_record->RandomTimes, times);  // restoring does not count
            EXPECT_EQ(random.Next(), samples(seed, times, 1)[0]);
            EXPECT_EQ(game_record->RandomTimes, times + 1);
        }
    }
}

TEST(RandomSourcesTest, SourceRebuiltFromItsRecordContinuesTheSameSequence) {
    for (int32_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        auto running_record = record(seed, 0);
        BattleRandom running(running_record);
        draw_round(running);
        draw_round(running);
        // Two rounds of five draws each.
        EXPECT_EQ(running_record->RandomTimes, 10);

        // A copy of the record at this point, as a hand-over would send it.
        auto copied = record(running_record->RandomSeed, running_record->RandomTimes);
        // The restored source has its own record. With a shared one, both sources would advance
        // the same count and the comparison of the counts below would prove nothing.
        BattleRandom restored(copied);
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(draw_round(restored), draw_round(running));
        // Both counts end at 25: the 10 stored draws plus three rounds of five.
        EXPECT_EQ(copied->RandomTimes, running_record->RandomTimes);

        auto data = random_data(seed, 0);
        RandomDataWrapper chest(data);
        draw_round(chest);
        // Seed and count must be read before chest draws again. Here Times is 5, so both sides of
        // the comparison below yield draws 6 to 10.
        RandomDataWrapper chest_again(random_data(data->Seed, data->Times));
        EXPECT_EQ(draw_round(chest_again), draw_round(chest));

        CommonRandom common(seed, 0);
        draw_round(common);
        CommonRandom common_again(seed, common.RandomTimes);
        EXPECT_EQ(draw_round(common_again), draw_round(common));
    }
}

TEST(RandomSourcesTest, EveryDrawFormCountsOneDraw) {
    auto game_record = record(9, 0);
    BattleRandom battle(game_record);
    auto data = random_data(9, 0);
    RandomDataWrapper chest(data);
    CommonRandom common(9, 0);

    // Drives the three sources through the shared interface, so each receives the same six calls.
    for (IRandom* source : std::initializer_list<IRandom*>{&battle, &chest, &common}) {
        // Ranges with one possible result still use up a draw. The position in the sequence thus
        // depends on the number of calls alone, not on their arguments.
        EXPECT_EQ(source->Next(0), 0);
        EXPECT_EQ(source->Next(0, 0), 0);
        EXPECT_EQ(source->Next(5, 5), 5);
        source->Next();
        source->Next(10);
        source->Next(-3, 3);
    }
    EXPECT_EQ(game_record->RandomTimes, 6);
    EXPECT_EQ(data->Times, 6);
    EXPECT_EQ(common.RandomTimes, 6);
}

TEST(RandomSourcesTest, DrawsStayInRange) {
    // One source serves the three forms in turn, so the loop tests ranges over 6000 consecutive
    // draws of a single sequence.
    CommonRandom random(12345, 0);
    for (int i = 0; i < 2000; ++i) {
        const int32_t next = random.Next();
        EXPECT_GE(next, 0);
        // The form without arguments excludes kMax itself, so the largest value allowed is
        // 2147483646.
        EXPECT_LE(next, kMax - 1);
        const int32_t below = random.Next(7);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 7);
        const int32_t between = random.Next(-4, 9);
        EXPECT_GE(between, -4);
        EXPECT_LT(between, 9);
    }
}

TEST(RandomSourcesTest, SeedSignDoesNotMatter) {
    struct Case {
        int32_t a;
        int32_t b;
    };
    // kMin has no positive counterpart in int32_t, so it is paired with kMax and must give the
    // same sequence. The other pairs are plain negations.
    const Case cases[] = {{kMin, kMax}, {5, -5}, {161803398, -161803398}};
    for (const Case& c : cases) {
        CommonRandom a(c.a, 0);
        CommonRandom b(c.b, 0);
        EXPECT_EQ(draw_round(a), draw_round(b));
    }
}

TEST(RandomSourcesTest, RefusedArgumentsTakeNoDrawAndLeaveTheRecordRestorable) {
    auto game_record = record(77, 0);
    BattleRandom random(game_record);
    random.Next();
    // A negative bound and a reversed range are refused, while an empty range such as (5, 5) is
    // accepted and counted.
    EXPECT_ANY_THROW(random.Next(-1));
    EXPECT_ANY_THROW(random.Next(5, 3));
    EXPECT_EQ(game_record->RandomTimes, 1);

    // The record still names the generator's true position.
    BattleRandom restored(record(77, game_record->RandomTimes));
    // Both sides give the second value of seed 77. Had a refused call used a sample without
    // counting it, the restored source would lag behind the running one.
    EXPECT_EQ(restored.Next(), random.Next());
}

TEST(RandomSourcesTest, CommonRandomWithANegativeCountDiscardsNothing) {
    CommonRandom plain(31, 0);
    // The negative count is kept as given and still rises by one per draw, from -3 to -2, while
    // the values start at the beginning of the sequence.
    CommonRandom negative(31, -3);
    EXPECT_EQ(negative.RandomTimes, -3);
    EXPECT_EQ(negative.Next(), plain.Next());
    EXPECT_EQ(negative.RandomTimes, -2);
    EXPECT_EQ(plain.RandomTimes, 1);

    // The same rule for a source backed by a game record, checked against the bare generator.
    auto game_record = record(31, -3);
    BattleRandom battle(game_record);
    EXPECT_EQ(battle.Next(), samples(31, 0, 1)[0]);
    EXPECT_EQ(game_record->RandomTimes, -2);
}

TEST(RandomSourcesTest, ClockSeededCommonRandomStartsUncounted) {
    // No seed is passed, so the drawn value cannot be predicted and only the count is checked.
    CommonRandom random;
    EXPECT_EQ(random.RandomTimes, 0);
    random.Next(100);
    EXPECT_EQ(random.RandomTimes, 1);
}

TEST(RandomSourcesTest, MissingRecordsAreLoggedAndReplaced) {
    // Created before the sources so that anything they log while being constructed is captured.
    tarvane_test_support::LogCapture log;
    BattleRandom battle(nullptr);
    RandomDataWrapper chest(nullptr);
    // Seed 0 with no draws taken.
    EXPECT_EQ(battle.Next(), samples(0, 0, 1)[0]);
    EXPECT_EQ(chest.Next(), samples(0, 0, 1)[0]);
    // Counted after the draws, so construction and drawing together may log only two lines for the
    // two null records.
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace DIDadezazev::Battle
