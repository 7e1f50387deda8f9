#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace DIDadezazev::Fuzz {

// Reads a fuzz input front to back. Past the end every read answers zero or an empty piece, so a
// target never needs to check the length itself.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : _data(data, size) {}

    bool Empty() const { return _offset >= _data.size(); }
    std::size_t Remaining() const { return Empty() ? 0 : _data.size() - _offset; }

    std::uint8_t Byte();
    std::uint16_t U16();
    std::int32_t I32();
    // A value in [0, count) from one byte (count 1 to 256); 0 for a count of 0.
    std::size_t Choose(std::size_t count) { return count == 0 ? 0 : Byte() % count; }
    // The next piece: a 2-byte little-endian length and that many bytes (fewer at the end).
    std::span<const std::uint8_t> Piece();
    std::span<const std::uint8_t> Rest();

private:
    std::span<const std::uint8_t> _data;
    std::size_t _offset = 0;
};

// Writes inputs in the form FuzzInput reads (the seed corpora).
class FuzzInputWriter {
public:
    FuzzInputWriter& Byte(std::uint8_t value);
    FuzzInputWriter& U16(std::uint16_t value);
    FuzzInputWriter& I32(std::int32_t value);
    // Longer pieces are cut to the 2-byte length.
    FuzzInputWriter& Piece(const std::string& bytes);
    FuzzInputWriter& Raw(const std::string& bytes);

    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

}  // namespace DIDadezazev::Fuzz
