#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Logger.h"
#include "platform/proto/Message.h"
#include "platform/text/JsonInteger.h"

namespace DIDadezazev::document_json {

// The document form of single values: bools as true/false, integers as exact JSON integers,
// texts as strings, message objects in their storage JSON form. Readers fail with `error` on a
// value of the wrong kind or out of range. A saved document may be damaged, so a message is
// salvaged: its members of the wrong kind are skipped (they keep their defaults) and listed in
// `problems`, and the rest of the record is kept.

template <class T>
concept MessagePointer = requires {
    typename T::element_type;
}
&&std::derived_from<typename T::element_type, platform::proto::Message>;

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    if constexpr (MessagePointer<T>) {
        return value ? value->ToStorageJson() : nlohmann::ordered_json();
    } else {
        return nlohmann::ordered_json(value);
    }
}

template <class T>
bool TryFromJson(const nlohmann::ordered_json& json, T& value, std::string& error,
                 std::vector<std::string>& problems) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return (error = "expected true or false", false);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!platform::text::TryReadJsonInteger(json, value))
            return (error = "expected an integer in range, got " + json.dump(), false);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return (error = "expected a string", false);
        value = json.get<std::string>();
    } else if constexpr (MessagePointer<T>) {
        if (!json.is_object()) return (error = "expected a message object", false);
        auto message = std::make_shared<typename T::element_type>();
        message->SalvageStorageJson(json, problems);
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
// field; a collection field takes the member's entries into itself. A damaged member (or entry)
// is logged and keeps what the field held, so one bad value never costs the rest of the record.
// True when the member was read whole.
template <class T>
bool FillMember(const nlohmann::ordered_json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    std::string error;
    std::vector<std::string> problems;
    bool filled = false;
    if constexpr (requires { field.TryFillFromJson(*it, error, problems); })
        filled = field.TryFillFromJson(*it, error, problems);
    else
        filled = TryFromJson(*it, field, error, problems);
    if (!filled) problems.push_back(error);
    for (const std::string& problem : problems)
        Logger::Error(std::string("Storage load: ") + name + ": " + problem + "; it keeps its default");
    return filled && problems.empty();
}

}  // namespace DIDadezazev::document_json
