#pragma once

#include <string>

namespace platform::text {

// A new random (version 4) GUID as 36 characters: lower-case hex digits in groups 8-4-4-4-12.
std::string NewGuid();

}  // namespace platform::text
