#pragma once

#include <cstdint>
#include <limits>

namespace DIDadezazev::Battle {

// Energy and counts are int32: a debug operation may put any value there, so sums stop at the
// ends of the range instead of overflowing.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace DIDadezazev::Battle
