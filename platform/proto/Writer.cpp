#include "platform/proto/Writer.h"

#include <cstring>

namespace platform::proto {

// Near the end of the buffer the exact size decides whether the varint still fits.
void Writer::write_varint_near_end(std::uint64_t value) {
    if (!reserve(VarintSize64(value))) return;
    while (value >= 0x80) {
        *_pos++ = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    *_pos++ = static_cast<std::uint8_t>(value);
}

void Writer::WriteRaw(const void* data, std::size_t size) {
    if (size == 0 || !reserve(size)) return;
    std::memcpy(_pos, data, size);
    _pos += size;
}

}  // namespace platform::proto
