/*
 * Limits and checks a nickname, leaving the counting to NicknameRule and adding the censored-word
 * test and the toast texts.
 */
#include "lobby/cards/NicknameRules.h"

#include "progression/NicknameRule.h"

namespace DIDadezazev {

using Progression::NicknameRule;

std::string NicknameRules::Trim(std::string_view text) {
    return NicknameRule::Trim(text);
}

std::size_t NicknameRules::CharacterCount(std::string_view text) {
    return NicknameRule::CharacterCount(text);
}

std::string NicknameRules::FirstCharacters(std::string_view text, std::size_t count) {
    return NicknameRule::FirstCharacters(text, count);
}

std::string NicknameRules::LimitLength(const std::string& text) {
    const std::string trimmed = Trim(text);
    // Twelve letters are cut to ten, while ten letters and a trailing space stay as typed.
    if (CharacterCount(trimmed) > MaxLength) return FirstCharacters(trimmed, MaxLength);
    return text;
}

std::string NicknameRules::Validate(const std::string& trimmed,
                                    const std::function<bool(const std::string&)>& censored) {
    const NicknameRule::Verdict verdict = NicknameRule::Check(trimmed);
    if (verdict == NicknameRule::Verdict::Length) return LengthError;
    // Tested before NotAscii, so a name that fails both gets CensoredError. An empty function
    // skips this test.
    if (censored && censored(trimmed)) return CensoredError;
    if (verdict == NicknameRule::Verdict::NotAscii) return InvalidError;
    return "";
}

}  // namespace DIDadezazev
