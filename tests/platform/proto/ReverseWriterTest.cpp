#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/proto/ReverseWriter.h"
#include "platform/proto/Writer.h"

namespace platform::proto {
namespace {

// Every varint length at both of its ends, then a few sign-extended negatives.
std::vector<std::uint64_t> varints_of_every_length() {
    std::vector<std::uint64_t> values{0};
    for (int bytes = 1; bytes <= 10; ++bytes) {
        const int bits = 7 * (bytes - 1);
        values.push_back(std::uint64_t{1} << bits);
        values.push_back(bytes == 10 ? std::numeric_limits<std::uint64_t>::max()
                                     : (std::uint64_t{1} << (bits + 7)) - 1);
    }
    for (const std::int64_t negative :
         {std::int64_t{-1}, std::int64_t{-2}, std::numeric_limits<std::int64_t>::min()})
        values.push_back(static_cast<std::uint64_t>(negative));
    return values;
}

// Written back to front from an empty writer, many values in a row make its buffer grow several
// times, and each long varint is stored as a word that reaches in front of it: the bytes must be
// the forward writer's all the same.
TEST(ReverseWriterTest, GivesTheForwardBytesAcrossBufferGrowth) {
    const std::vector<std::uint64_t> values = varints_of_every_length();
    std::vector<std::uint64_t> sequence;
    for (int round = 0; round < 60; ++round)
        sequence.insert(sequence.end(), values.begin(), values.end());

    std::vector<std::uint8_t> forward(sequence.size() * 24);
    Writer writer(forward.data(), forward.size());
    for (const std::uint64_t value : sequence) {
        writer.WriteVarint64(value);
        writer.WriteFixed32(static_cast<std::uint32_t>(value));
        writer.WriteTag(10);
        writer.WriteVarint32(static_cast<std::uint32_t>(value & 0x3FFF));
    }
    ASSERT_FALSE(writer.Overflowed());
    forward.resize(forward.size() - writer.Remaining());

    ReverseWriter reverse;
    for (auto it = sequence.rbegin(); it != sequence.rend(); ++it) {
        // The length value stands in for a record's length: the length and its key go in together.
        reverse.PrependLengthAndTag(*it & 0x3FFF, 10);
        reverse.PrependFixed32(static_cast<std::uint32_t>(*it));
        reverse.PrependVarint64(*it);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(reverse.Data(), reverse.Data() + reverse.Written()), forward);
}

}  // namespace
}  // namespace platform::proto
