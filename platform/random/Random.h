#pragma once

#include <cstdint>

namespace platform::random {

// The general-purpose pseudo-random generator: Knuth's subtractive generator with the seed
// constant 161803398 and the partner index starting at 21. Every party that replays a battle
// must draw the same numbers from the same seed, so the arithmetic is fixed to the bit: 32-bit
// wrapping integers and double-precision fractions.
class Random {
public:
    explicit Random(std::int32_t seed);
    // Seeded with the milliseconds since the machine started, as a wrapping 32-bit count.
    Random();

    // [0, 2147483646].
    std::int32_t Next();
    // [0, max); 0 when max is 0. A negative max throws std::invalid_argument.
    std::int32_t Next(std::int32_t max);
    // [min, max); min when they are equal. min above max throws std::invalid_argument.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    // [0, 1): one sample times the double nearest to 1 / 2147483647.
    double NextDouble();
    // Draws `draws` numbers exactly as that many Next(max) calls would, and answers how many of
    // them were at most `at_most`: a long run of chance rolls in one call.
    std::int64_t CountAtMost(std::int64_t draws, std::int32_t max, std::int32_t at_most);

private:
    std::int32_t internal_sample();
    double sample();
    double sample_for_large_range();

    std::int32_t _seed_array[56] = {};
    std::int32_t _inext = 0;
    std::int32_t _inextp = 0;
};

}  // namespace platform::random
