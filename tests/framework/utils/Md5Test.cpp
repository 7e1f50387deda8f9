/*
 * Checks the MD5 code against known digests, both in a single call and fed in pieces. Digests are
 * compared as hex text made by Utils::FormatMD5, so a fault in that formatter also fails these
 * tests.
 */
#include "framework/utils/Md5.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/utils/Utils.h"

namespace DIDadezazev {
namespace {

std::string hex(const Md5::Digest& digest) {
    return Utils::FormatMD5(digest);
}

struct Md5Case {
    std::string input;
    const char* digest;
};

TEST(Md5Test, KnownDigests) {
    // Padding adds one byte and an 8-byte length: 55 + 1 + 8 = 64 still fits one block, while 56
    // needs a second one.
    const Md5Case cases[] = {
        // RFC 1321 test suite
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // lengths around the padding boundary
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const Md5Case& c : cases)
        EXPECT_EQ(hex(Md5::Of(c.input)), c.digest) << c.input.size();
}

TEST(Md5Test, PiecesGiveTheSameDigestAsOneUpdate) {
    const std::string text(1000, 'a');
    // Sizes around the 64-byte block leave the internal buffer partly full, exactly full or
    // overrun. With 333 the last piece is a single byte, since 3 * 333 = 999 and substr cuts at
    // the end of the text.
    for (std::size_t piece : {1u, 7u, 63u, 64u, 65u, 333u}) {
        Md5 md5;
        for (std::size_t at = 0; at < text.size(); at += piece)
            md5.Update(std::string_view(text).substr(at, piece));
        EXPECT_EQ(hex(md5.Finish()), "cabe45dcc9ae5b66ba86600cca6b8ba8") << piece;
    }
}

}  // namespace
}  // namespace DIDadezazev
