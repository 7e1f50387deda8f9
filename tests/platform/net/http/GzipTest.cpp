/*
 * Packs generated bytes with Gzip, unpacks them with TryGunzip, and checks that damaged input is
 * refused with a message and no output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/http/Gzip.h"

namespace {

using platform::net::http::Gzip;
using platform::net::http::TryGunzip;

std::vector<std::uint8_t> bytes_of(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    // The i / 7 term keeps the pattern from repeating every 256 bytes.
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 7) & 0xFF);
    return bytes;
}

TEST(Gzip, RoundTripsOneMemberOfAnyLength) {
    for (std::size_t length : {0u, 1u, 1024u, 1025u, 70000u}) {
        const auto plain = bytes_of(length);
        const auto packed = Gzip(plain);
        // A gzip member has a header of at least ten bytes and a trailer of eight, so even empty
        // input packs to 18 or more.
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1F);  // the gzip magic, not a bare deflate stream
        EXPECT_EQ(packed[1], 0x8B);
        std::vector<std::uint8_t> unpacked;
        std::string error;
        ASSERT_TRUE(TryGunzip(packed, unpacked, error)) << error;
        EXPECT_EQ(unpacked, plain);
    }
}

TEST(Gzip, RejectsDamagedInputWithAMessage) {
    const auto packed = Gzip(bytes_of(4000));
    std::vector<std::uint8_t> flipped(packed.begin(), packed.end());
    ASSERT_GT(flipped.size(), 8u);
    // The trailer is the CRC32 and then the length, four bytes each, so the sixth byte from the
    // end belongs to the checksum and the compressed data stays intact.
    flipped.at(flipped.size() - 6) =
        static_cast<std::uint8_t>(~flipped.at(flipped.size() - 6));  // in the CRC32
    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    auto trailing = packed;
    trailing.push_back(0);
    std::vector<std::uint8_t> not_gzip = {'h', 'e', 'l', 'l', 'o'};
    for (const std::vector<std::uint8_t>* input : {&flipped, &truncated, &trailing, &not_gzip}) {
        std::vector<std::uint8_t> output;
        std::string error;
        EXPECT_FALSE(TryGunzip(*input, output, error));
        EXPECT_NE(error.find("gunzip"), std::string::npos);
        // This holds even for the flipped checksum, where the data itself still inflates.
        EXPECT_TRUE(output.empty());
    }
}

}  // namespace
