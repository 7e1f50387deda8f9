/*
 * Checks EncodeBase64 and TryDecodeBase64 against fixed pairs and against each other, then which
 * input the decoder tolerates or refuses.
 */
#include "platform/text/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::text {
namespace {

// The bytes are a std::string built with an explicit length where they contain a zero, since a
// plain C string would end there.
struct Vector {
    std::string bytes;
    const char* text;
};

// The test vectors of RFC 4648, and bytes that are not text.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
    {std::string("\xfb\xef\xbe", 3), "++++"},
    {std::string("\xff\xff\xff", 3), "////"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(EncodeBase64(v.bytes), v.text);
        // Starts non-empty so that a decoder which appended to its output would fail; the empty
        // text must clear it too.
        std::string bytes = "old";
        ASSERT_TRUE(TryDecodeBase64(v.text, bytes)) << v.text;
        EXPECT_EQ(bytes, v.bytes) << v.text;
    }
    const std::uint8_t raw[] = {0, 255, 254, 128};
    EXPECT_EQ(EncodeBase64(std::span<const std::uint8_t>(raw)), "AP/+gA==");
}

TEST(Base64Test, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    // 37 leaves a remainder of 1 when divided by 3, so successive sizes run through the cases of
    // no, two and one padding signs.
    for (std::size_t size = 0; size <= bytes.size(); size += 37) {
        std::string decoded;
        ASSERT_TRUE(TryDecodeBase64(EncodeBase64(bytes.substr(0, size)), decoded));
        EXPECT_EQ(decoded, bytes.substr(0, size));
    }
}

TEST(Base64Test, SkipsWhitespace) {
    std::string bytes;
    ASSERT_TRUE(TryDecodeBase64(" Zm9v\r\nYmFy\t", bytes));
    EXPECT_EQ(bytes, "foobar");
}

TEST(Base64Test, RefusesMalformedText) {
    // Covers missing padding, a stray character, data after padding, padding in the middle, and
    // the '-' and '_' of the URL alphabet. A refusal must leave the output as it was.
    for (const char* text :
         {"Zm9", "Zm9vY", "Zm9v!A==", "Zg=a", "Z===", "=Zg=", "Zg==Zg==", "Zm-v", "Zm_v", "===="}) {
        std::string bytes = "untouched";
        EXPECT_FALSE(TryDecodeBase64(text, bytes)) << text;
        EXPECT_EQ(bytes, "untouched") << text;
    }
}

}  // namespace
}  // namespace platform::text
