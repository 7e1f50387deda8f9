#pragma once

#include <cstdint>

#include "battle/random/IRandom.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Battle {

// A free-standing source for the lobby and server rules, with its own draw counter; it lives
// only as long as the rule that made it.
class CommonRandom final : public IRandom {
public:
    // Seeded from a fresh clock-seeded generator's full-range draw; RandomTimes 0.
    CommonRandom();
    // Seeds with random_seed, sets RandomTimes = random_times and discards that many samples
    // (none when it is 0 or less).
    CommonRandom(int32_t random_seed, int32_t random_times);

    int32_t Next() override;
    int32_t Next(int32_t max) override;
    int32_t Next(int32_t min, int32_t max) override;

private:
    platform::random::Random _random;

public:
    // Draws taken since seeding.
    int32_t RandomTimes = 0;
};

}  // namespace DIDadezazev::Battle
