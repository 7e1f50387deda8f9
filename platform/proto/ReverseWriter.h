#pragma once

#include <bit>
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

    // Room for `room` bytes in front of what is written. The Put steps below then write there
    // without checks, each returning the new front, and SetFront takes the last one: several
    // values (a key and its value, a length and its key) share one check.
    [[gnu::always_inline]] std::uint8_t* Front(std::size_t room) {
        if (static_cast<std::size_t>(_pos - _begin) < room) grow(room);
        return _pos;
    }
    [[gnu::always_inline]] void SetFront(std::uint8_t* pos) { _pos = pos; }
    // A varint ending at pos. Takes up to kMaxVarintBytes of room whatever its length (a long one
    // is stored as a word).
    [[gnu::always_inline]] static std::uint8_t* PutVarint(std::uint8_t* pos, std::uint64_t value) {
        if (value < 0x80) {
            *--pos = static_cast<std::uint8_t>(value);
            return pos;
        }
        if (value < 0x4000) {
            pos -= 2;
            pos[0] = static_cast<std::uint8_t>(value | 0x80);
            pos[1] = static_cast<std::uint8_t>(value >> 7);
            return pos;
        }
        if constexpr (std::endian::native == std::endian::little) {
            return value < (std::uint64_t{1} << 56) ? put_spread(pos, value) : put_long(pos, value);
        } else {
            const std::size_t size = VarintSize64(value);
            pos -= size;
            std::uint8_t* out = pos;
            while (value >= 0x80) {
                *out++ = static_cast<std::uint8_t>(value | 0x80);
                value >>= 7;
            }
            *out = static_cast<std::uint8_t>(value);
            return pos;
        }
    }
    [[gnu::always_inline]] static std::uint8_t* PutFixed32(std::uint8_t* pos, std::uint32_t value) {
        pos -= 4;
        for (int i = 0; i < 4; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return pos;
    }
    [[gnu::always_inline]] static std::uint8_t* PutFixed64(std::uint8_t* pos, std::uint64_t value) {
        pos -= 8;
        for (int i = 0; i < 8; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
        return pos;
    }

    [[gnu::always_inline]] void PrependVarint64(std::uint64_t value) {
        SetFront(PutVarint(Front(kMaxVarintBytes), value));
    }
    [[gnu::always_inline]] void PrependVarint32(std::uint32_t value) { PrependVarint64(value); }
    [[gnu::always_inline]] void PrependTag(std::uint32_t tag) { PrependVarint64(tag); }
    [[gnu::always_inline]] void PrependInt32(std::int32_t value) {
        PrependVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    // A length (of what was just written) and the key in front of it.
    [[gnu::always_inline]] void PrependLengthAndTag(std::size_t length, std::uint32_t tag) {
        std::uint8_t* pos = PutVarint(Front(2 * kMaxVarintBytes), static_cast<std::uint32_t>(length));
        SetFront(PutVarint(pos, tag));
    }
    [[gnu::always_inline]] void PrependFixed32(std::uint32_t value) { SetFront(PutFixed32(Front(4), value)); }
    [[gnu::always_inline]] void PrependFixed64(std::uint64_t value) { SetFront(PutFixed64(Front(8), value)); }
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
    // The low 56 bits of value as eight seven-bit groups, one a byte (low group first).
    [[gnu::always_inline]] static std::uint64_t spread_groups(std::uint64_t value) {
        std::uint64_t x = value;
        x = (x & 0x000000000FFFFFFFULL) | ((x & 0x00FFFFFFF0000000ULL) << 4);
        x = (x & 0x00003FFF00003FFFULL) | ((x & 0x0FFFC0000FFFC000ULL) << 2);
        return (x & 0x007F007F007F007FULL) | ((x & 0x3F803F803F803F80ULL) << 1);
    }
    // Three to eight bytes (most Fix64 values of the battle records) as one word: shifted so that
    // its highest non-zero byte is the word's last, the high bits set on the bytes below that, and
    // stored so that it ends at pos; what it puts further in front is free room.
    [[gnu::always_inline]] static std::uint8_t* put_spread(std::uint8_t* pos, std::uint64_t value) {
        const std::uint64_t groups = spread_groups(value);
        const int shift = __builtin_clzll(groups) & ~7;
        const std::uint64_t x = (groups << shift) | (0x0080808080808080ULL & (~std::uint64_t{0} << shift));
        std::memcpy(pos - 8, &x, sizeof x);
        return pos - 8 + (shift >> 3);
    }
    // Nine or ten bytes (a negative value): the top eight bits as one or two bytes, then the
    // other 56 as a word in front of them.
    [[gnu::always_inline]] static std::uint8_t* put_long(std::uint8_t* pos, std::uint64_t value) {
        const std::uint64_t top = value >> 56;
        if (top < 0x80) {
            *--pos = static_cast<std::uint8_t>(top);
        } else {
            pos -= 2;
            pos[0] = static_cast<std::uint8_t>(top | 0x80);
            pos[1] = 1;
        }
        const std::uint64_t x = spread_groups(value) | 0x8080808080808080ULL;
        pos -= 8;
        std::memcpy(pos, &x, sizeof x);
        return pos;
    }
    void grow(std::size_t at_least);

    std::unique_ptr<std::uint8_t[]> _buffer;
    std::uint8_t* _begin = nullptr;
    std::uint8_t* _pos = nullptr;
    std::uint8_t* _end = nullptr;
};

}  // namespace platform::proto
