/*
 * Converts message fields to and from the JSON of saved documents. Writing runs from WriteMember
 * to ToJson, which gives a nested message an empty object to fill; reading runs from ReadMember to
 * ReadValue, which picks its branch by the C++ type and recurses through lists, maps and messages.
 * One JsonReadContext goes through the whole read, and its Enter and Leave calls must pair up so
 * that the path matches the nesting. A reader returns false for a value it did not take, and the
 * salvage flag then decides at each list element, map entry and member whether the read ends
 * there.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/proto/ByteString.h"
#include "platform/proto/Descriptor.h"
#include "platform/proto/MessageAllocator.h"
#include "platform/proto/OrderedMap.h"
#include "platform/proto/Repeated.h"
#include "platform/proto/Utf8.h"
#include "platform/proto/ValueTraits.h"
#include "platform/text/Base64.h"
#include "platform/text/JsonInteger.h"

namespace platform::proto {

// Tracks where a storage-JSON read is, so that a failure names the property path.
//
// A strict read stops at the first value of the wrong kind. A salvaging read (a damaged saved
// document) goes on: the member keeps what it held, a list or map loses only the bad element, and
// every problem is listed with its path.
class JsonReadContext {
public:
    JsonReadContext() = default;
    explicit JsonReadContext(bool salvage) : _salvage(salvage) {}

    // The name is copied, so the path does not depend on the caller's text. Each Enter needs
    // exactly one Leave, since popping an empty path is undefined.
    void Enter(std::string_view name) { _path.emplace_back(name); }
    void Leave() { _path.pop_back(); }
    // Always false: the value at hand is not read.
    bool Fail(std::string_view what);
    // After a value that was not read: whether the read goes on without it.
    bool Salvage() const { return _salvage; }
    const std::string& Error() const { return _error; }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    // Outermost name first: a value under key "a" of the map member "m" has the path m, a. List
    // elements add nothing to it.
    std::vector<std::string> _path;
    std::string _error;
    bool _salvage = false;
    std::vector<std::string> _problems;
};

namespace storage {

using Json = nlohmann::ordered_json;

// --- writing ---

template <class T>
Json ToJson(const T& value) {
    // The branch is chosen at compile time. A bool falls to the arithmetic branch and becomes a
    // JSON true or false; the last branch takes what remains, pointers to messages.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        // JSON has no not-a-number or infinities; they travel as the texts the readers accept.
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
        // Widening a float is exact: 0.1f is stored as about 0.10000000149, and the cast back in
        // TryReadFloating gives 0.1f again.
        return static_cast<double>(value);
    } else if constexpr (std::is_enum_v<T>) {
        // The number is stored, not the name, so a value that the descriptor does not name is kept
        // as well.
        return static_cast<std::int32_t>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Text set by code may be ill-formed; the document writer would refuse it.
        return IsValidUtf8(value) ? value : RepairUtf8(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, ByteString>) {
        return platform::text::EncodeBase64(value.View());
    } else {
        Json object = Json::object();
        value->WriteStorageJson(object);
        return object;
    }
}

// JSON object keys are texts, so numbers are spelled in decimal. TryReadKey is the inverse and
// must accept every spelling made here.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_same_v<K, bool>)
        return key ? "True" : "False";
    else
        return std::to_string(key);
}

template <class T>
void WriteMember(Json& json, const char* name, const T& field) {
    if constexpr (IsSharedPtr<T>::value) {
        // An absent message gets no member at all, and ReadMember then leaves the field alone.
        // Other singular fields are written even when zero or empty.
        if (!field) return;
    }
    json[name] = ToJson(field);
}
template <class T>
void WriteMember(Json& json, const char* name, const Repeated<T>& list) {
    // An empty list is still written, as [].
    Json array = Json::array();
    for (const T& item : list)
        array.push_back(ToJson(item));
    json[name] = std::move(array);
}
template <class K, class V>
void WriteMember(Json& json, const char* name, const OrderedMap<K, V>& map) {
    Json object = Json::object();
    for (const auto& [key, value] : map)
        object[KeyText(key)] = ToJson(value);
    json[name] = std::move(object);
}

// --- reading ---

// The shared JSON integer rule, plus the message form's decimal texts (64-bit values travel as
// strings in other writers' output).
template <class I>
bool TryReadInteger(const Json& json, I& value) {
    if (platform::text::TryReadJsonInteger(json, value)) return true;
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    // Parsed into a local so that a refused text does not reach the caller's value. The end
    // pointer check refuses "12x", which would otherwise give 12; "3000000000" is out of range for
    // a signed 32-bit type, and "-1" does not parse for an unsigned one.
    I number{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = number;
    return true;
}

template <class F>
bool TryReadFloating(const Json& json, F& value) {
    if (json.is_number()) {
        value = static_cast<F>(json.get<double>());
        return true;
    }
    // Of the texts, only the three that ToJson writes are accepted; unlike in TryReadInteger, a
    // decimal text such as "1.5" is refused.
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    if (text == "NaN") {
        value = std::numeric_limits<F>::quiet_NaN();
    } else if (text == "Infinity") {
        value = std::numeric_limits<F>::infinity();
    } else if (text == "-Infinity") {
        value = -std::numeric_limits<F>::infinity();
    } else {
        return false;
    }
    return true;
}

template <class K>
bool TryReadKey(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (std::is_same_v<K, bool>) {
        if (text == "True" || text == "true") {
            key = true;
        } else if (text == "False" || text == "false") {
            key = false;
        } else {
            return false;
        }
        return true;
    } else {
        // The key may be changed even when the result is false: "12x" leaves 12 in it. A caller
        // must use the key only after true, as the map reader does with its fresh key per entry.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), key);
        return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
    }
}

template <class T>
bool ReadValue(const Json& json, T& value, JsonReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return context.Fail("expected true or false");
        value = json.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Fail returns false, so joining it with || reports the problem and gives the result in
        // one expression.
        return TryReadFloating(json, value) || context.Fail("expected a number");
    } else if constexpr (std::is_integral_v<T>) {
        return TryReadInteger(json, value) || context.Fail("expected an integer in range");
    } else if constexpr (std::is_enum_v<T>) {
        std::int32_t number = 0;
        if (json.is_string()) {
            const EnumValueDescriptor* named =
                ProtoEnumDescriptor(T{}).FindValueByName(json.get_ref<const std::string&>());
            if (named) {
                value = static_cast<T>(named->number);
                return true;
            }
        }
        // A text that names no known value gets here too: "7" is read as 7, while an unknown name
        // fails. The number is not checked against the descriptor.
        if (!TryReadInteger(json, number)) return context.Fail("expected an enumeration number");
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return context.Fail("expected a text");
        value = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, ByteString>) {
        // Decoded into a local, so the field keeps its old bytes when the text is not base64.
        std::string bytes;
        if (!json.is_string() || !platform::text::TryDecodeBase64(json.get_ref<const std::string&>(), bytes))
            return context.Fail("expected base64 text");
        value = ByteString(std::move(bytes));
        return true;
    } else {
        if (!json.is_object()) return context.Fail("expected an object");
        // The message is read into a new object and stored only on success. A failed read
        // therefore leaves the old message untouched, and a successful one replaces it instead of
        // merging into it.
        auto message = MakeMessage<typename T::element_type>();
        if (!message->ReadStorageJson(json, context)) return false;
        value = std::move(message);
        return true;
    }
}

template <class T>
bool ReadValue(const Json& json, Repeated<T>& list, JsonReadContext& context) {
    if (!json.is_array()) return context.Fail("expected an array");
    // Nothing here empties the list first, and after a strict failure the elements read before the
    // bad one stay in it.
    for (const Json& element : json) {
        T item{};
        const bool read =
            element.is_null() ? context.Fail("null list element") : ReadValue(element, item, context);
        if (read)
            list.Add(std::move(item));
        else if (!context.Salvage())
            return false;
    }
    return true;
}

template <class K, class V>
bool ReadValue(const Json& json, OrderedMap<K, V>& map, JsonReadContext& context) {
    if (!json.is_object()) return context.Fail("expected an object");
    for (const auto& [text, element] : json.items()) {
        K key{};
        V value{};
        // A bad key or a null value fails before Enter, so the path then ends at the map; a
        // failure inside the value has the key on the path as well.
        bool read = TryReadKey(text, key) || context.Fail("bad map key \"" + text + "\"");
        read = read && (!element.is_null() || context.Fail("null map value"));
        if (read) {
            context.Enter(text);
            read = ReadValue(element, value, context);
            // Leave runs before the result is looked at, so a failed value does not leave its key
            // on the path of the next entry.
            context.Leave();
        }
        if (read)
            map.Set(key, std::move(value));
        else if (!context.Salvage())
            return false;
    }
    return true;
}

// A missing or null member leaves the field as it is; so does a salvaged one.
template <class T>
bool ReadMember(const Json& json, const char* name, T& field, JsonReadContext& context) {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return true;
    context.Enter(name);
    const bool read = ReadValue(*found, field, context);
    context.Leave();
    // When salvaging, a failed member still counts as read, so the caller goes on to its next
    // member.
    return read || context.Salvage();
}

}  // namespace storage
}  // namespace platform::proto
