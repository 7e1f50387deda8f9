#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace DIDadezazev {

// MD5 digest (RFC 1321), fed in pieces so that a file needs no more memory than its read buffer.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view bytes);
    // The digest of everything fed so far; the object is spent afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);

private:
    void process_block(const std::uint8_t* block);

    std::array<std::uint32_t, 4> _state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::array<std::uint8_t, 64> _buffer = {};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;  // bytes fed
};

}  // namespace DIDadezazev
