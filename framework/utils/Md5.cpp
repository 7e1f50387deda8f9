/*
 * Computes an MD5 digest from bytes that arrive in pieces of any size. Update hashes whole 64-byte
 * blocks at once and keeps the remainder in _buffer, so between calls _buffered stays below 64.
 * Finish sends the padding and the length through the same Update, which hashes the last block,
 * and then writes out the state.
 */
#include "framework/utils/Md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace DIDadezazev {

namespace {

constexpr std::uint32_t kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32)
constexpr std::uint32_t kConstants[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Joining by shifts, lowest byte first, gives the same word on machines of either byte order.
std::uint32_t load_le(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

}  // namespace

void Md5::process_block(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = load_le(block + 4 * i);
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    // Four rounds of 16 steps, each with its own mixing function and word order; in the second, i
    // = 16 reads word 81 % 16 = 1 and i = 17 reads word 86 % 16 = 6.
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const std::uint32_t rotated =
            std::rotl(a + f + kConstants[i] + words[g], static_cast<int>(kShifts[i]));
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

void Md5::Update(std::span<const std::uint8_t> bytes) {
    _length += bytes.size();
    std::size_t offset = 0;
    if (_buffered > 0) {
        const std::size_t take = std::min(bytes.size(), _buffer.size() - _buffered);
        std::memcpy(_buffer.data() + _buffered, bytes.data(), take);
        _buffered += take;
        offset = take;
        // Still short of a block: the input is stored in full, and the copy at the end must not
        // run, as it would reset _buffered.
        if (_buffered < _buffer.size()) return;
        process_block(_buffer.data());
        _buffered = 0;
    }
    for (; offset + 64 <= bytes.size(); offset += 64)
        process_block(bytes.data() + offset);
    std::memcpy(_buffer.data(), bytes.data() + offset, bytes.size() - offset);
    _buffered = bytes.size() - offset;
}

void Md5::Update(std::string_view bytes) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Md5::Digest Md5::Finish() {
    // Taken before the padding goes in, because Update adds the padding to _length too.
    const std::uint64_t bit_length = _length * 8;
    std::uint8_t padding[72] = {0x80};
    // Fills up to 56 bytes modulo 64, leaving 8 for the length. With 3 bytes buffered that is 53,
    // and 3 + 53 + 8 = 64; with 60 buffered it takes 60 more and a second block, 128 in all. The
    // largest case, 56 buffered, uses 64 + 8 = 72 bytes, the whole array.
    const std::size_t padding_size = (_buffered < 56 ? 56 : 120) - _buffered;
    for (int i = 0; i < 8; ++i)
        padding[padding_size + i] = static_cast<std::uint8_t>(bit_length >> (8 * i));
    Update(std::span<const std::uint8_t>(padding, padding_size + 8));
    Digest digest{};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = static_cast<std::uint8_t>(_state[i] >> (8 * k));
    return digest;
}

Md5::Digest Md5::Of(std::string_view bytes) {
    Md5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

}  // namespace DIDadezazev
