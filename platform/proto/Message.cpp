/*
 * Implements the non-virtual entry points of a message on top of the virtual hooks its concrete
 * class supplies. Binary output goes through one reused writer per thread, and binary input
 * through a Reader over the caller's bytes. Text and JSON calls build a local writer or context,
 * run the hook and hand back its result. JsonReadContext::Fail gathers the errors that the JSON
 * hooks report.
 */
#include "platform/proto/Message.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <typeinfo>

#include "platform/proto/Reader.h"
#include "platform/proto/ReverseWriter.h"
#include "platform/proto/StorageJson.h"
#include "platform/proto/TextWriter.h"
#include "platform/proto/Writer.h"

namespace platform::proto {

bool Message::MergeFrom(const Message& other) {
    // The exact dynamic types must match, because the hook receives only a base reference and
    // relies on it being its own class.
    if (typeid(*this) != typeid(other)) return false;
    merge_same_class(other);
    return true;
}

bool Message::Equals(const Message& other) const {
    if (this == &other) return true;
    if (typeid(*this) != typeid(other)) return false;
    return equals_same_class(other);
}

namespace {

// One writer per thread serves every write; its buffer stays for the next message.
ReverseWriter& thread_writer() {
    thread_local ReverseWriter writer;
    // Drops the previous message's bytes. All callers on a thread share this writer, so each must
    // copy its result out before the next write starts.
    writer.Clear();
    return writer;
}

}  // namespace

void Message::WriteTo(std::string& output) const {
    ReverseWriter& writer = thread_writer();
    InternalWriteReverse(writer);
    // View points into the shared buffer; append copies it and keeps what output already held.
    output.append(writer.View());
}

std::string Message::SerializeToString() const {
    ReverseWriter& writer = thread_writer();
    InternalWriteReverse(writer);
    return std::string(writer.View());
}

std::vector<std::uint8_t> Message::Serialize() const {
    ReverseWriter& writer = thread_writer();
    InternalWriteReverse(writer);
    return std::vector<std::uint8_t>(writer.Data(), writer.Data() + writer.Written());
}

bool Message::TryMergeFrom(std::span<const std::uint8_t> data, std::string* error) {
    Reader reader(data.data(), data.size());
    if (InternalMergeFrom(reader)) return true;
    // On success error is left untouched, so callers should test the return value, not the string.
    if (error) *error = reader.Error();
    return false;
}

bool Message::TryMergeFrom(std::string_view data, std::string* error) {
    return TryMergeFrom(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), error);
}

std::string Message::ToString() const {
    TextWriter writer;
    WriteText(writer);
    return writer.Take();
}

std::string Message::ToString(const TextOptions& options) const {
    TextWriter writer(&options);
    WriteText(writer);
    return writer.Take();
}

nlohmann::ordered_json Message::ToStorageJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    WriteStorageJson(json);
    return json;
}

bool Message::TryReadStorageJson(const nlohmann::ordered_json& json, std::string* error) {
    JsonReadContext context;
    if (ReadStorageJson(json, context)) return true;
    if (error) *error = context.Error();
    return false;
}

bool Message::SalvageStorageJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems) {
    JsonReadContext context(true);
    const bool read = ReadStorageJson(json, context);
    // Appended after the read even when it returned false, and entries already in problems stay.
    problems.insert(problems.end(), context.Problems().begin(), context.Problems().end());
    return read;
}

bool operator==(const Message& a, const Message& b) {
    return a.Equals(b);
}

std::ostream& operator<<(std::ostream& stream, const Message& message) {
    return stream << message.ToString();
}

// Returns false in every case, so a reader can report and fail in one statement. With path names
// "a" and "b" and what "bad", the problem reads "a.b: bad"; with an empty path it is just "bad".
bool JsonReadContext::Fail(std::string_view what) {
    // Outside salvage the first error wins and later ones are dropped.
    if (!_error.empty() && !_salvage) return false;
    std::string path;
    for (const std::string& name : _path) {
        if (!path.empty()) path += '.';
        path += name;
    }
    std::string problem = (path.empty() ? std::string() : path + ": ") + std::string(what);
    // Copied here before the move below empties problem; _error keeps the first problem in salvage
    // mode too.
    if (_error.empty()) _error = problem;
    if (_salvage) _problems.push_back(std::move(problem));
    return false;
}

}  // namespace platform::proto
