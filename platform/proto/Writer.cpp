#include "platform/proto/Writer.h"

#include <cstring>

namespace platform::proto {

void Writer::WriteRaw(const void* data, std::size_t size) {
    if (size == 0 || !reserve(size)) return;
    std::memcpy(_pos, data, size);
    _pos += size;
}

}  // namespace platform::proto
