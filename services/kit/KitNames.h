#pragma once

#include <cstdint>
#include <string>

namespace DIDadezazev {

// The camel-case names the kit shows its enumeration values by ("Google", "UnknownError"); a
// number the enumeration does not name is shown as its decimal digits.
std::string KitErrorCodeName(std::int32_t code);
std::string KitPlatformName(std::int32_t platform);

}  // namespace DIDadezazev
