#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace platform::text {

// The one rule for an integer held in a JSON number: an exact JSON integer, or a whole number
// written with a fraction part (7.0, as other writers and hand-edited tables produce), that the
// type I holds exactly. False, with value untouched, for anything else (1.5, NaN, out of range,
// a text, a bool). Json is any nlohmann::basic_json.
template <class I, class Json>
bool TryReadJsonInteger(const Json& json, I& value) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    using limits = std::numeric_limits<I>;
    if (json.is_number_unsigned()) {
        const auto number = json.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(limits::max())) return false;
        value = static_cast<I>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (number < 0 || static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(limits::max()))
                return false;
        } else {
            if (number < static_cast<std::int64_t>(limits::min()) ||
                number > static_cast<std::int64_t>(limits::max()))
                return false;
        }
        value = static_cast<I>(number);
        return true;
    }
    if (json.is_number_float()) {
        // 2^digits is an exact double and the first value past the type's range.
        const double number = json.template get<double>();
        const double upper = std::ldexp(1.0, limits::digits);
        const double lower = limits::is_signed ? -upper : 0.0;
        if (!std::isfinite(number) || std::trunc(number) != number || number < lower || number >= upper)
            return false;
        value = static_cast<I>(number);
        return true;
    }
    return false;
}

}  // namespace platform::text
