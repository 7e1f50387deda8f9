#pragma once

#include <cstdint>
#include <span>

namespace DIDadezazev {

// A message with no fields and no schema, parsed once at start-up so the message runtime's
// parsing path is linked and warmed before the first frame arrives; it never travels.
class PreventStripMessage {
public:
    // Always succeeds for an empty range; any byte is refused.
    static bool TryParse(std::span<const std::uint8_t> data) { return data.empty(); }
    std::int32_t CalculateSize() const { return 0; }
    bool Equals(const PreventStripMessage&) const { return false; }
};

}  // namespace DIDadezazev
