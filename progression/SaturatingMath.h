/*
 * Adds, subtracts and multiplies with results pinned to the nearest end of the result type's
 * range. The int32 forms of add, subtract and multiply widen to int64 and pass through Clamp. The
 * int64 add and subtract have no wider type to use, so they detect overflow and choose the end
 * from the sign of b.
 */
#pragma once

#include <cstdint>
#include <limits>

namespace DIDadezazev::Progression {

// Balances, counts and multiples are stored as int32; the rules compute in 64 bits and clamp to
// the int32 range instead of wrapping around.
class SaturatingMath {
public:
    static std::int32_t Clamp(std::int64_t value) {
        if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }

    static std::int32_t Add(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b));
    }

    static std::int32_t Subtract(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
    }

    static std::int32_t Multiply(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
    }

    // int32 x int64 (a roll count) without leaving the int64 range on the way.
    static std::int32_t Multiply(std::int32_t a, std::int64_t b) {
        // Zero leaves here, so abs_a is at least 1 below and an abs_b past the limit alone proves
        // the product out of range.
        if (a == 0 || b == 0) return 0;
        constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
        const bool negative = (a < 0) != (b < 0);
        const std::int64_t abs_a = a < 0 ? -static_cast<std::int64_t>(a) : a;
        // Negating the int64 minimum would overflow; limit + 1 replaces it, and any nonzero a
        // still ends at an int32 bound.
        const std::int64_t abs_b =
            b < 0 ? (b == std::numeric_limits<std::int64_t>::min() ? limit + 1 : -b) : b;
        // The first test short-circuits, so both factors are at most 2147483648 when multiplied
        // and the product fits in int64.
        if (abs_b > limit + 1 || abs_a * abs_b > limit + 1)
            return negative ? std::numeric_limits<std::int32_t>::min()
                            : std::numeric_limits<std::int32_t>::max();
        return Clamp(negative ? -(abs_a * abs_b) : abs_a * abs_b);
    }

    static std::int64_t Add(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        // Overflow needs operands of the same sign, so b alone tells the direction.
        if (__builtin_add_overflow(a, b, &result))
            return b > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return result;
    }

    static std::int64_t Subtract(std::int64_t a, std::int64_t b) {
        std::int64_t result = 0;
        // Taking away a negative b can pass only the upper end, a positive b only the lower.
        if (__builtin_sub_overflow(a, b, &result))
            return b < 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
        return result;
    }
};

}  // namespace DIDadezazev::Progression
