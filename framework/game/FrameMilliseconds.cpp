#include "framework/game/FrameMilliseconds.h"

#include <cmath>

namespace DIDadezazev {

std::int64_t FrameMilliseconds::Next(float dt) {
    const float ms = dt * 1000.0f;
    // Converting a non-finite or out-of-range value is undefined; such a frame drives nothing.
    if (!std::isfinite(ms) || ms <= -9.2e18f || ms >= 9.2e18f) return 0;
    const double total = static_cast<double>(ms) + _carry;
    const double whole = std::trunc(total);
    _carry = total - whole;
    return static_cast<std::int64_t>(whole);
}

}  // namespace DIDadezazev
