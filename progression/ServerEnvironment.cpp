/*
 * Serves time and seeds from process-wide function slots, falling back to Utils and a
 * default-constructed Random while a slot is empty. A scripted clock needs its own offset, since
 * it is read without going through Utils.
 */
#include "progression/ServerEnvironment.h"

#include <utility>

#include "framework/utils/Utils.h"

namespace DIDadezazev::Progression {

std::int64_t ServerEnvironment::TotalMilliseconds() {
    return clock() ? clock()() + scripted_offset() : Utils::TotalMilliseconds();
}

bool ServerEnvironment::SetCurrentTimestamp(std::int64_t timestamp) {
    if (!Utils::SetCurrentTimestamp(timestamp)) return false;
    // With the scripted clock at 1000 and timestamp 5000 the offset is 4000, and time keeps
    // running: clock 1200 then reads as 5200.
    if (clock()) scripted_offset() = timestamp - clock()();
    return true;
}

void ServerEnvironment::ResumeTimestamp() {
    Utils::ResumeTimestamp();
    scripted_offset() = 0;
}

std::int32_t ServerEnvironment::NewSeed() {
    if (seed_source()) return seed_source()();
    platform::random::Random clock_seeded;
    return clock_seeded.Next();
}

void ServerEnvironment::SetClock(Clock clock_function) {
    clock() = std::move(clock_function);
    // The offset was measured against the replaced clock and would shift the new one.
    scripted_offset() = 0;
}
void ServerEnvironment::SetSeedSource(SeedSource source) {
    seed_source() = std::move(source);
}

ServerEnvironment::Clock& ServerEnvironment::clock() {
    static Clock instance;
    return instance;
}

std::int64_t& ServerEnvironment::scripted_offset() {
    static std::int64_t instance = 0;
    return instance;
}

ServerEnvironment::SeedSource& ServerEnvironment::seed_source() {
    static SeedSource instance;
    return instance;
}

}  // namespace DIDadezazev::Progression
