/*
 * Turns raw fuzz bytes into numbers and pieces, and writes the same little-endian layout back for
 * seeds. Reader and writer must change together, or existing corpora would be read differently.
 */
#include "fuzz/support/FuzzInput.h"

#include <algorithm>

namespace DIDadezazev::Fuzz {

std::uint8_t FuzzInput::Byte() {
    return Empty() ? 0 : _data[_offset++];
}

std::uint16_t FuzzInput::U16() {
    // The low byte is read in its own statement because the operands of | have no fixed order:
    // bytes 34 12 must give 0x1234.
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
}

std::int32_t FuzzInput::I32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::span<const std::uint8_t> FuzzInput::Piece() {
    const std::size_t length = std::min<std::size_t>(U16(), Remaining());
    const auto piece = _data.subspan(std::min(_offset, _data.size()), length);
    _offset += length;
    return piece;
}

std::span<const std::uint8_t> FuzzInput::Rest() {
    const auto rest = _data.subspan(std::min(_offset, _data.size()));
    _offset = _data.size();
    return rest;
}

FuzzInputWriter& FuzzInputWriter::Byte(std::uint8_t value) {
    _bytes.push_back(static_cast<char>(value));
    return *this;
}

FuzzInputWriter& FuzzInputWriter::U16(std::uint16_t value) {
    Byte(static_cast<std::uint8_t>(value & 0xFF));
    return Byte(static_cast<std::uint8_t>(value >> 8));
}

FuzzInputWriter& FuzzInputWriter::I32(std::int32_t value) {
    // Shifted as unsigned, so negative values keep their bit pattern: -2 is written as FE FF FF
    // FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        Byte(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
    return *this;
}

FuzzInputWriter& FuzzInputWriter::Piece(const std::string& bytes) {
    // The prefix and the bytes appended must agree, or later reads fall out of step: 70000 bytes
    // become 65535 in both.
    const std::size_t length = std::min<std::size_t>(bytes.size(), 0xFFFF);
    U16(static_cast<std::uint16_t>(length));
    _bytes.append(bytes, 0, length);
    return *this;
}

FuzzInputWriter& FuzzInputWriter::Raw(const std::string& bytes) {
    _bytes += bytes;
    return *this;
}

}  // namespace DIDadezazev::Fuzz
