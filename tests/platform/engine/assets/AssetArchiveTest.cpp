/*
 * Builds asset archives in memory, reads them back, and damages chosen bytes to see how the reader
 * answers. sample_archive supplies intact bytes, and resealed recomputes the closing CRC-32 after
 * an edit. The hand-written offsets follow the layout the writer produces: header, archive name,
 * entry count, then an entry's name length, name, type length, type and size, with the checksum at
 * the very end. A change to that layout has to be carried into these offsets too.
 */
#include "platform/engine/assets/AssetArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two entries share the name "tarvane" and differ only in type, and one entry has no content, so
// lookup by type and zero-length data are both covered by this one archive.
Bytes sample_archive() {
    AssetArchiveWriter writer("config/tarvane.ab");
    std::string error;
    EXPECT_TRUE(writer.TryAdd("tarvane", "json", std::string_view(R"({"1":{}})"), error));
    EXPECT_TRUE(writer.TryAdd("empty", "txt", std::string_view(""), error));
    EXPECT_TRUE(writer.TryAdd("tarvane", "spriteatlas", std::string_view(R"({"Sprites":[]})"), error));
    return writer.Serialize();
}

// Replaces the trailing checksum so a test reaches the structural check it aims at.
Bytes resealed(Bytes bytes) {
    // With fewer than four bytes there is no checksum to drop, and the subtraction below would
    // wrap around.
    if (bytes.size() < 4) return bytes;
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = Crc32(bytes);
    // The checksum is stored low byte first: 0xCBF43926 would be appended as 26 39 F4 CB.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

// Offset of the entry count: magic, version, flags, name length, then the 17-byte name.
constexpr std::size_t CountOffset = 4 + 2 + 2 + 2 + 17;

TEST(AssetArchiveTest, WrittenArchiveReadsBackEntryForEntry) {
    AssetArchive archive;
    std::string error;
    ASSERT_TRUE(AssetArchive::TryRead(sample_archive(), archive, error)) << error;
    EXPECT_EQ(archive.Name, "config/tarvane.ab");
    ASSERT_EQ(archive.Entries.size(), 3u);
    EXPECT_EQ(archive.Entries[0].Name, "tarvane");
    EXPECT_EQ(archive.Entries[0].Type, "json");
    EXPECT_EQ(std::string(archive.Entries[0].Bytes.begin(), archive.Entries[0].Bytes.end()), R"({"1":{}})");
    EXPECT_TRUE(archive.Entries[1].Bytes.empty());
    // A lookup without a type returns the first entry added under that name. The result points
    // into Entries, so it is only good while that vector is unchanged.
    EXPECT_EQ(archive.Find("tarvane"), &archive.Entries[0]);
    EXPECT_EQ(archive.Find("tarvane", "spriteatlas"), &archive.Entries[2]);
    EXPECT_EQ(archive.Find("missing"), nullptr);
}

TEST(AssetArchiveTest, EveryTruncationIsRefusedWithAnError) {
    const Bytes whole = sample_archive();
    // Starts at the empty input and stops one byte short of the whole archive, which is the one
    // length that must load. The prefixes are not resealed.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        AssetArchive archive;
        std::string error;
        EXPECT_FALSE(AssetArchive::TryRead(Bytes(whole.begin(), whole.begin() + length), archive, error))
            << "length " << length;
        EXPECT_FALSE(error.empty()) << "length " << length;
    }
}

TEST(AssetArchiveTest, MalformedArchivesAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* reason;
    };
    // The reason is a fragment looked for in the reader's message, so a case passes only if the
    // archive is refused for the fault planted in it, not for some other one.
    const Case cases[] = {
        {"bad magic",
         [] {
             Bytes b = sample_archive();
             b[0] = 'X';
             return resealed(b);
         },
         "bad magic"},
        {"newer version",
         [] {
             Bytes b = sample_archive();
             b[4] = 2;
             return resealed(b);
         },
         "version 2"},
        {"unknown flags",
         [] {
             Bytes b = sample_archive();
             b[6] = 1;
             return resealed(b);
         },
         "flags 1"},
        {"flipped content byte",
         [] {
             Bytes b = sample_archive();
             // The last four bytes are the checksum, so this hits the second-to-last content byte.
             // The result is deliberately not resealed, because the mismatch is what is being
             // tested.
             b[b.size() - 6] ^= 0x40;
             return b;
         },
         "checksum"},
        {"stray byte",
         [] {
             Bytes b = sample_archive();
             // The zero goes between the last content and the checksum. Resealing then covers it,
             // leaving a byte that belongs to no entry.
             b.insert(b.end() - 4, 0);
             return resealed(b);
         },
         "stray"},
        {"huge entry count",
         [] {
             Bytes b = sample_archive();
             // This is the high byte of the little-endian count, so 3 entries become 0x7F000003.
             b[CountOffset + 3] = 0x7F;
             return resealed(b);
         },
         "entry count"},
        {"entry size past the end",
         [] {
             AssetArchiveWriter writer("a.ab");
             std::string error;
             writer.TryAdd("x", "txt", std::string_view("abc"), error);
             Bytes b = writer.Serialize();
             // Counting back from the end: 4 checksum bytes, 3 of content, 8 of size. The entry
             // now claims 200 bytes where 3 are present.
             b[b.size() - 4 - 3 - 8] = 200;  // the only entry's size, low byte
             return resealed(b);
         },
         "past the end"},
        {"empty entry name",
         [] {
             AssetArchiveWriter writer("a.ab");
             std::string error;
             writer.TryAdd("x", "", std::string_view(""), error);
             Bytes b = writer.Serialize();
             b[4 + 2 + 2 + 2 + 4 + 4] = 0;  // the first name length, 1 -> 0
             return resealed(b);
         },
         "name length"},
        {"duplicate entry",
         [] {
             AssetArchiveWriter writer("a.ab");
             std::string error;
             writer.TryAdd("x", "txt", std::string_view(""), error);
             writer.TryAdd("y", "txt", std::string_view(""), error);
             Bytes b = writer.Serialize();
             // The header, the name "a.ab" and the count take 18 bytes, the first entry 15, and
             // the second name's length 2, giving offset 35. Turning "y" into "x" there makes both
             // entries x of type txt.
             const std::size_t second_name = 4 + 2 + 2 + 2 + 4 + 4 + (2 + 1 + 1 + 3 + 8) + 2;
             b[second_name] = 'x';
             return resealed(b);
         },
         "twice"},
    };
    for (const Case& c : cases) {
        AssetArchive archive;
        std::string error;
        EXPECT_FALSE(AssetArchive::TryRead(c.make(), archive, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // A refused read must leave no entries behind, even when the fault lies in a later entry,
        // as in the duplicate case.
        EXPECT_TRUE(archive.Entries.empty()) << c.name;
    }
}

TEST(AssetArchiveTest, WriterRefusesWhatTheReaderWouldRefuse) {
    AssetArchiveWriter writer("a.ab");
    std::string error;
    EXPECT_TRUE(writer.TryAdd("x", "json", std::string_view("{}"), error));
    // Name and type together must be unique: a second x of type json is refused, while x as a
    // spriteatlas is accepted below.
    EXPECT_FALSE(writer.TryAdd("x", "json", std::string_view("{}"), error));
    EXPECT_TRUE(writer.TryAdd("x", "spriteatlas", std::string_view("{}"), error));
    EXPECT_FALSE(writer.TryAdd("", "json", std::string_view("{}"), error));
    EXPECT_FALSE(
        writer.TryAdd(std::string(AssetArchive::MaxNameLength + 1, 'n'), "", std::string_view(""), error));
    // Refused additions leave no trace, so only the two accepted entries are counted.
    EXPECT_EQ(writer.EntryCount(), 2u);
}

TEST(AssetArchiveTest, Crc32MatchesTheStandardCheckValue) {
    const std::string text = "123456789";
    EXPECT_EQ(Crc32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
    // Empty input is valid and gives zero.
    EXPECT_EQ(Crc32({}), 0u);
}

}  // namespace
}  // namespace platform::engine
