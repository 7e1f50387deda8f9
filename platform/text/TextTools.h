#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// ASCII-only case folding: resource paths and member names are ASCII, and a locale must not change
// how they compare.
std::string ToLowerAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);

// Every piece between separators, empty pieces included ("a,,b" gives "a", "", "b").
std::vector<std::string_view> Split(std::string_view text, char separator);

// The text broken into lines of at most max_chars bytes for a label that does not wrap: at spaces,
// and a longer word (a file path) after a '/' where it has one, else where it must (never inside a
// UTF-8 sequence). Line ends already in the text stay.
std::string WrapLines(std::string_view text, std::size_t max_chars);

}  // namespace platform::text
