#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace platform::fix64 {

namespace detail {

inline std::uint64_t magnitude(std::int64_t raw) {
    return raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
}

// floor(sqrt(raw * 2^32)) for raw >= 0. The estimate is the hardware square root of raw in double
// precision, within one of the root (which is below 2^48); exact integer steps then correct it, so
// the result never depends on how the floating-point unit rounds.
inline std::uint64_t root_of_scaled(std::int64_t raw) {
    using UInt128 = unsigned __int128;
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
inline std::uint64_t divide_128_by_64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__)
    // One hardware division; the library routine for 128-bit operands is several times slower.
    std::uint64_t quotient = 0, remainder = 0;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : [divisor] "r"(divisor), "a"(low), "d"(high)
            : "cc");
    return quotient;
#else
    using UInt128 = unsigned __int128;
    return static_cast<std::uint64_t>(((static_cast<UInt128>(high) << 64) | low) / divisor);
#endif
}

}  // namespace detail

// Signed fixed-point number: the raw int64 is the value times 2^32, so the range is
// [-2^31, 2^31 - 2^-32] in steps of 2^-32.
//
// Rounding and range rules (every party of a battle must get the same bits):
// - + - * / saturate: a result beyond the range becomes MaxValue or MinValue.
// - * and / are computed exactly in 128 bits, then truncated toward zero, then saturated.
// - / and % by zero throw std::domain_error; callers that can meet a zero divisor guard it.
// - Sqrt is the exact floor of the true square root; a negative argument throws std::domain_error.
// - From an integer: exact, saturating when the value is outside [-2^31, 2^31).
// - From a float: value x 2^32 truncated toward zero, saturating; NaN gives zero.
// - To an integer: the floor. To a float or double: the raw value rounded to that type, times 2^-32.
class Fix64 {
public:
    static constexpr int FractionBits = 32;

    static const Fix64 Zero;
    static const Fix64 One;
    static const Fix64 Half;
    static const Fix64 MaxValue;
    static const Fix64 MinValue;
    static const Fix64 Pi;  // truncated to the step

    constexpr Fix64() = default;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) constexpr explicit Fix64(T value)
        : _raw(raw_of_integer(value)) {}

    explicit Fix64(float value);

    // Deleted so that a double never becomes a Fix64 by accident: configuration and rules
    // convert from single precision only (write 0.5f).
    Fix64(double value) = delete;

    static constexpr Fix64 FromRaw(std::int64_t raw) {
        Fix64 result;
        result._raw = raw;
        return result;
    }

    constexpr std::int64_t Raw() const { return _raw; }

    // Floor; always fits in 32 bits.
    constexpr std::int32_t ToInt() const { return static_cast<std::int32_t>(_raw >> FractionBits); }
    float ToFloat() const;
    double ToDouble() const;

    constexpr explicit operator std::int32_t() const { return ToInt(); }
    constexpr explicit operator std::int64_t() const { return ToInt(); }
    explicit operator float() const { return ToFloat(); }
    explicit operator double() const { return ToDouble(); }

    static constexpr Fix64 Abs(Fix64 value) {
        if (value._raw == std::numeric_limits<std::int64_t>::min()) return FromRaw(max_raw);
        return FromRaw(value._raw < 0 ? -value._raw : value._raw);
    }
    // Inline, as the division: a movement step takes a root and two quotients.
    static Fix64 Sqrt(Fix64 value) {
        if (value._raw < 0) refuse_root();
        return FromRaw(static_cast<std::int64_t>(detail::root_of_scaled(value._raw)));
    }

    // The exact decimal value with at most ten fraction digits, halves away from zero, no trailing
    // zeros ("0.##########"), for logs and debug texts.
    std::string ToString() const;

    friend constexpr Fix64 operator+(Fix64 a, Fix64 b) {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(a._raw, b._raw, &sum)) return FromRaw(b._raw > 0 ? max_raw : min_raw);
        return FromRaw(sum);
    }
    friend constexpr Fix64 operator-(Fix64 a, Fix64 b) {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(a._raw, b._raw, &difference))
            return FromRaw(b._raw < 0 ? max_raw : min_raw);
        return FromRaw(difference);
    }
    friend constexpr Fix64 operator-(Fix64 a) { return FromRaw(0) - a; }
    friend constexpr Fix64 operator+(Fix64 a) { return a; }
    // Inline: the simulation multiplies in its innermost loops. The product over 2^32 toward zero
    // is the shift of the product raised by 2^32 - 1 when negative; that quotient fits in 64 bits
    // exactly when the adjusted product's upper word lies in [-2^31, 2^31), one test instead of two
    // 128-bit comparisons.
    friend constexpr Fix64 operator*(Fix64 a, Fix64 b) {
#if defined(__x86_64__)
        if (!std::is_constant_evaluated()) return multiply_x86_64(a._raw, b._raw);
#endif
        const __int128 product = static_cast<__int128>(a._raw) * b._raw;
        const std::int64_t sign = static_cast<std::int64_t>(product >> 64) >> 63;
        const __int128 adjusted = product + static_cast<std::uint32_t>(sign);
        const std::int64_t high = static_cast<std::int64_t>(adjusted >> 64);
        if ((static_cast<std::uint64_t>(high) + (std::uint64_t{1} << 31)) >> 32 != 0)
            return FromRaw(high < 0 ? min_raw : max_raw);
        return FromRaw(static_cast<std::int64_t>(adjusted >> FractionBits));
    }
    friend Fix64 operator/(Fix64 a, Fix64 b) {
        if (b._raw == 0) refuse_division();
        const std::uint64_t dividend = detail::magnitude(a._raw);
        const std::uint64_t divisor = detail::magnitude(b._raw);
        const bool negative = (a._raw < 0) != (b._raw < 0);
        // A quotient of 2^64 or more saturates in any case; skipping it keeps the division 128 by 64 bits.
        if ((dividend >> FractionBits) >= divisor) return negative ? FromRaw(min_raw) : FromRaw(max_raw);
        const std::uint64_t quotient =
            detail::divide_128_by_64(dividend >> FractionBits, dividend << FractionBits, divisor);
        // The saturation of the signed quotient, on its magnitude: a negative one reaches down to 2^63.
        constexpr std::uint64_t kMagnitudeOfMin = std::uint64_t{1} << 63;
        if (negative)
            return quotient >= kMagnitudeOfMin ? FromRaw(min_raw)
                                               : FromRaw(-static_cast<std::int64_t>(quotient));
        return quotient >= kMagnitudeOfMin ? FromRaw(max_raw) : FromRaw(static_cast<std::int64_t>(quotient));
    }
    // Remainder of the truncating division of the raw values (sign of a); never saturates.
    friend Fix64 operator%(Fix64 a, Fix64 b);

    Fix64& operator+=(Fix64 other) {
        return *this = *this + other;
    }
    Fix64& operator-=(Fix64 other) {
        return *this = *this - other;
    }
    Fix64& operator*=(Fix64 other) {
        return *this = *this * other;
    }
    Fix64& operator/=(Fix64 other) {
        return *this = *this / other;
    }
    Fix64& operator%=(Fix64 other) {
        return *this = *this % other;
    }

    friend constexpr bool operator==(Fix64 a, Fix64 b) = default;
    friend constexpr std::strong_ordering operator<=>(Fix64 a, Fix64 b) = default;

private:
    // Out of line: the throw is the rare path.
    [[noreturn]] static void refuse_division();
    [[noreturn]] static void refuse_root();

    static constexpr std::int64_t max_raw = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t min_raw = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t int_limit = std::int64_t{1} << 31;  // first integer that does not fit

#if defined(__x86_64__)
    // The same steps on the two words of one signed multiply: the compiler tends to build a
    // 128-bit product of values it has spilled from three multiplies and their sign words. The
    // raise is an add with carry, the range test a sign extension of the upper word, and the
    // middle 64 bits one double shift.
    static Fix64 multiply_x86_64(std::int64_t a, std::int64_t b) {
        std::uint64_t low = 0;
        std::int64_t high = 0;
        std::uint64_t raise = 0;
        __asm__(
            "imulq %[b]\n\t"
            "movq %%rdx, %[raise]\n\t"
            "sarq $63, %[raise]\n\t"
            "shrq $32, %[raise]\n\t"
            "addq %[raise], %%rax\n\t"
            "adcq $0, %%rdx"
            : "=a"(low), "=d"(high), [raise] "=&r"(raise)
            : "a"(a), [b] "rm"(b)
            : "cc");
        if (high != static_cast<std::int32_t>(high)) return FromRaw(high < 0 ? min_raw : max_raw);
        __asm__("shrdq $32, %[high], %[low]" : [low] "+r"(low) : [high] "r"(high) : "cc");
        return FromRaw(static_cast<std::int64_t>(low));
    }
#endif

    template <class T>
    static constexpr std::int64_t raw_of_integer(T value) {
        if constexpr (std::is_signed_v<T>) {
            if (static_cast<std::int64_t>(value) >= int_limit) return max_raw;
            if (static_cast<std::int64_t>(value) < -int_limit) return min_raw;
            return static_cast<std::int64_t>(value) * (std::int64_t{1} << FractionBits);
        } else {
            if (static_cast<std::uint64_t>(value) >= static_cast<std::uint64_t>(int_limit)) return max_raw;
            return static_cast<std::int64_t>(value) * (std::int64_t{1} << FractionBits);
        }
    }

    std::int64_t _raw = 0;
};

inline constexpr Fix64 Fix64::Zero = Fix64::FromRaw(0);
inline constexpr Fix64 Fix64::One = Fix64::FromRaw(std::int64_t{1} << 32);
inline constexpr Fix64 Fix64::Half = Fix64::FromRaw(std::int64_t{1} << 31);
inline constexpr Fix64 Fix64::MaxValue = Fix64::FromRaw(std::numeric_limits<std::int64_t>::max());
inline constexpr Fix64 Fix64::MinValue = Fix64::FromRaw(std::numeric_limits<std::int64_t>::min());
inline constexpr Fix64 Fix64::Pi = Fix64::FromRaw(0x3243F6A88);

}  // namespace platform::fix64
