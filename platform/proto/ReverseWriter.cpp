#include "platform/proto/ReverseWriter.h"

#include <algorithm>

namespace platform::proto {

// The written bytes move to the back of a buffer at least twice as large.
void ReverseWriter::grow(std::size_t at_least) {
    const std::size_t written = Written();
    const std::size_t capacity =
        std::max<std::size_t>({256, 2 * static_cast<std::size_t>(_end - _begin), written + at_least + 64});
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[capacity]);
    std::uint8_t* end = buffer.get() + capacity;
    if (written > 0) std::memcpy(end - written, _pos, written);
    _buffer = std::move(buffer);
    _begin = _buffer.get();
    _end = end;
    _pos = end - written;
}

}  // namespace platform::proto
