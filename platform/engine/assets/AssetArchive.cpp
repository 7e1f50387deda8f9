/*
 * Reads and writes the asset archive format, holding both directions to one set of limits. Reading
 * runs a Cursor through header and table, checks the announced sizes against what is left, then
 * the checksum, and only then copies entry bytes into the result. Writing collects entries through
 * TryAdd, which refuses what the reader would refuse, and Serialize lays them out in the order the
 * reader expects. A change of layout therefore has to be made in Serialize and in read_header,
 * read_table or read_record together.
 */
#include "platform/engine/assets/AssetArchive.h"

#include <array>
#include <cstring>
#include <limits>

#include "platform/engine/system/Files.h"

namespace platform::engine {

namespace {

// The largest length the single type-length byte of a table record can hold.
constexpr std::size_t MaxTypeLength = 255;
// Smallest entry record: name length, one name byte, type length, size.
constexpr std::size_t MinEntryRecordSize = 2 + 1 + 1 + 8;

// Each table slot holds the effect of one byte value on the reflected CRC, worked out bit by bit.
// For 128 the set bit needs seven plain shifts to reach bit 0, and the eighth step turns it into
// 0xEDB88320.
std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Reads the fields in order; the first short read sets the error and fails every later read.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Remaining() const { return _bytes.size() - _position; }
    std::size_t Position() const { return _position; }

    // Assembles a little-endian number, so the bytes 2C 01 with width 2 give 44 + 256 = 300. The
    // width must not exceed 8, the size of the result. A short read leaves the value and the
    // position as they were.
    bool TryReadUnsigned(std::size_t width, std::uint64_t& value, std::string& error, const char* what) {
        if (Remaining() < width) return fail(error, what);
        value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(_bytes[_position + i]) << (8 * i);
        _position += width;
        return true;
    }
    bool TryReadText(std::size_t length, std::string& text, std::string& error, const char* what) {
        if (Remaining() < length) return fail(error, what);
        text.assign(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return true;
    }
    // Hands out a view, not a copy, and does no bounds check: the caller must already know that
    // length bytes remain. TryRead proves this by adding up all sizes first.
    std::span<const std::uint8_t> Take(std::size_t length) {
        std::span<const std::uint8_t> part = _bytes.subspan(_position, length);
        _position += length;
        return part;
    }

private:
    static bool fail(std::string& error, const char* what) {
        error = std::string("truncated archive: ") + what + " runs past the end";
        return false;
    }

    // A view only; the bytes must outlive the cursor.
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

// An entry's table fields, kept apart from its bytes until the sizes and the checksum have been
// verified.
struct TableRecord {
    std::string name;
    std::string type;
    std::uint64_t size = 0;
};

bool read_header(Cursor& cursor, AssetArchive& archive, std::string& error) {
    std::string magic;
    if (!cursor.TryReadText(4, magic, error, "the magic")) return false;
    // Magic has no terminating zero, so it is compared by an explicit length of four.
    if (std::memcmp(magic.data(), AssetArchive::Magic, 4) != 0) {
        error = "not an asset archive (bad magic)";
        return false;
    }
    std::uint64_t version = 0;
    std::uint64_t flags = 0;
    std::uint64_t name_length = 0;
    if (!cursor.TryReadUnsigned(2, version, error, "the version")) return false;
    // Checked before the later fields are read, since their layout is known only for this version.
    if (version != AssetArchive::FormatVersion) {
        error = "unsupported asset archive version " + std::to_string(version);
        return false;
    }
    if (!cursor.TryReadUnsigned(2, flags, error, "the flags")) return false;
    if (flags != 0) {
        error = "unsupported asset archive flags " + std::to_string(flags);
        return false;
    }
    if (!cursor.TryReadUnsigned(2, name_length, error, "the archive name length")) return false;
    if (name_length > AssetArchive::MaxNameLength) {
        error = "archive name longer than " + std::to_string(AssetArchive::MaxNameLength) + " bytes";
        return false;
    }
    return cursor.TryReadText(name_length, archive.Name, error, "the archive name");
}

bool read_record(Cursor& cursor, TableRecord& record, std::string& error) {
    std::uint64_t name_length = 0;
    std::uint64_t type_length = 0;
    if (!cursor.TryReadUnsigned(2, name_length, error, "an entry name length")) return false;
    if (name_length == 0 || name_length > AssetArchive::MaxNameLength) {
        error = "entry name length " + std::to_string(name_length) + " out of range";
        return false;
    }
    if (!cursor.TryReadText(name_length, record.name, error, "an entry name")) return false;
    if (!cursor.TryReadUnsigned(1, type_length, error, "an entry type length")) return false;
    // No range check is needed here: one byte cannot announce more than 255, and a length of 0
    // gives an empty type.
    if (!cursor.TryReadText(type_length, record.type, error, "an entry type")) return false;
    return cursor.TryReadUnsigned(8, record.size, error, "an entry size");
}

// With 30 bytes left, at most 30 / 12 = 2 records are accepted. The division also avoids the
// overflow that multiplying the count could bring.
bool read_table(Cursor& cursor, std::vector<TableRecord>& records, std::string& error) {
    std::uint64_t count = 0;
    if (!cursor.TryReadUnsigned(4, count, error, "the entry count")) return false;
    // Each record takes at least a few bytes, so a huge count in a small file is refused before
    // anything is allocated for it.
    if (count > cursor.Remaining() / MinEntryRecordSize) {
        error = "entry count " + std::to_string(count) + " does not fit the archive";
        return false;
    }
    records.resize(count);
    for (TableRecord& record : records)
        if (!read_record(cursor, record, error)) return false;
    return true;
}

bool is_duplicate(const AssetArchive& archive, const std::string& name, const std::string& type) {
    return archive.Find(name, type) != nullptr;
}

}  // namespace

// The inversion on entry undoes the one on exit, so a long input can be fed in pieces by passing
// the previous result as crc. Empty input returns crc unchanged.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = make_crc_table();
    crc = ~crc;
    for (std::uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

const AssetArchiveEntry* AssetArchive::Find(std::string_view name) const {
    for (const AssetArchiveEntry& entry : Entries)
        if (entry.Name == name) return &entry;
    return nullptr;
}

// An empty type matches only entries stored without a type, unlike the overload above, which
// ignores types. The pointer refers into Entries and is invalid once that vector changes.
const AssetArchiveEntry* AssetArchive::Find(std::string_view name, std::string_view type) const {
    for (const AssetArchiveEntry& entry : Entries)
        if (entry.Name == name && entry.Type == type) return &entry;
    return nullptr;
}

bool AssetArchive::TryRead(std::span<const std::uint8_t> bytes, AssetArchive& out, std::string& error) {
    out = {};
    // Filled on the side and moved to the caller at the very end, so a failure at any step leaves
    // out empty.
    AssetArchive archive;
    if (bytes.size() < 4) {
        error = "truncated archive: shorter than its checksum";
        return false;
    }
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    Cursor cursor(body);
    std::vector<TableRecord> records;
    if (!read_header(cursor, archive, error) || !read_table(cursor, records, error)) return false;

    std::uint64_t announced = 0;
    for (const TableRecord& record : records) {
        // The first test keeps the subtraction from wrapping, and the sum is never formed before
        // it is known to fit. With 10 bytes left and sizes 6 and 5, the second entry fails because
        // 6 > 10 - 5.
        if (record.size > cursor.Remaining() || announced > cursor.Remaining() - record.size) {
            error = "truncated archive: entry " + record.name + " runs past the end";
            return false;
        }
        announced += record.size;
    }
    // The loop has kept announced at or below the remaining count, so a difference can only mean
    // surplus bytes.
    if (announced != cursor.Remaining()) {
        error = "malformed archive: " + std::to_string(cursor.Remaining() - announced) + " stray bytes";
        return false;
    }
    Cursor checksum(bytes.last(4));
    std::uint64_t stored_crc = 0;
    // The result can be ignored because the span is exactly four bytes long.
    checksum.TryReadUnsigned(4, stored_crc, error, "the checksum");
    // Compared after the structure checks, so a damaged length field may be reported as truncation
    // instead of a mismatch.
    if (stored_crc != Crc32(body)) {
        error = "corrupt archive: checksum mismatch";
        return false;
    }
    for (TableRecord& record : records) {
        if (is_duplicate(archive, record.name, record.type)) {
            error = "malformed archive: entry " + record.name + "." + record.type + " appears twice";
            return false;
        }
        // The cursor stopped right after the table, so taking the sizes in table order yields each
        // entry's own bytes.
        const std::span<const std::uint8_t> data = cursor.Take(record.size);
        archive.Entries.push_back(
            {std::move(record.name), std::move(record.type), {data.begin(), data.end()}});
    }
    out = std::move(archive);
    return true;
}

bool AssetArchive::TryReadFile(const std::filesystem::path& file, AssetArchive& archive, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!Files::TryReadAllBytes(file, bytes, error)) return false;
    if (!TryRead(bytes, archive, error)) {
        // Parse errors do not know the file, so its path is put in front; a read error is passed
        // on as it came.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

// The limits keep each length within the field Serialize writes it to: two bytes for the name, one
// for the type. A refused entry leaves the list unchanged.
bool AssetArchiveWriter::TryAdd(std::string name, std::string type, std::vector<std::uint8_t> bytes,
                                std::string& error) {
    if (name.empty() || name.size() > AssetArchive::MaxNameLength) {
        error = "asset name length " + std::to_string(name.size()) + " out of range";
        return false;
    }
    if (type.size() > MaxTypeLength) {
        error = "asset type " + type + " is too long";
        return false;
    }
    for (const AssetArchiveEntry& entry : _entries) {
        if (entry.Name == name && entry.Type == type) {
            error = "asset " + name + "." + type + " added twice to " + _archive_name;
            return false;
        }
    }
    _entries.push_back({std::move(name), std::move(type), std::move(bytes)});
    return true;
}

bool AssetArchiveWriter::TryAdd(std::string name, std::string type, std::string_view text,
                                std::string& error) {
    return TryAdd(std::move(name), std::move(type), std::vector<std::uint8_t>(text.begin(), text.end()),
                  error);
}

std::vector<std::uint8_t> AssetArchiveWriter::Serialize() const {
    std::vector<std::uint8_t> out;
    // Low byte first, the counterpart of TryReadUnsigned. Bits above the given width are dropped,
    // so values must fit beforehand.
    auto put = [&out](std::uint64_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto put_text = [&out](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };

    put_text(std::string_view(AssetArchive::Magic, 4));
    put(AssetArchive::FormatVersion, 2);
    // The flags, which read_header accepts only as zero.
    put(0, 2);
    put(_archive_name.size(), 2);
    put_text(_archive_name);
    put(_entries.size(), 4);
    for (const AssetArchiveEntry& entry : _entries) {
        put(entry.Name.size(), 2);
        put_text(entry.Name);
        put(entry.Type.size(), 1);
        put_text(entry.Type);
        put(entry.Bytes.size(), 8);
    }
    // A second pass, because the data section starts only after the complete table and must follow
    // its order.
    for (const AssetArchiveEntry& entry : _entries)
        out.insert(out.end(), entry.Bytes.begin(), entry.Bytes.end());
    // The checksum is computed before put appends anything, so it covers exactly the bytes that
    // TryRead treats as the body.
    put(Crc32(out), 4);
    return out;
}

bool AssetArchiveWriter::TryWriteFile(const std::filesystem::path& file, std::string& error) const {
    // The same limit read_header applies, tested before anything is written.
    if (_archive_name.size() > AssetArchive::MaxNameLength) {
        error = "archive name longer than " + std::to_string(AssetArchive::MaxNameLength) + " bytes";
        return false;
    }
    return Files::TryWriteAtomically(file, Serialize(), error);
}

}  // namespace platform::engine
