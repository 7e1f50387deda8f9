#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DIDadezazev {

// The service kit's body cipher: plain RC4 (no dropped keystream, no nonce), state made fresh from
// the key for every call. The key must hold at least one byte; an empty key is refused with
// std::invalid_argument, since the key schedule would divide by its length.
class RC4 {
public:
    using Bytes = std::vector<std::uint8_t>;
    using State = std::array<std::uint8_t, 256>;

    static Bytes Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    static Bytes Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

    // Text forms: key and data as UTF-16LE bytes, the cipher text in padded standard Base64.
    static std::string Encrypt(std::string_view key, std::string_view data);
    // False when data is not Base64 or the deciphered bytes are not UTF-16LE text.
    static bool TryDecrypt(std::string_view key, std::string_view data, std::string& text);

    static State EncryptInitalize(std::span<const std::uint8_t> key);
    static Bytes EncryptOutput(State state, std::span<const std::uint8_t> data);
    static void Swap(State& state, std::size_t i, std::size_t j);
};

// UTF-8 text to UTF-16 little-endian bytes and back; false on ill-formed input.
bool TryUtf8ToUtf16LE(std::string_view text, std::vector<std::uint8_t>& bytes);
bool TryUtf16LEToUtf8(std::span<const std::uint8_t> bytes, std::string& text);

}  // namespace DIDadezazev
