#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/kit/RC4.h"

namespace {

using DIDadezazev::RC4;
using Bytes = std::vector<std::uint8_t>;

Bytes hex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

Bytes text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// RFC 6229: the keystream (the cipher of zero bytes) at a few offsets for keys of 40, 64 and 128
// bits.
TEST(RC4, MatchesTheRfc6229Keystreams) {
    struct Case {
        const char* key;
        std::size_t offset;
        const char* stream;
    };
    const Case cases[] = {
        {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
        {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
        {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
        {"0102030405060708", 0, "97ab8a1bf0afb96132f2f67258da15a8"},
        {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    };
    for (const Case& c : cases) {
        const Bytes stream = RC4::Encrypt(hex(c.key), Bytes(c.offset + 16, 0));
        EXPECT_EQ(Bytes(stream.begin() + static_cast<long>(c.offset), stream.end()), hex(c.stream))
            << "key " << c.key << " offset " << c.offset;
    }
}

TEST(RC4, MatchesTheClassicTextVectors) {
    EXPECT_EQ(RC4::Encrypt(text_bytes("Key"), text_bytes("Plaintext")), hex("bbf316e8d940af0ad3"));
    EXPECT_EQ(RC4::Encrypt(text_bytes("Wiki"), text_bytes("pedia")), hex("1021bf0420"));
    EXPECT_EQ(RC4::Encrypt(text_bytes("Secret"), text_bytes("Attack at dawn")),
              hex("45a01f645fc35b383552544b9bf5"));
}

TEST(RC4, RoundTripsEveryLengthWithoutCarryingState) {
    const Bytes key = text_bytes("placeholder-bi-secret");
    for (std::size_t length : {0u, 1u, 255u, 256u, 257u, 5000u}) {
        Bytes plain(length);
        for (std::size_t i = 0; i < length; ++i)
            plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const Bytes cipher = RC4::Encrypt(key, plain);
        EXPECT_EQ(cipher.size(), length);
        EXPECT_EQ(RC4::Encrypt(key, plain), cipher);
        EXPECT_EQ(RC4::Decrypt(key, cipher), plain);
    }
}

TEST(RC4, OnlyTheFirst256KeyBytesCount) {
    Bytes long_key(300);
    for (std::size_t i = 0; i < long_key.size(); ++i)
        long_key[i] = static_cast<std::uint8_t>(i * 13);
    const Bytes first(long_key.begin(), long_key.begin() + 256);
    const Bytes data = text_bytes("the same stream either way");
    EXPECT_EQ(RC4::Encrypt(long_key, data), RC4::Encrypt(first, data));
}

TEST(RC4, AnEmptyKeyIsRefused) {
    EXPECT_THROW(RC4::Encrypt(Bytes{}, text_bytes("x")), std::invalid_argument);
}

TEST(RC4, TextFormsUseUtf16LittleEndianAndBase64) {
    // "Key" and "Plaintext" as UTF-16LE give a known cipher when done by hand with the byte form.
    const Bytes key16 = {'K', 0, 'e', 0, 'y', 0};
    const Bytes data16 = {'P', 0, 'l', 0, 'a', 0, 'i', 0, 'n', 0};
    const std::string cipher = RC4::Encrypt("Key", "Plain");
    const Bytes expected = RC4::Encrypt(key16, data16);
    std::string back;
    ASSERT_TRUE(RC4::TryDecrypt("Key", cipher, back));
    EXPECT_EQ(back, "Plain");
    EXPECT_EQ(cipher.size() % 4, 0u);
    EXPECT_EQ(cipher.size(), ((expected.size() + 2) / 3) * 4);

    for (const std::string& text :
         {std::string(""), std::string("a"), std::string("zw\xC3\xB6lf \xE4\xB8\xAD \xF0\x9F\x98\x80")}) {
        std::string round;
        ASSERT_TRUE(RC4::TryDecrypt("secret", RC4::Encrypt("secret", text), round));
        EXPECT_EQ(round, text);
    }
    std::string ignored;
    EXPECT_FALSE(RC4::TryDecrypt("secret", "not base64 !", ignored));
}

}  // namespace
