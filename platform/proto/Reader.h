#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/proto/WireFormat.h"

namespace platform::proto {

class UnknownFieldSet;

// Reads the binary encoding. Every read returns false on malformed input and records the first
// error; nothing is thrown, so a bad frame from the network is a failed parse and never a crash.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size)
        : _begin(data), _pos(data), _end(data + size), _input_end(data + size) {}

    // The reads below sit on the hot path of every field and are forced inline; each leaves
    // its rare cases to an out-of-line step.
    // Next key of the current message; false at its end (no error) or on a malformed key.
    [[gnu::always_inline]] bool ReadTag(std::uint32_t& tag) {
        if (_pos == _end) return false;
        // One-byte key with a non-zero field number and a wire type other than end-group, 6 or 7.
        if (*_pos < 0x80 && *_pos >= 8 && ((0x2F >> (*_pos & 7)) & 1)) {
            tag = *_pos++;
            return true;
        }
        return read_tag_slow(tag);
    }
    // One- and two-byte varints (small numbers, most lengths) are read here without a loop.
    [[gnu::always_inline]] bool ReadVarint64(std::uint64_t& value) {
        if (_end - _pos >= 2) {
            const std::uint64_t first = _pos[0];
            if (first < 0x80) {
                value = first;
                ++_pos;
                return true;
            }
            const std::uint64_t second = _pos[1];
            if (second < 0x80) {
                value = (first & 0x7F) | (second << 7);
                _pos += 2;
                return true;
            }
        } else if (_pos != _end && *_pos < 0x80) {
            value = *_pos++;
            return true;
        }
        return read_varint_slow(value);
    }
    [[gnu::always_inline]] bool ReadVarint32(std::uint32_t& value) {
        std::uint64_t wide;
        if (!ReadVarint64(wide)) return false;
        value = static_cast<std::uint32_t>(wide);
        return true;
    }
    // Takes the next byte when it is the one-byte key `tag`: the key a field most likely has
    // next (the following field of a record, the next entry of a list) is met without a dispatch.
    [[gnu::always_inline]] bool TryTake(std::uint8_t tag) {
        if (_pos != _end && *_pos == tag) {
            ++_pos;
            return true;
        }
        return false;
    }
    bool ReadFixed32(std::uint32_t& value);
    bool ReadFixed64(std::uint64_t& value);
    // A length prefix; fails when the length runs past the end of the current message.
    [[gnu::always_inline]] bool ReadLength(std::size_t& length) {
        std::uint64_t wide;
        if (!ReadVarint64(wide)) return false;
        if (wide > static_cast<std::uint64_t>(_end - _pos))
            return Fail("length runs past the end of the input");
        length = static_cast<std::size_t>(wide);
        return true;
    }
    bool ReadBytes(std::string& bytes);
    // Text is kept as well-formed UTF-8 (ill-formed bytes become U+FFFD).
    bool ReadString(std::string& text);

    // Nested message bodies: BeginNested reads the length and narrows the input to it, checking the
    // nesting limit; EndNested restores the outer end.
    [[gnu::always_inline]] bool BeginNested(const std::uint8_t*& outer_end) {
        std::size_t length = 0;
        if (!ReadLength(length)) return false;
        if (_depth >= kRecursionLimit) return Fail("messages nest deeper than the recursion limit of 100");
        ++_depth;
        outer_end = _end;
        _end = _pos + length;
        return true;
    }
    [[gnu::always_inline]] void EndNested(const std::uint8_t* outer_end) {
        _end = outer_end;
        --_depth;
    }
    // A packed list: narrows the input to the list's length without counting as nesting.
    bool BeginPacked(const std::uint8_t*& outer_end) {
        std::size_t length = 0;
        if (!ReadLength(length)) return false;
        outer_end = _end;
        _end = _pos + length;
        return true;
    }
    void EndPacked(const std::uint8_t* outer_end) { _end = outer_end; }
    bool AtEnd() const { return _pos == _end; }
    const std::uint8_t* Position() const { return _pos; }
    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _pos); }
    // How many length-delimited records with key `tag` follow one another from here, the one
    // whose key was just read included (for reserving room for a list or a map before reading
    // it). Looks at keys and lengths only and reads nothing; a malformed record ends the count.
    std::size_t CountRecords(std::uint32_t tag) const;

    // Keeps a field the class does not declare (or declares with another wire type).
    bool ReadUnknownField(std::uint32_t tag, UnknownFieldSet& unknown_fields);

    bool Fail(std::string_view what);
    bool Failed() const { return _failed; }
    // Clean end of a message body: no error was met.
    bool Finished() const { return !_failed; }
    const std::string& Error() const { return _error; }
    std::size_t Offset() const { return static_cast<std::size_t>(_pos - _begin); }

private:
    bool read_tag_slow(std::uint32_t& tag);
    bool read_raw_tag(std::uint32_t& tag);
    bool read_varint_slow(std::uint64_t& value);
    bool read_group(std::uint32_t number, UnknownFieldSet& group);
    bool read_unknown_value(std::uint32_t tag, UnknownFieldSet& unknown_fields);

    const std::uint8_t* _begin;
    const std::uint8_t* _pos;
    const std::uint8_t* _end;
    // The end of the whole input, which a nested message's end never passes.
    const std::uint8_t* const _input_end;
    int _depth = 0;
    bool _failed = false;
    std::string _error;
};

}  // namespace platform::proto
