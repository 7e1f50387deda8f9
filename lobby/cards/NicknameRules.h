#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "progression/NicknameRule.h"

namespace DIDadezazev {

// The nickname window's rules of a new nickname: the lobby's rule (which the lobby applies too),
// the censored words, and the toasts.
struct NicknameRules {
    static constexpr std::size_t MaxLength = Progression::NicknameRule::MaxLength;
    static constexpr std::size_t MinLength = Progression::NicknameRule::MinLength;
    static constexpr const char* LengthError = "Nickname length must between 3 and 10.";
    static constexpr const char* CensoredError = "Nickname shoult not contain censored word.";
    static constexpr const char* InvalidError = "Nickname contains invalid words.";

    // The text without leading and trailing white space.
    static std::string Trim(std::string_view text);
    // Characters (code points) of UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);
    // The first `count` characters of UTF-8 text.
    static std::string FirstCharacters(std::string_view text, std::size_t count);
    // What the input shows after a change: the first ten characters of the trimmed text when that
    // is longer than ten, else the text unchanged.
    static std::string LimitLength(const std::string& text);
    // The toast of the first failed check of a trimmed name, or "" when it may be sent.
    static std::string Validate(const std::string& trimmed,
                                const std::function<bool(const std::string&)>& censored);
};

}  // namespace DIDadezazev
