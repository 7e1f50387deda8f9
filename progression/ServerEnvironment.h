#pragma once

#include <cstdint>
#include <functional>

#include "battle/random/CommonRandom.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Progression {

// The server rules' wall clock and the seeds of their "time-seeded" generators. Both default to
// the real sources; tests script them so rooms, pools, refreshes and idle rewards run on a known
// timeline. Every rule reads the clock here, never the framework clock directly.
class ServerEnvironment {
public:
    using Clock = std::function<std::int64_t()>;
    using SeedSource = std::function<std::int32_t()>;

    // Milliseconds of the server clock (the framework clock with its debug offset by default).
    static std::int64_t TotalMilliseconds();
    // TotalMilliseconds() / 1000, remainder dropped.
    static std::int64_t TotalSeconds() { return TotalMilliseconds() / 1000; }
    // The developer's clock override: the server clock reads timestamp from now on. The framework
    // clock's process-wide offset moves with it, so the client side sees the same time. A time the
    // clock cannot hold (Utils::CanHoldTimestamp) changes nothing and answers false.
    static bool SetCurrentTimestamp(std::int64_t timestamp);
    static void ResumeTimestamp();

    // A seed for one new generator.
    static std::int32_t NewSeed();
    static platform::random::Random NewRandom() { return platform::random::Random(NewSeed()); }
    static Battle::CommonRandom NewCommonRandom() { return Battle::CommonRandom(NewSeed(), 0); }

    // An empty function restores the real source (and drops an override made on the scripted one).
    static void SetClock(Clock clock);
    static void SetSeedSource(SeedSource seed_source);

private:
    static Clock& clock();
    static std::int64_t& scripted_offset();
    static SeedSource& seed_source();
};

}  // namespace DIDadezazev::Progression
