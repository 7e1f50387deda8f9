#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::proto {

class Writer;
class ReverseWriter;

// The fields a parse met that the class does not declare, grouped by field number in the order
// the numbers were first met. Within one number the values are kept by kind (varints, fixed32,
// fixed64, length-delimited, groups) and written back in that order.
class UnknownFieldSet {
public:
    struct Field {
        std::uint32_t number = 0;
        std::vector<std::uint64_t> varints;
        std::vector<std::uint32_t> fixed32s;
        std::vector<std::uint64_t> fixed64s;
        std::vector<std::string> length_delimited;
        std::vector<UnknownFieldSet> groups;

        bool operator==(const Field& other) const;
    };

    UnknownFieldSet() = default;
    UnknownFieldSet(const UnknownFieldSet& other);
    UnknownFieldSet& operator=(const UnknownFieldSet& other);
    UnknownFieldSet(UnknownFieldSet&&) noexcept = default;
    UnknownFieldSet& operator=(UnknownFieldSet&&) noexcept = default;
    // Most messages carry no unknown fields: their destruction is one test, inline.
    ~UnknownFieldSet() {
        if (_fields) release();
    }

    bool Empty() const { return !_fields || _fields->empty(); }
    std::size_t FieldCount() const { return _fields ? _fields->size() : 0; }
    // Fields in first-met order of their numbers.
    const std::vector<Field>& Fields() const;
    const Field* FindField(std::uint32_t number) const;

    void AddVarint(std::uint32_t number, std::uint64_t value) { field(number).varints.push_back(value); }
    void AddFixed32(std::uint32_t number, std::uint32_t value) { field(number).fixed32s.push_back(value); }
    void AddFixed64(std::uint32_t number, std::uint64_t value) { field(number).fixed64s.push_back(value); }
    void AddLengthDelimited(std::uint32_t number, std::string value) {
        field(number).length_delimited.push_back(std::move(value));
    }
    UnknownFieldSet& AddGroup(std::uint32_t number) { return field(number).groups.emplace_back(); }
    void Clear() { _fields.reset(); }

    // Appends the other set's values, number by number.
    void MergeFrom(const UnknownFieldSet& other);

    std::size_t CalculateSize() const { return _fields ? calculate_size() : 0; }
    void WriteTo(Writer& writer) const {
        if (_fields) write_to(writer);
    }
    // The same bytes in front of what the writer holds.
    void WriteReverse(ReverseWriter& writer) const {
        if (_fields) write_reverse(writer);
    }

    // Equal when both hold the same numbers with equal values, in any order of numbers.
    bool operator==(const UnknownFieldSet& other) const;
    std::int32_t GetHashCode() const;

private:
    Field& field(std::uint32_t number);
    void release() noexcept;
    std::size_t calculate_size() const;
    void write_to(Writer& writer) const;
    void write_reverse(ReverseWriter& writer) const;

    std::unique_ptr<std::vector<Field>> _fields;
};

}  // namespace platform::proto
