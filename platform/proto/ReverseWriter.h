#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/proto/WireFormat.h"

namespace platform::proto {

// Writes the binary encoding back to front in one walk of the message tree: a nested message is
// written first and its length, now known, is put in front of it, so no sizing walk comes before
// (the sizing walk touches every record a second time). The bytes are the same as a forward write.
// The buffer grows at its front as needed.
class ReverseWriter {
public:
    ReverseWriter() = default;
    ReverseWriter(const ReverseWriter&) = delete;
    ReverseWriter& operator=(const ReverseWriter&) = delete;

    // Starts over, keeping the buffer.
    void Clear() { _pos = _end; }
    std::size_t Written() const { return static_cast<std::size_t>(_end - _pos); }
    const std::uint8_t* Data() const { return _pos; }
    std::string_view View() const { return {reinterpret_cast<const char*>(_pos), Written()}; }

    [[gnu::always_inline]] void PrependVarint64(std::uint64_t value) {
        if (value < 0x80) {
            if (_pos == _begin) grow(1);
            *--_pos = static_cast<std::uint8_t>(value);
            return;
        }
        if (value < 0x4000) {
            std::uint8_t* pos = reserve(2);
            pos[0] = static_cast<std::uint8_t>(value | 0x80);
            pos[1] = static_cast<std::uint8_t>(value >> 7);
            return;
        }
        const std::size_t size = VarintSize64(value);
        std::uint8_t* pos = reserve(size);
        while (value >= 0x80) {
            *pos++ = static_cast<std::uint8_t>(value | 0x80);
            value >>= 7;
        }
        *pos = static_cast<std::uint8_t>(value);
    }
    [[gnu::always_inline]] void PrependVarint32(std::uint32_t value) { PrependVarint64(value); }
    [[gnu::always_inline]] void PrependTag(std::uint32_t tag) { PrependVarint64(tag); }
    [[gnu::always_inline]] void PrependInt32(std::int32_t value) {
        PrependVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    [[gnu::always_inline]] void PrependFixed32(std::uint32_t value) {
        std::uint8_t* pos = reserve(4);
        for (int i = 0; i < 4; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    [[gnu::always_inline]] void PrependFixed64(std::uint64_t value) {
        std::uint8_t* pos = reserve(8);
        for (int i = 0; i < 8; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void PrependRaw(const void* data, std::size_t size) {
        if (size == 0) return;
        std::memcpy(reserve(size), data, size);
    }
    // Room for size bytes in front of what is written, to be filled front to back by the caller.
    [[gnu::always_inline]] std::uint8_t* reserve(std::size_t size) {
        if (static_cast<std::size_t>(_pos - _begin) < size) grow(size);
        _pos -= size;
        return _pos;
    }

private:
    void grow(std::size_t at_least);

    std::unique_ptr<std::uint8_t[]> _buffer;
    std::uint8_t* _begin = nullptr;
    std::uint8_t* _pos = nullptr;
    std::uint8_t* _end = nullptr;
};

}  // namespace platform::proto
