#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace DIDadezazev::Progression {

// What makes a nickname: the device's nickname window checks it before sending, and the lobby
// applies the same check, no stricter, so a name the window sends is a name the lobby keeps. The
// window also refuses censored words; their list is the device's.
struct NicknameRule {
    static constexpr std::size_t MinLength = 3;
    static constexpr std::size_t MaxLength = 10;

    enum class Verdict { Accepted, Length, NotAscii };

    // The text without leading and trailing white space (space, tab, line feed, carriage return,
    // vertical tab, form feed).
    static std::string Trim(std::string_view text);
    // Characters (code points) of UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);
    // The first `count` characters of UTF-8 text.
    static std::string FirstCharacters(std::string_view text, std::size_t count);
    // A trimmed name: 3 to 10 characters first, then 7-bit ASCII only.
    static Verdict Check(std::string_view trimmed);
};

}  // namespace DIDadezazev::Progression
