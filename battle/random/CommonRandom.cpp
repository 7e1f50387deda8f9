/*
 * Wraps a generator and calls CountDraw once per draw, whatever the bounds, so that seed and count
 * together describe its position.
 */
#include "battle/random/CommonRandom.h"

#include <limits>

#include "battle/random/RandomPosition.h"

namespace DIDadezazev::Battle {

namespace {

int32_t clock_seed() {
    platform::random::Random clock_random;
    return clock_random.Next(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

}  // namespace

CommonRandom::CommonRandom() : _random(clock_seed()) {}

// RandomTimes starts at the given count, so it already covers the samples skipped below and later
// draws continue from there.
CommonRandom::CommonRandom(int32_t random_seed, int32_t random_times)
    : _random(random_seed), RandomTimes(random_times) {
    RandomPosition::Skip(_random, random_times);
}

// Counted after the generator has produced the value (see BattleRandom).
int32_t CommonRandom::Next() {
    const int32_t value = _random.Next();
    RandomPosition::CountDraw(RandomTimes);
    return value;
}

// Bounded draws count like unbounded ones.
int32_t CommonRandom::Next(int32_t max) {
    const int32_t value = _random.Next(max);
    RandomPosition::CountDraw(RandomTimes);
    return value;
}

int32_t CommonRandom::Next(int32_t min, int32_t max) {
    const int32_t value = _random.Next(min, max);
    RandomPosition::CountDraw(RandomTimes);
    return value;
}

}  // namespace DIDadezazev::Battle
