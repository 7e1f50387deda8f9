#include "lobby/cards/NicknameRules.h"

namespace DIDadezazev {

namespace {

bool is_space(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string NicknameRules::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_space(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && is_space(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::size_t NicknameRules::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!is_continuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string NicknameRules::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_continuation(static_cast<unsigned char>(text[i]))) continue;
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

std::string NicknameRules::LimitLength(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (CharacterCount(trimmed) > MaxLength) return FirstCharacters(trimmed, MaxLength);
    return text;
}

std::string NicknameRules::Validate(const std::string& trimmed,
                                    const std::function<bool(const std::string&)>& censored) {
    const std::size_t length = CharacterCount(trimmed);
    if (length < MinLength || length > MaxLength) return LengthError;
    if (censored && censored(trimmed)) return CensoredError;
    if (trimmed.size() > length) return InvalidError;
    return "";
}

}  // namespace DIDadezazev
