#pragma once

// Reference arithmetic for the Fix64 tests, written independently of the code under test:
// magnitudes in 32-bit limbs, bitwise long division and digit-by-digit square root.

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace platform::fix64::reference {

using UInt128 = unsigned __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

inline std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
}

// Sign and magnitude -> saturated raw value.
inline std::int64_t clamp(bool negative, UInt128 mag) {
    if (negative) return mag >= (UInt128{1} << 63) ? kMin : -static_cast<std::int64_t>(mag);
    return mag > static_cast<UInt128>(kMax) ? kMax : static_cast<std::int64_t>(mag);
}

inline std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    const std::uint64_t x = magnitude(a), y = magnitude(b);
    const std::uint64_t x1 = x >> 32, x0 = x & 0xFFFFFFFF, y1 = y >> 32, y0 = y & 0xFFFFFFFF;
    // floor(|a||b| / 2^32): every partial product but the lowest is a multiple of 2^32.
    UInt128 mag = (static_cast<UInt128>(x1 * y1) << 32) + static_cast<UInt128>(x1 * y0) +
                  static_cast<UInt128>(x0 * y1) + ((x0 * y0) >> 32);
    return clamp((a < 0) != (b < 0), mag);
}

// Restoring division of |a| * 2^32 by |b|, one bit at a time.
inline std::int64_t Divide(std::int64_t a, std::int64_t b) {
    const UInt128 dividend = static_cast<UInt128>(magnitude(a)) << 32;
    const UInt128 divisor = magnitude(b);
    UInt128 quotient = 0, remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        remainder = (remainder << 1) | ((dividend >> bit) & 1);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= UInt128{1} << bit;
        }
    }
    return clamp((a < 0) != (b < 0), quotient);
}

inline std::int64_t Add(std::int64_t a, std::int64_t b) {
    // Exact in 128 bits, then clamped.
    const __int128 sum = static_cast<__int128>(a) + b;
    return sum > kMax ? kMax : sum < kMin ? kMin : static_cast<std::int64_t>(sum);
}

inline std::int64_t Subtract(std::int64_t a, std::int64_t b) {
    const __int128 difference = static_cast<__int128>(a) - b;
    return difference > kMax ? kMax : difference < kMin ? kMin : static_cast<std::int64_t>(difference);
}

// Digit-by-digit (base 4) square root of raw * 2^32.
inline std::int64_t Sqrt(std::int64_t raw) {
    UInt128 n = static_cast<UInt128>(raw) << 32;
    UInt128 root = 0;
    UInt128 bit = UInt128{1} << 126;
    while (bit > n)
        bit >>= 2;
    while (bit != 0) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return static_cast<std::int64_t>(root);
}

// Range ends, small values and values around whole numbers, then random raw values of every size.
inline std::vector<std::int64_t> SampleValues(int random_count) {
    std::vector<std::int64_t> values = {0,
                                        1,
                                        -1,
                                        2,
                                        std::int64_t{1} << 31,
                                        std::int64_t{1} << 32,
                                        -(std::int64_t{1} << 32),
                                        (std::int64_t{1} << 32) + 1,
                                        (std::int64_t{1} << 32) - 1,
                                        std::int64_t{3} << 32,
                                        std::int64_t{46341} << 32,
                                        -(std::int64_t{46341} << 32),
                                        std::int64_t{1} << 62,
                                        kMax,
                                        kMax - 1,
                                        kMin,
                                        kMin + 1};
    std::mt19937_64 engine(20240611);
    for (int i = 0; i < random_count; ++i) {
        const int bits = static_cast<int>(engine() % 64);
        values.push_back(static_cast<std::int64_t>(engine()) >> bits);
    }
    return values;
}

}  // namespace platform::fix64::reference
