#pragma once

#include <cstdint>
#include <functional>

#include "battle/random/CommonRandom.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Server {

// The server rules' wall clock and the seeds of their "time-seeded" generators. Both default to
// the real sources; tests script them so rooms, pools and refreshes run on a known timeline.
class ServerEnvironment {
public:
    using Clock = std::function<std::int64_t()>;
    using SeedSource = std::function<std::int32_t()>;

    // Milliseconds of the server clock (the framework clock with its debug offset by default).
    static std::int64_t TotalMilliseconds();
    // A seed for one new generator.
    static std::int32_t NewSeed();
    static platform::random::Random NewRandom() { return platform::random::Random(NewSeed()); }
    static Battle::CommonRandom NewCommonRandom() { return Battle::CommonRandom(NewSeed(), 0); }

    // An empty function restores the real source.
    static void SetClock(Clock clock);
    static void SetSeedSource(SeedSource seed_source);

private:
    static Clock& clock();
    static SeedSource& seed_source();
};

}  // namespace DIDadezazev::Server
