#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::text {

// Standard Base64 (alphabet A-Z a-z 0-9 + /) with "=" padding.
std::string EncodeBase64(std::string_view bytes);
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Spaces, tabs and line breaks are skipped. False, with bytes untouched, for any other character
// outside the alphabet, a length that is not a multiple of four, or padding that is not at the end.
bool TryDecodeBase64(std::string_view text, std::string& bytes);

}  // namespace platform::text
