/*
 * Decodes the binary wire format by moving _pos towards _end, an end that nested messages and
 * packed lists pull in for a while. The inline reads in the header settle one-byte keys and short
 * varints, so the slow steps here get the longer, rarer or malformed ones. A failure keeps the
 * first error and uses up the current range, so a caller's key loop stops just as it does at a
 * clean end and has to ask Failed() which it was. Fields without a declaration go into an
 * UnknownFieldSet, with groups read recursively.
 */
#include "platform/proto/Reader.h"

#include <bit>
#include <cstring>

#include "platform/proto/UnknownFieldSet.h"
#include "platform/proto/Utf8.h"

namespace platform::proto {

// Returns false so that a read can end with return Fail(...). Only the current _end is reached:
// once EndNested restores an outer end there may be bytes left again, so callers must pass the
// false result up.
bool Reader::Fail(std::string_view what) {
    if (!_failed) {
        _failed = true;
        // Offset() depends on _pos, so the text is built before the jump to _end below.
        _error = "invalid message: " + std::string(what) + " at byte " + std::to_string(Offset());
    }
    _pos = _end;
    return false;
}

bool Reader::read_varint_slow(std::uint64_t& value) {
    // Up to eight bytes (every Fix64 of the battle records) are read as one word: the first byte
    // without its high bit ends the varint, and the seven-bit groups are packed together in three
    // steps. The word may reach past the current message (its last field), never past the input.
    if constexpr (std::endian::native == std::endian::little) {
        if (_input_end - _pos >= 8) {
            std::uint64_t word;
            std::memcpy(&word, _pos, sizeof word);
            // Each byte with a clear high bit leaves 0x80 in its place here. Zero means that none
            // of the eight bytes ends the varint, and the loops below take over from an unmoved
            // _pos.
            if (const std::uint64_t stops = ~word & 0x8080808080808080ULL) {
                // The lowest stop bit is bit 7 of its byte: for 80 80 01 it is bit 23, and (23 >>
                // 3) + 1 gives 3 bytes.
                const int length = (__builtin_ctzll(stops) >> 3) + 1;
                if (length > _end - _pos) {
                    // The reported offset becomes the end of the message, as in the byte-by-byte
                    // loop, which has consumed everything by the time it fails.
                    _pos = _end;
                    return Fail("input ends inside a varint");
                }
                // The xor keeps the bits up to the lowest stop bit, which drops the bytes of
                // whatever follows the varint. 80 80 01 leaves 0x010000; the first step keeps it,
                // the second shifts it right by 2 to 0x4000, and the third keeps that: 16384.
                std::uint64_t x = word & (stops ^ (stops - 1)) & 0x7F7F7F7F7F7F7F7FULL;
                x = ((x & 0x7F007F007F007F00ULL) >> 1) | (x & 0x007F007F007F007FULL);
                x = ((x & 0x3FFF00003FFF0000ULL) >> 2) | (x & 0x00003FFF00003FFFULL);
                x = ((x & 0x0FFFFFFF00000000ULL) >> 4) | (x & 0x000000000FFFFFFFULL);
                _pos += length;
                value = x;
                return true;
            }
        }
    }
    if (_end - _pos >= kMaxVarintBytes) {
        // Enough input for the longest varint: no end checks, and the steps unrolled.
        const std::uint8_t* p = _pos;
        std::uint64_t result = 0;
#pragma GCC unroll 10
        for (int i = 0; i < kMaxVarintBytes; ++i) {
            const std::uint64_t byte = p[i];
            // The tenth byte is shifted by 63, so only its lowest bit reaches the result and its
            // other bits are dropped without an error.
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
    // Fewer than ten bytes are left, so the end is checked before each one.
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

// Reads a key of any valid wire type, end-group included, because read_group needs to see that
// one; read_tag_slow refuses it for everyone else.
bool Reader::read_raw_tag(std::uint32_t& tag) {
    std::uint64_t wide;
    if (!ReadVarint64(wide)) return false;
    if (wide > 0xFFFFFFFFu) return Fail("key out of range");
    tag = static_cast<std::uint32_t>(wide);
    // The low three bits hold the wire type, so keys 0 to 7 have no field number.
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
    // Put together from the lowest byte up, which gives the same value on any host byte order and
    // needs no alignment of _pos.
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

// ReadLength has checked the length against the bytes that remain, so a huge claimed length fails
// before any memory is allocated for it.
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
    // Moves on by the length in the input, since repaired text may have another length. Ill-formed
    // text does not fail the read.
    _pos += length;
    if (IsValidUtf8(raw))
        text.assign(raw);
    else
        text = RepairUtf8(raw);
    return true;
}

namespace {

// A varint at p, moving p past it; false when it runs past end or past ten bytes.
bool peek_varint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& value) {
    // On failure p has moved and value is partial, so CountRecords stops at once without using
    // either.
    value = 0;
    for (int i = 0; i < kMaxVarintBytes && p != end; ++i) {
        const std::uint8_t byte = *p++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if (byte < 0x80) return true;
    }
    return false;
}

}  // namespace

// Walks a local pointer from the length of the current record. With tag 0x0A and the bytes 02 x y
// 0A 01 z 12, it skips two bytes, meets the tag, skips one, meets 0x12 and returns 2.
std::size_t Reader::CountRecords(std::uint32_t tag) const {
    const std::uint8_t* p = _pos;
    std::size_t count = 0;
    std::uint64_t number;
    for (;;) {
        // Most records are shorter than 128 bytes, and most keys take one byte.
        if (p != _end && *p < 0x80)
            number = *p++;
        else if (!peek_varint(p, _end, number))
            break;
        // A record cut off by the end of the message is not counted.
        if (number > static_cast<std::uint64_t>(_end - p)) break;
        p += number;
        ++count;
        // A byte of 0x80 or more is only the start of a longer key, so the direct comparison holds
        // just for one-byte tags.
        if (p != _end && *p == tag && tag < 0x80) {
            ++p;
            continue;
        }
        if (!peek_varint(p, _end, number) || number != tag) break;
    }
    return count;
}

bool Reader::ReadUnknownField(std::uint32_t tag, UnknownFieldSet& unknown_fields) {
    return read_unknown_value(tag, unknown_fields);
}

// Plain values are added only after they were read in full, so a failed read adds nothing for
// them.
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
            // The group is added first and filled in place, so a failure inside it leaves a partly
            // filled group in the set.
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
    // The depth is shared with BeginNested, so groups inside nested messages count towards the
    // same limit. It bounds the recursion between this method and read_unknown_value.
    if (_depth >= kRecursionLimit) return Fail("groups nest deeper than the recursion limit of 100");
    ++_depth;
    std::uint32_t tag;
    while (_pos != _end) {
        if (!read_raw_tag(tag)) return false;
        if (TagWireType(tag) == WireType::EndGroup) {
            // Inner groups consume their own end keys in the recursive call, so an end key seen
            // here has to carry this group's number.
            if (TagFieldNumber(tag) != number) return Fail("end-group key does not match its group");
            --_depth;
            return true;
        }
        if (!read_unknown_value(tag, group)) return false;
    }
    return Fail("input ends inside a group");
}

}  // namespace platform::proto
