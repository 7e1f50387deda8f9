#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/proto/Message.h"

namespace DIDadezazev::storage_json {

// The document form of single values: bools as true/false, integers as exact JSON integers,
// texts as strings, message objects in their storage JSON form. Readers fail with `error` on a
// value of the wrong kind or out of range.

template <class T>
concept MessagePointer = requires {
    typename T::element_type;
}
&&std::derived_from<typename T::element_type, platform::proto::Message>;

template <class T>
bool integer_fits(const nlohmann::ordered_json& json) {
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= max;
    const std::int64_t value = json.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>)
        return value >= 0 && static_cast<std::uint64_t>(value) <= max;
    else
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    if constexpr (MessagePointer<T>) {
        return value ? value->ToStorageJson() : nlohmann::ordered_json();
    } else {
        return nlohmann::ordered_json(value);
    }
}

template <class T>
bool TryFromJson(const nlohmann::ordered_json& json, T& value, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return (error = "expected true or false", false);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) return (error = "expected an integer", false);
        if (!integer_fits<T>(json)) return (error = "integer " + json.dump() + " out of range", false);
        value = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                          : static_cast<T>(json.get<std::int64_t>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return (error = "expected a string", false);
        value = json.get<std::string>();
    } else if constexpr (MessagePointer<T>) {
        if (!json.is_object()) return (error = "expected a message object", false);
        auto message = std::make_shared<typename T::element_type>();
        if (!message->TryReadStorageJson(json, &error)) return false;
        value = std::move(message);
    } else {
        static_assert(sizeof(T) == 0, "no storage form for this type");
    }
    return true;
}

// Dictionary keys: integers in decimal, texts unchanged.
template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <class K>
bool TryKeyFromText(const std::string& text, K& key, std::string& error) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [last, status] = std::from_chars(text.data(), end, key);
        if (status != std::errc() || last != end || text.empty())
            return (error = "bad key \"" + text + "\"", false);
        return true;
    }
}

// One persisted field of a record from the record's object: a missing or null member leaves the
// field; a collection field takes the member's entries into itself.
template <class T>
bool TryFillMember(const nlohmann::ordered_json& object, const char* name, T& field, std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    bool filled = false;
    if constexpr (requires { field.TryFillFromJson(*it, error); })
        filled = field.TryFillFromJson(*it, error);
    else
        filled = TryFromJson(*it, field, error);
    if (!filled) error = std::string(name) + ": " + error;
    return filled;
}

}  // namespace DIDadezazev::storage_json
