/*
 * Turns messages into JSON text for reading, with the templates in the text namespace choosing
 * what to write and TextWriter spelling it. A field goes through WriteField, which drops it or
 * writes its name and then either the mask or the value; WriteValue, WriteRepeated and WriteMap
 * handle the value, and a nested message writes itself into the same writer. All of them share the
 * writer's text and its stack of open levels, so calls must come in document order, and Take ends
 * the work.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/proto/ByteString.h"
#include "platform/proto/Descriptor.h"
#include "platform/proto/Message.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"
#include "platform/proto/ValueTraits.h"

namespace platform::proto {

// Builds the one-line proto3 JSON text form: { "name": value, ... }.
class TextWriter {
public:
    // The options are not copied, so they must outlive the writer; null means that nothing is
    // masked.
    explicit TextWriter(const TextOptions* options = nullptr) : _options(options) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Starts a member of the open object.
    void Member(std::string_view json_name);
    void Element();  // before each array element
    bool IsMasked(std::string_view schema_name, std::string_view json_name) const;

    void WriteMasked() { _text += "\"***\""; }
    void WriteBool(bool value) { _text += value ? "true" : "false"; }
    void WriteInt(std::int64_t value);
    void WriteUInt(std::uint64_t value);
    void WriteQuotedInt(std::int64_t value);
    void WriteQuotedUInt(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view text);
    void WriteBytes(const ByteString& bytes);

    // Moves the text out, so call it once, after the last object or array is closed.
    std::string Take() { return std::move(_text); }

private:
    void separate();

    const TextOptions* _options;
    std::string _text;
    std::vector<bool> _first;  // per open object or array: nothing written in it yet
};

namespace text {

template <class T>
void WriteValue(TextWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.WriteBool(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.WriteDouble(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        // 64-bit integers are quoted because many JSON readers keep numbers as doubles, which are
        // exact only up to 2^53: 9007199254740993 would come back as 9007199254740992. The 32-bit
        // types below go out as plain numbers.
        writer.WriteQuotedInt(value);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        writer.WriteQuotedUInt(value);
    } else if constexpr (std::is_same_v<T, std::uint32_t>) {
        writer.WriteUInt(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.WriteInt(value);
    } else if constexpr (std::is_enum_v<T>) {
        const auto number = static_cast<std::int32_t>(value);
        const EnumValueDescriptor* named = ProtoEnumDescriptor(value).FindValueByNumber(number);
        // A number that the descriptor does not name is written as a plain number, so the value is
        // not lost.
        if (named)
            writer.WriteString(named->name);
        else
            writer.WriteInt(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.WriteString(value);
    } else if constexpr (std::is_same_v<T, ByteString>) {
        writer.WriteBytes(value);
    } else {
        value->WriteText(writer);
    }
}

template <class K>
std::string KeyText(const K& key) {
    // Booleans are lower case here, while storage::KeyText writes "True" and "False"; the two
    // forms are not interchangeable, though storage::TryReadKey accepts both.
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, bool>)
        return key ? "true" : "false";
    else
        return std::to_string(key);
}

template <class T>
void WriteRepeated(TextWriter& writer, const Repeated<T>& list) {
    writer.BeginArray();
    for (const T& item : list) {
        // Must come before each value, since it writes the comma and the space that WriteValue
        // leaves out.
        writer.Element();
        WriteValue(writer, item);
    }
    writer.EndArray();
}

template <class K, class V>
void WriteMap(TextWriter& writer, const OrderedMap<K, V>& map) {
    writer.BeginObject();
    for (const auto& [key, value] : map) {
        // Keys take the same way as field names, so they are quoted and escaped, and a number key
        // such as 5 becomes "5".
        writer.Member(KeyText(key));
        WriteValue(writer, value);
    }
    writer.EndObject();
}

// A member is left out at its default (singular), or when empty (lists and maps).
template <class T>
void WriteField(TextWriter& writer, std::string_view name, std::string_view json_name, const T& field) {
    // The default check comes before the mask, so a masked field at its default is left out
    // altogether, and "***" shows that some other value is set.
    if (IsDefaultValue(field)) return;
    writer.Member(json_name);
    if (writer.IsMasked(name, json_name))
        writer.WriteMasked();
    else
        WriteValue(writer, field);
}
template <class T>
void WriteField(TextWriter& writer, std::string_view name, std::string_view json_name,
                const Repeated<T>& list) {
    if (list.empty()) return;
    writer.Member(json_name);
    // The mask stands for the whole list: three elements give a single "***", and their count is
    // not shown.
    if (writer.IsMasked(name, json_name))
        writer.WriteMasked();
    else
        WriteRepeated(writer, list);
}
template <class K, class V>
void WriteField(TextWriter& writer, std::string_view name, std::string_view json_name,
                const OrderedMap<K, V>& map) {
    if (map.empty()) return;
    writer.Member(json_name);
    if (writer.IsMasked(name, json_name))
        writer.WriteMasked();
    else
        WriteMap(writer, map);
}
// A set oneof member is written even at its default.
template <class T>
void WriteOneofField(TextWriter& writer, std::string_view name, std::string_view json_name, const T& field) {
    // There is no default check, because a member holding 0 differs from a oneof with nothing set.
    // The caller must therefore call this only for the member that is set.
    writer.Member(json_name);
    if (writer.IsMasked(name, json_name))
        writer.WriteMasked();
    else
        WriteValue(writer, field);
}

}  // namespace text
}  // namespace platform::proto
