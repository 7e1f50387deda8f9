#include "progression/NicknameRule.h"

#include <algorithm>

namespace DIDadezazev::Progression {

namespace {

bool is_space(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string NicknameRule::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_space(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && is_space(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::size_t NicknameRule::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!is_continuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string NicknameRule::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_continuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

NicknameRule::Verdict NicknameRule::Check(std::string_view trimmed) {
    const std::size_t length = CharacterCount(trimmed);
    if (length < MinLength || length > MaxLength) return Verdict::Length;
    // For the text an input field gives (well-formed UTF-8) this is the window's test "the encoding
    // is longer than the character count"; it also keeps stray bytes that are no UTF-8 at all out of
    // the saved record.
    const bool ascii = std::all_of(trimmed.begin(), trimmed.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? Verdict::Accepted : Verdict::NotAscii;
}

}  // namespace DIDadezazev::Progression
