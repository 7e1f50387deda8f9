#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// The engine's asset archive file (extension ".ab"): a named set of assets packed at build time.
//
// Layout, every integer little-endian:
//
//     offset  size  field
//     0       4     magic "TVAB"
//     4       2     format version (1)
//     6       2     flags (0; any other value is refused)
//     8       2     length of the archive's own name, then the name (UTF-8)
//     ..      4     entry count
//     ..            entry table, one record per entry:
//                       2  name length, then the name (the asset name, non-empty)
//                       1  type length, then the type (the source file's extension without the
//                          dot, lower case, may be empty)
//                       8  size of the entry's bytes
//     ..            the entries' bytes, back to back in table order
//     end-4   4     CRC-32 (IEEE) of every byte before it
//
// The bytes section must hold exactly the sizes the table announces, so a truncated or padded
// file is refused, as is a file whose checksum does not match. Two entries may share a name only
// with different types (an atlas and a template of the same name, say).
struct AssetArchiveEntry {
    std::string Name;
    std::string Type;
    std::vector<std::uint8_t> Bytes;

    // The bytes read as text (JSON, plain text), without a copy.
    std::string_view Text() const { return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()}; }
};

struct AssetArchive {
    static constexpr char Magic[4] = {'T', 'V', 'A', 'B'};
    static constexpr std::uint16_t FormatVersion = 1;
    static constexpr std::size_t MaxNameLength = 1024;

    std::string Name;
    std::vector<AssetArchiveEntry> Entries;

    // The first entry of that name (and type, when given); null when there is none.
    const AssetArchiveEntry* Find(std::string_view name) const;
    const AssetArchiveEntry* Find(std::string_view name, std::string_view type) const;

    // Reads an archive; on a malformed input returns false with `error` saying what was wrong and
    // leaves `archive` empty.
    static bool TryRead(std::span<const std::uint8_t> bytes, AssetArchive& archive, std::string& error);
    static bool TryReadFile(const std::filesystem::path& file, AssetArchive& archive, std::string& error);
};

// Builds archive files (the build's packer and the tests use it).
class AssetArchiveWriter {
public:
    explicit AssetArchiveWriter(std::string archive_name) : _archive_name(std::move(archive_name)) {}

    // False (with `error`) for an empty or over-long name or type, or a name and type already added.
    bool TryAdd(std::string name, std::string type, std::vector<std::uint8_t> bytes, std::string& error);
    bool TryAdd(std::string name, std::string type, std::string_view text, std::string& error);

    std::vector<std::uint8_t> Serialize() const;
    // Writes a temporary file beside the target and renames it, so readers never see half a file.
    bool TryWriteFile(const std::filesystem::path& file, std::string& error) const;

    std::size_t EntryCount() const { return _entries.size(); }

private:
    std::string _archive_name;
    std::vector<AssetArchiveEntry> _entries;
};

// CRC-32 (IEEE 802.3, reflected, as zlib computes it).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace platform::engine
