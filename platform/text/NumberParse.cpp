/*
 * Turns text into numbers and booleans without throwing: each public function reports success in
 * its result and writes value only then. The integer and floating entry points forward to two
 * templates, which share one step that trims the text and takes off the sign. Both then give the
 * number to std::from_chars and insist that it consumed every character.
 */
#include "platform/text/NumberParse.h"

#include <cctype>
#include <charconv>
#include <string>

namespace platform::text {

namespace {

// Only the view shrinks; the characters stay in the caller's buffer. The casts matter because
// std::isspace is undefined for a negative char.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool is_number_start(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

// The number text without its sign; false when the sign is not followed by a digit or a point,
// which also keeps from_chars from reading "inf", "nan" or a second sign.
bool split_sign(std::string_view text, bool& negative, std::string_view& digits) {
    text = trimmed(text);
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    digits = text;
    return !text.empty() && is_number_start(text.front());
}

template <class T>
bool parse_integer(std::string_view text, T& value) {
    bool negative = false;
    std::string_view digits;
    if (!split_sign(text, negative, digits)) return false;
    // Read with the sign so that the most negative value fits.
    const std::string signed_text = (negative ? "-" : "") + std::string(digits);
    T result{};
    const char* end = signed_text.data() + signed_text.size();
    // from_chars takes no minus for an unsigned type, so "-1" fails for uint32 instead of
    // wrapping, and "-0" fails too.
    const auto parsed = std::from_chars(signed_text.data(), end, result);
    // Stopping early counts as failure: "12x" stops at the x and "1.5" at the point.
    if (parsed.ec != std::errc() || parsed.ptr != end) return false;
    value = result;
    return true;
}

template <class T>
bool parse_floating(std::string_view text, T& value) {
    bool negative = false;
    std::string_view digits;
    if (!split_sign(text, negative, digits)) return false;
    T result{};
    const char* end = digits.data() + digits.size();
    // digits holds no sign, so the magnitude is read here and negated below: "-2e3" gives 2000,
    // then -2000. A number too large for T, such as "1e400" for double, sets ec and fails.
    const auto parsed = std::from_chars(digits.data(), end, result, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != end) return false;
    value = negative ? -result : result;
    return true;
}

}  // namespace

bool TryParseInt32(std::string_view text, std::int32_t& value) {
    return parse_integer(text, value);
}
bool TryParseInt64(std::string_view text, std::int64_t& value) {
    return parse_integer(text, value);
}
bool TryParseUInt32(std::string_view text, std::uint32_t& value) {
    return parse_integer(text, value);
}
bool TryParseUInt64(std::string_view text, std::uint64_t& value) {
    return parse_integer(text, value);
}
bool TryParseFloat(std::string_view text, float& value) {
    return parse_floating(text, value);
}
bool TryParseDouble(std::string_view text, double& value) {
    return parse_floating(text, value);
}

bool TryParseBool(std::string_view text, bool& value) {
    std::string lower(trimmed(text));
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole trimmed word must match, so " TRUE " reads as true while "1" fails.
    if (lower != "true" && lower != "false") return false;
    value = lower == "true";
    return true;
}

}  // namespace platform::text
