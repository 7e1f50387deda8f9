#pragma once

#include <string>
#include <string_view>

namespace platform::proto {

bool IsValidUtf8(std::string_view text);
// Replaces each ill-formed sequence (its maximal valid prefix) by U+FFFD, the way text decoders do,
// so that every text a message holds can be written as JSON.
std::string RepairUtf8(std::string_view text);

}  // namespace platform::proto
