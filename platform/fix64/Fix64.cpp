#include "platform/fix64/Fix64.h"

#include <cmath>
#include <stdexcept>

namespace platform::fix64 {

namespace {

using UInt128 = unsigned __int128;

std::uint64_t magnitude(std::int64_t raw) {
    return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
}

// floor(sqrt(raw * 2^32)) for raw >= 0. The estimate is the hardware square root of raw in double
// precision, within one of the root (which is below 2^48); exact integer steps then correct it, so
// the result never depends on how the floating-point unit rounds.
std::uint64_t root_of_scaled(std::int64_t raw) {
    const UInt128 n = static_cast<UInt128>(raw) << 32;
    // The estimate is below 2^49, so the signed conversion (one instruction) holds it.
    std::uint64_t root =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(std::sqrt(static_cast<double>(raw)) * 65536.0));
    while (static_cast<UInt128>(root) * root > n)
        --root;
    while (static_cast<UInt128>(root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient fits in 64 bits.
std::uint64_t divide_128_by_64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
    // One hardware division; the library routine for 128-bit operands is several times slower.
    std::uint64_t quotient = 0, remainder = 0;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : [divisor] "r"(divisor), "a"(low), "d"(high)
            : "cc");
    return quotient;
#else
    return static_cast<std::uint64_t>(((static_cast<UInt128>(high) << 64) | low) / divisor);
#endif
}

}  // namespace

Fix64::Fix64(float value) {
    if (std::isnan(value)) return;
    // Exact: a float times 2^32 is representable as a double.
    const double scaled = static_cast<double>(value) * 4294967296.0;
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

Fix64 operator/(Fix64 a, Fix64 b) {
    if (b._raw == 0) throw std::domain_error("Fix64 division by zero");
    const std::uint64_t dividend = magnitude(a._raw);
    const std::uint64_t divisor = magnitude(b._raw);
    const bool negative = (a._raw < 0) != (b._raw < 0);
    // A quotient of 2^64 or more saturates in any case; skipping it keeps the division 128 by 64 bits.
    if ((dividend >> Fix64::FractionBits) >= divisor) return negative ? Fix64::MinValue : Fix64::MaxValue;
    const std::uint64_t quotient =
        divide_128_by_64(dividend >> Fix64::FractionBits, dividend << Fix64::FractionBits, divisor);
    // The saturation of the signed quotient, on its magnitude: a negative one reaches down to 2^63.
    constexpr std::uint64_t kMagnitudeOfMin = std::uint64_t{1} << 63;
    if (negative)
        return quotient >= kMagnitudeOfMin ? Fix64::MinValue
                                           : Fix64::FromRaw(-static_cast<std::int64_t>(quotient));
    return quotient >= kMagnitudeOfMin ? Fix64::MaxValue
                                       : Fix64::FromRaw(static_cast<std::int64_t>(quotient));
}

Fix64 operator%(Fix64 a, Fix64 b) {
    if (b._raw == 0) throw std::domain_error("Fix64 division by zero");
    if (b._raw == -1) return Fix64::Zero;  // MinValue % -1 would overflow
    return Fix64::FromRaw(a._raw % b._raw);
}

Fix64 Fix64::Sqrt(Fix64 value) {
    if (value._raw < 0) throw std::domain_error("Fix64 square root of a negative number");
    return FromRaw(static_cast<std::int64_t>(root_of_scaled(value._raw)));
}

std::string Fix64::ToString() const {
    constexpr std::uint64_t kFractionScale = 10'000'000'000ULL;  // ten digits
    const std::uint64_t units = magnitude(_raw);
    std::uint64_t whole = units >> FractionBits;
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
        fraction_text.insert(0, 10 - fraction_text.size(), '0');
        fraction_text.erase(fraction_text.find_last_not_of('0') + 1);
        text += '.' + fraction_text;
    }
    return text;
}

}  // namespace platform::fix64
