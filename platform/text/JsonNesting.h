#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::text {

// Saved documents never nest deeply; a document that does was damaged or made to hurt. The JSON
// writer (and much code that walks a document) recurses once per level, so a deep enough document
// parses fine and then overflows the stack at its first save. Readers of saved documents refuse it
// up front.
inline constexpr std::size_t MaxSavedJsonDepth = 100;

// Whether the arrays and objects of the JSON text nest no deeper than max_depth (strings and their
// escapes are skipped; the text need not be valid JSON).
bool JsonNestsWithin(std::string_view text, std::size_t max_depth = MaxSavedJsonDepth);

// Parses a saved document: false with `error` when it is not JSON or nests too deeply. Never throws.
template <class Json>
bool TryParseSavedJson(std::string_view text, Json& document, std::string& error) {
    if (!JsonNestsWithin(text)) {
        error = "it nests deeper than " + std::to_string(MaxSavedJsonDepth) + " levels";
        return false;
    }
    document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "it is not JSON";
        return false;
    }
    return true;
}

}  // namespace platform::text
