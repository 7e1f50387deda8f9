#pragma once

#include <cstdint>
#include <string_view>

namespace platform::text {

// Invariant-culture number reading: surrounding white space and one leading "+" or "-" are
// allowed; nothing else may follow the number. False, with value untouched, when the text does
// not read or the number does not fit the type.
bool TryParseInt32(std::string_view text, std::int32_t& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
bool TryParseUInt32(std::string_view text, std::uint32_t& value);
bool TryParseUInt64(std::string_view text, std::uint64_t& value);
// Decimal or exponent form ("1.5", "-2e3", ".5"); rounded to the nearest value of the type.
bool TryParseFloat(std::string_view text, float& value);
bool TryParseDouble(std::string_view text, double& value);
// "true" or "false" in any letter case.
bool TryParseBool(std::string_view text, bool& value);

}  // namespace platform::text
