/*
 * Supplies time and random seeds through replaceable functions, with built-in sources as the
 * fallback.
 */
#include "server/ServerEnvironment.h"

#include <utility>

#include "framework/utils/Utils.h"

namespace DIDadezazev::Server {

std::int64_t ServerEnvironment::TotalMilliseconds() {
    // The first call fetches the stored function and the second runs it. Setting an empty function
    // brings the default back.
    return clock() ? clock()() : Utils::TotalMilliseconds();
}

std::int32_t ServerEnvironment::NewSeed() {
    if (seed_source()) return seed_source()();
    platform::random::Random clock_seeded;
    return clock_seeded.Next();
}

void ServerEnvironment::SetClock(Clock clock_function) {
    clock() = std::move(clock_function);
}
void ServerEnvironment::SetSeedSource(SeedSource source) {
    seed_source() = std::move(source);
}

ServerEnvironment::Clock& ServerEnvironment::clock() {
    // A function-local static is built on first use, so it is ready even during static
    // initialisation elsewhere.
    static Clock instance;
    return instance;
}

ServerEnvironment::SeedSource& ServerEnvironment::seed_source() {
    static SeedSource instance;
    return instance;
}

}  // namespace DIDadezazev::Server
