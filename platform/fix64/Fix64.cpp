/*
 * Converts Fix64 values from float and to float, double and decimal text, and holds the remainder
 * and the throwing helpers behind the header's inline division and root. The conversions work
 * directly on the raw count of 2^-32 steps.
 */
#include "platform/fix64/Fix64.h"

#include <cmath>
#include <stdexcept>

namespace platform::fix64 {

namespace {

using UInt128 = unsigned __int128;

}  // namespace

Fix64::Fix64(float value) {
    // _raw keeps its default of 0, and NaN never reaches the cast below, where its result would be
    // undefined.
    if (std::isnan(value)) return;
    // Exact: a float times 2^32 is representable as a double.
    const double scaled = static_cast<double>(value) * 4294967296.0;
    // Both limits are exact doubles but 2^63 - 1 is not, so the test is against 2^63 itself.
    if (scaled >= 9223372036854775808.0)
        _raw = max_raw;
    else if (scaled <= -9223372036854775808.0)
        _raw = min_raw;
    else
        _raw = static_cast<std::int64_t>(scaled);  // truncates toward zero
}

float Fix64::ToFloat() const {
    return static_cast<float>(_raw) * 0x1p-32f;
}

double Fix64::ToDouble() const {
    return static_cast<double>(_raw) * 0x1p-32;
}

Fix64 operator%(Fix64 a, Fix64 b) {
    if (b._raw == 0) Fix64::refuse_division();
    if (b._raw == -1) return Fix64::Zero;  // MinValue % -1 would overflow
    return Fix64::FromRaw(a._raw % b._raw);
}

void Fix64::refuse_division() {
    throw std::domain_error("Fix64 division by zero");
}

void Fix64::refuse_root() {
    throw std::domain_error("Fix64 square root of a negative number");
}

std::string Fix64::ToString() const {
    constexpr std::uint64_t kFractionScale = 10'000'000'000ULL;  // ten digits
    const std::uint64_t units = detail::magnitude(_raw);
    std::uint64_t whole = units >> FractionBits;
    // A 32-bit fraction times 10^10 can need 66 bits, hence the wide type.
    const UInt128 fraction = units & 0xFFFFFFFFULL;
    // Round half away from zero: add half a step of 2^-32 before dropping it.
    std::uint64_t digits =
        static_cast<std::uint64_t>((fraction * kFractionScale + (UInt128{1} << 31)) >> FractionBits);
    if (digits == kFractionScale) {
        ++whole;
        digits = 0;
    }
    std::string text = _raw < 0 ? "-" : "";
    text += std::to_string(whole);
    if (digits != 0) {
        std::string fraction_text = std::to_string(digits);
        // Raw 1 gives digits 2, padded with nine zeros to 0.0000000002; raw 2^31 gives 5000000000,
        // trimmed to 0.5.
        fraction_text.insert(0, 10 - fraction_text.size(), '0');
        fraction_text.erase(fraction_text.find_last_not_of('0') + 1);
        text += '.' + fraction_text;
    }
    return text;
}

}  // namespace platform::fix64
