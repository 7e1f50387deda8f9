/*
 * Computes results from the compound configuration values: a random draw, a number scaled by two
 * levels, and a host string. The functions answer an absent value with zero or an empty text
 * instead of failing.
 */
#include "framework/config/ValueTypes.h"
#include "framework/core/Logger.h"
#include "platform/random/Random.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::fix64::Fix64;

Fix64 RandomValueExtension::RandomValue(const DIDadezazev::RandomValue* value,
                                        platform::random::Random* random) {
    if (value == nullptr) return Fix64::Zero;
    // Min 1.5 and Max 4.2 become 1 and 4, so the draw is 1, 2 or 3.
    const std::int32_t lo = value->Min.ToInt();
    const std::int32_t hi = value->Max.ToInt();
    if (hi < lo) {
        Logger::Error(
            platform::text::Format("RandomValue error: Max [{0}] below Min [{1}]", value->Max, value->Min));
        return Fix64(lo);
    }
    if (random != nullptr) return Fix64(random->Next(lo, hi));
    platform::random::Random clock_seeded;
    return Fix64(clock_seeded.Next(lo, hi));
}

namespace {

// factor multiplied into one, times - 1 times, in Fix64 products.
Fix64 chained_power(Fix64 factor, std::int32_t times) {
    Fix64 result = Fix64::One;
    // Factor 1.5 with times 3 runs twice, giving 1.5 and then 2.25.
    for (std::int32_t i = 1; i < times; ++i) {
        const Fix64 next = result * factor;
        if (next == result) break;  // a fixed point (0, one, a saturated end): later products change nothing
        result = next;
    }
    return result;
}

}  // namespace

Fix64 GrowableValueExtension::Value(const GrowableValue* value, std::int32_t level,
                                    std::int32_t battle_level) {
    if (value == nullptr) return Fix64::Zero;
    const Fix64 f1 = chained_power(value->GF, level);
    const Fix64 f2 = chained_power(value->GF2, battle_level);
    // Fix64 products are rounded, so another grouping could change the last bits of the result.
    return (value->BV * f1) * f2;
}

std::string AddressExtension::ToUrl(const Address* address) {
    if (address == nullptr) return "";
    const std::int32_t port = address->Port;
    // Port 0 is also what an address parsed without a port part holds.
    if (port == 0 || port == 80 || port == 443 || port == 8080) return address->IP;
    return platform::text::Format("{0}:{1}", address->IP, port);
}

}  // namespace DIDadezazev
