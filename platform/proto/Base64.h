#pragma once

#include <string>
#include <string_view>

namespace platform::proto {

// Standard base64 with padding (the JSON forms of `bytes`, the serialized schema records).
std::string Base64Encode(std::string_view bytes);
// False on a character outside the alphabet or a bad length; whitespace is not accepted.
bool TryBase64Decode(std::string_view text, std::string& bytes);

}  // namespace platform::proto
