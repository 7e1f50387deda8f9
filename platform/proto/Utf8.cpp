/*
 * Checks and repairs UTF-8 with one shared decoder step, sequence_length, which either accepts a
 * whole sequence or tells how many bytes to skip. Both callers walk the text by the returned
 * count, and the repair puts one replacement character in place of each skipped stretch.
 */
#include "platform/proto/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace platform::proto {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at text[i], or 0 with `consumed` set to the length of the
// maximal prefix of an ill-formed one (at least 1).
std::size_t sequence_length(std::string_view text, std::size_t i, std::size_t& consumed) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length;
    // Only the second byte has a narrower range for some leads: E0 and F0 exclude overlong forms,
    // ED excludes surrogates, and F4 stops at U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes, the overlong leads C0 and C1, and F5 upwards cannot start a
        // sequence.
        consumed = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool in_range = i + k < text.size() && byte(i + k) >= (k == 1 ? low : 0x80) &&
                              byte(i + k) <= (k == 1 ? high : 0xBF);
        if (!in_range) {
            // The offending byte is not consumed, as it may start a sequence itself: E2 82 41
            // gives 2, and the 41 is then read as the letter A.
            consumed = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<std::uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t consumed = 0;
        const std::size_t length = sequence_length(text, i, consumed);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    // Only a size hint: replacing a single bad byte adds two, and the string grows if more is
    // needed.
    repaired.reserve(text.size() + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t consumed = 0;
        const std::size_t length = sequence_length(text, i, consumed);
        if (length == 0) {
            repaired += kReplacement;
            i += consumed;
        } else {
            repaired.append(text.substr(i, length));
            i += length;
        }
    }
    return repaired;
}

}  // namespace platform::proto
