#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/proto/WireFormat.h"

namespace platform::proto {

// Writes the binary encoding into a buffer sized beforehand from CalculateSize. Every write is
// bounds-checked; running past the end (a message changed between sizing and writing) stops the
// writing and is reported by Overflowed().
class Writer {
public:
    // The writes sit on the hot path of every message and are forced inline.
    Writer(std::uint8_t* begin, std::size_t size) : _pos(begin), _end(begin + size) {}

    // Each write works on a local copy of the position: a byte stored through _pos could alias
    // _pos itself, and the compiler would then reload it after every byte.
    [[gnu::always_inline]] void WriteVarint64(std::uint64_t value) {
        std::uint8_t* pos = _pos;
        if (static_cast<std::size_t>(_end - pos) < kMaxVarintBytes) {
            write_varint_near_end(value);
            return;
        }
        while (value >= 0x80) {
            *pos++ = static_cast<std::uint8_t>(value | 0x80);
            value >>= 7;
        }
        *pos++ = static_cast<std::uint8_t>(value);
        _pos = pos;
    }
    [[gnu::always_inline]] void WriteVarint32(std::uint32_t value) {
        std::uint8_t* pos = _pos;
        if (static_cast<std::size_t>(_end - pos) < 5) {
            write_varint_near_end(value);
            return;
        }
        while (value >= 0x80) {
            *pos++ = static_cast<std::uint8_t>(value | 0x80);
            value >>= 7;
        }
        *pos++ = static_cast<std::uint8_t>(value);
        _pos = pos;
    }
    [[gnu::always_inline]] void WriteTag(std::uint32_t tag) { WriteVarint32(tag); }
    [[gnu::always_inline]] void WriteInt32(std::int32_t value) {
        if (value >= 0)
            WriteVarint32(static_cast<std::uint32_t>(value));
        else
            WriteVarint64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    }
    [[gnu::always_inline]] void WriteFixed32(std::uint32_t value) {
        if (!reserve(4)) return;
        std::uint8_t* pos = _pos;
        for (int i = 0; i < 4; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
        _pos = pos + 4;
    }
    [[gnu::always_inline]] void WriteFixed64(std::uint64_t value) {
        if (!reserve(8)) return;
        std::uint8_t* pos = _pos;
        for (int i = 0; i < 8; ++i)
            pos[i] = static_cast<std::uint8_t>(value >> (8 * i));
        _pos = pos + 8;
    }
    void WriteRaw(const void* data, std::size_t size);
    void WriteLengthDelimited(std::string_view bytes) {
        WriteVarint32(static_cast<std::uint32_t>(bytes.size()));
        WriteRaw(bytes.data(), bytes.size());
    }

    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _pos); }
    bool Overflowed() const { return _overflowed; }

private:
    void write_varint_near_end(std::uint64_t value);

    bool reserve(std::size_t bytes) {
        if (Remaining() >= bytes) return true;
        _overflowed = true;
        _pos = _end;
        return false;
    }

    std::uint8_t* _pos;
    std::uint8_t* _end;
    bool _overflowed = false;
};

}  // namespace platform::proto
