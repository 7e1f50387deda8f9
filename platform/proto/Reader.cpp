#include "platform/proto/Reader.h"

#include "platform/proto/UnknownFieldSet.h"
#include "platform/proto/Utf8.h"

namespace platform::proto {

bool Reader::Fail(std::string_view what) {
    if (!_failed) {
        _failed = true;
        _error = "invalid message: " + std::string(what) + " at byte " + std::to_string(Offset());
    }
    _pos = _end;
    return false;
}

bool Reader::read_varint_slow(std::uint64_t& value) {
    if (_end - _pos >= kMaxVarintBytes) {
        // Enough input for the longest varint: no end checks, and the steps unrolled.
        const std::uint8_t* p = _pos;
        std::uint64_t result = 0;
#pragma GCC unroll 10
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            const std::uint64_t byte = p[i];
            result |= (byte & 0x7F) << (7 * i);
            if (byte < 0x80) {
                _pos = p + i + 1;
                value = result;
                return true;
            }
        }
        _pos = p + kMaxVarintBytes;
        return Fail("varint longer than ten bytes");
    }
    std::uint64_t result = 0;
    for (int i = 0; i < kMaxVarintBytes; ++i) {
        if (_pos == _end) return Fail("input ends inside a varint");
        const std::uint8_t byte = *_pos++;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if (byte < 0x80) {
            value = result;
            return true;
        }
    }
    return Fail("varint longer than ten bytes");
}

bool Reader::read_raw_tag(std::uint32_t& tag) {
    std::uint64_t wide;
    if (!ReadVarint64(wide)) return false;
    if (wide > 0xFFFFFFFFu) return Fail("key out of range");
    tag = static_cast<std::uint32_t>(wide);
    if (TagFieldNumber(tag) == 0) return Fail("field number 0");
    const auto type = static_cast<std::uint32_t>(TagWireType(tag));
    if (type > static_cast<std::uint32_t>(WireType::Fixed32))
        return Fail("invalid wire type " + std::to_string(type));
    return true;
}

bool Reader::read_tag_slow(std::uint32_t& tag) {
    if (!read_raw_tag(tag)) return false;
    if (TagWireType(tag) == WireType::EndGroup) return Fail("end-group key outside a group");
    return true;
}

bool Reader::ReadFixed32(std::uint32_t& value) {
    if (_end - _pos < 4) return Fail("input ends inside a fixed32 value");
    value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(_pos[i]) << (8 * i);
    _pos += 4;
    return true;
}

bool Reader::ReadFixed64(std::uint64_t& value) {
    if (_end - _pos < 8) return Fail("input ends inside a fixed64 value");
    value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(_pos[i]) << (8 * i);
    _pos += 8;
    return true;
}

bool Reader::ReadLength(std::size_t& length) {
    std::uint64_t wide;
    if (!ReadVarint64(wide)) return false;
    if (wide > static_cast<std::uint64_t>(_end - _pos)) return Fail("length runs past the end of the input");
    length = static_cast<std::size_t>(wide);
    return true;
}

bool Reader::ReadBytes(std::string& bytes) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    bytes.assign(reinterpret_cast<const char*>(_pos), length);
    _pos += length;
    return true;
}

bool Reader::ReadString(std::string& text) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    const std::string_view raw(reinterpret_cast<const char*>(_pos), length);
    _pos += length;
    if (IsValidUtf8(raw))
        text.assign(raw);
    else
        text = RepairUtf8(raw);
    return true;
}

bool Reader::BeginNested(const std::uint8_t*& outer_end) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    if (_depth >= kRecursionLimit) return Fail("messages nest deeper than the recursion limit of 100");
    ++_depth;
    outer_end = _end;
    _end = _pos + length;
    return true;
}

bool Reader::BeginPacked(const std::uint8_t*& outer_end) {
    std::size_t length = 0;
    if (!ReadLength(length)) return false;
    outer_end = _end;
    _end = _pos + length;
    return true;
}

bool Reader::ReadUnknownField(std::uint32_t tag, UnknownFieldSet& unknown_fields) {
    return read_unknown_value(tag, unknown_fields);
}

bool Reader::read_unknown_value(std::uint32_t tag, UnknownFieldSet& unknown_fields) {
    const std::uint32_t number = TagFieldNumber(tag);
    switch (TagWireType(tag)) {
        case WireType::Varint: {
            std::uint64_t value;
            if (!ReadVarint64(value)) return false;
            unknown_fields.AddVarint(number, value);
            return true;
        }
        case WireType::Fixed64: {
            std::uint64_t value;
            if (!ReadFixed64(value)) return false;
            unknown_fields.AddFixed64(number, value);
            return true;
        }
        case WireType::LengthDelimited: {
            std::string bytes;
            if (!ReadBytes(bytes)) return false;
            unknown_fields.AddLengthDelimited(number, std::move(bytes));
            return true;
        }
        case WireType::StartGroup:
            return read_group(number, unknown_fields.AddGroup(number));
        case WireType::Fixed32: {
            std::uint32_t value;
            if (!ReadFixed32(value)) return false;
            unknown_fields.AddFixed32(number, value);
            return true;
        }
        case WireType::EndGroup:
            break;
    }
    return Fail("end-group key outside a group");
}

bool Reader::read_group(std::uint32_t number, UnknownFieldSet& group) {
    if (_depth >= kRecursionLimit) return Fail("groups nest deeper than the recursion limit of 100");
    ++_depth;
    std::uint32_t tag;
    while (_pos != _end) {
        if (!read_raw_tag(tag)) return false;
        if (TagWireType(tag) == WireType::EndGroup) {
            if (TagFieldNumber(tag) != number) return Fail("end-group key does not match its group");
            --_depth;
            return true;
        }
        if (!read_unknown_value(tag, group)) return false;
    }
    return Fail("input ends inside a group");
}

}  // namespace platform::proto
