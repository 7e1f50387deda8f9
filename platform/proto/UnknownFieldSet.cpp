/*
 * Stores, measures, writes, merges and compares field values kept by number, in a vector that is
 * allocated only when the first value is added. The adding methods and MergeFrom go through
 * field(), which keeps one entry per number; lookup and equality depend on that. Sizing and
 * writing are two parallel walks over the same entries and recurse into groups, so a change to one
 * needs the same change in the other.
 */
#include "platform/proto/UnknownFieldSet.h"

#include "platform/proto/ReverseWriter.h"

#include <algorithm>
#include <functional>

#include "platform/proto/WireFormat.h"
#include "platform/proto/Writer.h"

namespace platform::proto {

namespace {

// Gives Fields() something to refer to when no vector is allocated, so that loops over an empty
// set need no null test.
const std::vector<UnknownFieldSet::Field>& no_fields() {
    static const std::vector<UnknownFieldSet::Field> empty;
    return empty;
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Must count exactly the bytes write_field produces, since buffers are sized from it. Each value
// carries its own tag: number 1 with the single varint 300 takes 1 + 2 = 3 bytes.
std::size_t field_size(const UnknownFieldSet::Field& field) {
    const std::size_t tag = TagSize(field.number);
    std::size_t size = 0;
    for (std::uint64_t value : field.varints)
        size += tag + VarintSize64(value);
    size += field.fixed32s.size() * (tag + 4);
    size += field.fixed64s.size() * (tag + 8);
    for (const std::string& bytes : field.length_delimited)
        size += tag + VarintSize32(static_cast<std::uint32_t>(bytes.size())) + bytes.size();
    // A group has no length prefix; it is enclosed by a start and an end tag, hence twice the tag
    // size. An empty group still costs both.
    for (const UnknownFieldSet& group : field.groups)
        size += 2 * tag + group.CalculateSize();
    return size;
}

void write_field(const UnknownFieldSet::Field& field, Writer& writer) {
    for (std::uint64_t value : field.varints) {
        writer.WriteTag(MakeTag(field.number, WireType::Varint));
        writer.WriteVarint64(value);
    }
    for (std::uint32_t value : field.fixed32s) {
        writer.WriteTag(MakeTag(field.number, WireType::Fixed32));
        writer.WriteFixed32(value);
    }
    for (std::uint64_t value : field.fixed64s) {
        writer.WriteTag(MakeTag(field.number, WireType::Fixed64));
        writer.WriteFixed64(value);
    }
    for (const std::string& bytes : field.length_delimited) {
        writer.WriteTag(MakeTag(field.number, WireType::LengthDelimited));
        writer.WriteLengthDelimited(bytes);
    }
    for (const UnknownFieldSet& group : field.groups) {
        writer.WriteTag(MakeTag(field.number, WireType::StartGroup));
        // Recursion writes the nested set between the two tags; a set without fields writes
        // nothing here.
        group.WriteTo(writer);
        writer.WriteTag(MakeTag(field.number, WireType::EndGroup));
    }
}

// Folds the high half into the low one, so that both affect the hash: 0x100000002 gives 1 ^ 2 = 3.
std::int32_t mix64(std::uint64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) ^
                                     static_cast<std::uint32_t>(value >> 32));
}

// Order of values within a kind matters, as it does in Field equality. The kind itself is not
// mixed in: a lone varint 5 and a lone fixed32 5 both give 17 * 31 + 5 = 532, and only equality
// tells them apart.
std::int32_t field_hash(const UnknownFieldSet::Field& field) {
    std::int32_t hash = 17;
    auto combine = [&hash](std::int32_t value) {
        // Multiplying as unsigned makes overflow wrap; in signed arithmetic it would be undefined.
        hash = static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) * 31u +
                                         static_cast<std::uint32_t>(value));
    };
    for (std::uint64_t value : field.varints)
        combine(mix64(value));
    for (std::uint32_t value : field.fixed32s)
        combine(static_cast<std::int32_t>(value));
    for (std::uint64_t value : field.fixed64s)
        combine(mix64(value));
    for (const std::string& bytes : field.length_delimited)
        combine(static_cast<std::int32_t>(std::hash<std::string>{}(bytes)));
    for (const UnknownFieldSet& group : field.groups)
        combine(group.GetHashCode());
    return hash;
}

}  // namespace

bool UnknownFieldSet::Field::operator==(const Field& other) const {
    return number == other.number && varints == other.varints && fixed32s == other.fixed32s &&
           fixed64s == other.fixed64s && length_delimited == other.length_delimited && groups == other.groups;
}

// A deep copy: copying the vector copies each field and, through this same constructor, its nested
// groups. An empty source leaves the pointer null.
UnknownFieldSet::UnknownFieldSet(const UnknownFieldSet& other)
    : _fields(other.Empty() ? nullptr : std::make_unique<std::vector<Field>>(*other._fields)) {}

UnknownFieldSet& UnknownFieldSet::operator=(const UnknownFieldSet& other) {
    // The copy is completed in a temporary and then moved in, so an exception while copying leaves
    // this set as it was.
    if (this != &other) *this = UnknownFieldSet(other);
    return *this;
}

void UnknownFieldSet::release() noexcept {
    _fields.reset();
}

const std::vector<UnknownFieldSet::Field>& UnknownFieldSet::Fields() const {
    return _fields ? *_fields : no_fields();
}

// A linear search. The pointer refers into the vector, so adding a new number may invalidate it.
const UnknownFieldSet::Field* UnknownFieldSet::FindField(std::uint32_t number) const {
    for (const Field& field : Fields())
        if (field.number == number) return &field;
    return nullptr;
}

// Finds the entry for a number or appends one, which keeps numbers unique and in first-met order.
// The reference holds only until another new number is added, because the vector may then
// reallocate.
UnknownFieldSet::Field& UnknownFieldSet::field(std::uint32_t number) {
    if (!_fields) _fields = std::make_unique<std::vector<Field>>();
    for (Field& field : *_fields)
        if (field.number == number) return field;
    Field& added = _fields->emplace_back();
    added.number = number;
    return added;
}

void UnknownFieldSet::MergeFrom(const UnknownFieldSet& other) {
    if (other.Empty()) return;
    // A vector cannot insert a range of its own elements, so merging a set into itself goes
    // through a copy: values [5] become [5, 5].
    if (&other == this) {
        const UnknownFieldSet copy(other);
        MergeFrom(copy);
        return;
    }
    for (const Field& from : other.Fields()) {
        // Looked up afresh for each number, since an append in an earlier round may have moved the
        // entries.
        Field& to = field(from.number);
        append(to.varints, from.varints);
        append(to.fixed32s, from.fixed32s);
        append(to.fixed64s, from.fixed64s);
        append(to.length_delimited, from.length_delimited);
        append(to.groups, from.groups);
    }
}

std::size_t UnknownFieldSet::calculate_size() const {
    std::size_t size = 0;
    for (const Field& field : Fields())
        size += field_size(field);
    return size;
}

void UnknownFieldSet::write_reverse(ReverseWriter& writer) const {
    // The block is reserved at its exact size and then filled front to back, so the bytes come out
    // in the same order as with WriteTo.
    const std::size_t size = calculate_size();
    Writer forward(writer.reserve(size), size);
    write_to(forward);
}

void UnknownFieldSet::write_to(Writer& writer) const {
    for (const Field& field : Fields())
        write_field(field, writer);
}

bool UnknownFieldSet::operator==(const UnknownFieldSet& other) const {
    // With unique numbers on both sides, equal counts plus a match for each field here leave no
    // room for an extra field in the other set.
    if (FieldCount() != other.FieldCount()) return false;
    for (const Field& field : Fields()) {
        const Field* match = other.FindField(field.number);
        if (!match || !(*match == field)) return false;
    }
    return true;
}

std::int32_t UnknownFieldSet::GetHashCode() const {
    // Exclusive or keeps the hash independent of the order in which numbers were met.
    std::int32_t hash = 1;
    for (const Field& field : Fields())
        hash ^= static_cast<std::int32_t>(field.number) ^ field_hash(field);
    return hash;
}

}  // namespace platform::proto
