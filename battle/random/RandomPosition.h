#pragma once

#include <cstdint>

#include "platform/random/Random.h"

namespace DIDadezazev::Battle {

// Shared steps of the counted sources: every counted draw is exactly one generator sample, so
// seed and count fully restore a generator.
class RandomPosition {
public:
    // Takes and discards `times` samples (none when times is 0 or less).
    static void Skip(platform::random::Random& random, int32_t times);
    // Counts one draw; wraps like the record's int32 field instead of overflowing.
    static void CountDraw(int32_t& counter);
};

}  // namespace DIDadezazev::Battle
