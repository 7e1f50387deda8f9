#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/proto/UnknownFieldSet.h"

namespace platform::proto {

class MessageDescriptor;
class Reader;
class Writer;
class ReverseWriter;
class TextWriter;
class JsonReadContext;

// Options of the one-line text form.
struct TextOptions {
    // Fields (by schema or JSON name) whose values print as "***", for lines that go to logs.
    std::vector<std::string> masked_fields;
};

// The base of every generated message class. A generated class `M` (schemas/<File>.msg.h) has:
// - one public member per field, named as its property: scalars by value, text as std::string,
//   bytes as ByteString, a message as std::shared_ptr (null = absent), a list as Repeated<T>, a map
//   as OrderedMap<K, V> (message values as never-null shared_ptr); assigning shares the object;
// - `<Property>FieldNumber` constants, nested types under `M::Types`, open enumerations as
//   unscoped `enum E : std::int32_t` with the schema's member names;
// - for a oneof group `g`: `GCase()`, `ClearG()`, and per member `Member()` / `SetMember(v)`;
// - typed `Clone()`, `MergeFrom(const M&)`, `Equals(const M&)`, static `Parser()` and `Descriptor()`.
class Message {
public:
    virtual ~Message() = default;

    // Deep copy; shares nothing mutable with this object.
    std::shared_ptr<Message> Clone() const { return clone_message(); }
    // Merges the other's set fields into this one; false (and nothing done) for another class.
    bool MergeFrom(const Message& other);
    // Value equality; false for an object of another class.
    bool Equals(const Message& other) const;
    virtual std::int32_t GetHashCode() const = 0;

    // Exact encoded size; also remembers the sizes of nested messages for the write that follows.
    virtual std::int32_t CalculateSize() const = 0;
    std::int32_t CachedSize() const { return _cached_size; }

    std::string SerializeToString() const;
    std::vector<std::uint8_t> Serialize() const;
    // Appends the encoding to `output`.
    void WriteTo(std::string& output) const;

    // Parses fields from `data` into this object. On failure the fields read so far stay set and
    // `error` (when given) says what was wrong.
    bool TryMergeFrom(std::span<const std::uint8_t> data, std::string* error = nullptr);
    bool TryMergeFrom(std::string_view data, std::string* error = nullptr);

    // The proto3 JSON mapping on one line (diagnostics only).
    std::string ToString() const;
    std::string ToString(const TextOptions& options) const;

    // The form inside the local-storage document: property names, every scalar written, enums as
    // numbers, no unknown fields.
    nlohmann::ordered_json ToStorageJson() const;
    // Fills this (freshly constructed) object from that form; false on a member of the wrong kind.
    bool TryReadStorageJson(const nlohmann::ordered_json& json, std::string* error = nullptr);
    // The same for a saved document that may be damaged: a member (or list or map element) of the
    // wrong kind is skipped and named in `problems`; false only when `json` is not an object.
    bool SalvageStorageJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems);

    virtual const MessageDescriptor& GetDescriptor() const = 0;
    const UnknownFieldSet& UnknownFields() const { return _unknown_fields; }
    UnknownFieldSet& MutableUnknownFields() { return _unknown_fields; }

    // The encoding over the runtime's buffers. InternalWriteTo expects CalculateSize to have run
    // on this object just before.
    virtual void InternalWriteTo(Writer& writer) const = 0;
    // The same bytes written back to front in one walk, without sizing first.
    virtual void InternalWriteReverse(ReverseWriter& writer) const = 0;
    virtual bool InternalMergeFrom(Reader& reader) = 0;
    virtual void WriteText(TextWriter& writer) const = 0;
    virtual void WriteStorageJson(nlohmann::ordered_json& json) const = 0;
    virtual bool ReadStorageJson(const nlohmann::ordered_json& json, JsonReadContext& context) = 0;

protected:
    Message() = default;
    Message(const Message& other) : _unknown_fields(other._unknown_fields) {}
    Message(Message&& other) noexcept : _unknown_fields(std::move(other._unknown_fields)) {}
    Message& operator=(const Message& other) {
        _unknown_fields = other._unknown_fields;
        return *this;
    }
    Message& operator=(Message&& other) noexcept {
        _unknown_fields = std::move(other._unknown_fields);
        return *this;
    }

    UnknownFieldSet _unknown_fields;
    mutable std::int32_t _cached_size = 0;

private:
    virtual std::shared_ptr<Message> clone_message() const = 0;
    virtual bool equals_same_class(const Message& other) const = 0;
    virtual void merge_same_class(const Message& other) = 0;
};

bool operator==(const Message& a, const Message& b);
std::ostream& operator<<(std::ostream& stream, const Message& message);

}  // namespace platform::proto
