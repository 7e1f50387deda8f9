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

}  // namespace platform::text
