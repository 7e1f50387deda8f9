#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/ConfigReadError.h"

namespace DIDadezazev {

// Scalar members of a configuration record. Integers must be JSON integers (or integral numbers)
// within the field's range; a float32 field takes any JSON number.
void ReadConfigValue(const nlohmann::ordered_json& json, std::int32_t& value);
void ReadConfigValue(const nlohmann::ordered_json& json, std::int64_t& value);
void ReadConfigValue(const nlohmann::ordered_json& json, std::uint64_t& value);
void ReadConfigValue(const nlohmann::ordered_json& json, float& value);
void ReadConfigValue(const nlohmann::ordered_json& json, bool& value);
void ReadConfigValue(const nlohmann::ordered_json& json, std::string& value);

// A configuration value type (IntV2 ... Address) as a nested object, through its own reader.
template <class V>
requires requires(const nlohmann::ordered_json& json, V& value) {
    from_json(json, value);
}
void ReadConfigValue(const nlohmann::ordered_json& json, V& value) {
    if (!json.is_object()) throw ConfigReadError("expected an object");
    from_json(json, value);
}

// A value record that the table names is present, one that it leaves out stays null.
template <class V>
void ReadConfigValue(const nlohmann::ordered_json& json, std::shared_ptr<V>& value) {
    auto read = std::make_shared<V>();
    ReadConfigValue(json, *read);
    value = std::move(read);
}

// A null element of a list reads as the element's default.
template <class T>
void ReadConfigValue(const nlohmann::ordered_json& json, std::vector<T>& list) {
    if (!json.is_array()) throw ConfigReadError("expected an array");
    list.clear();
    list.reserve(json.size());
    for (const auto& element : json) {
        T& item = list.emplace_back();
        if (!element.is_null()) ReadConfigValue(element, item);
    }
}

// Reads the members of one record object into its fields: a field takes the member of exactly its
// name, failing that the first member whose name matches without regard to case; a missing or null
// member leaves the field at its default.
class ConfigMemberReader {
public:
    explicit ConfigMemberReader(const nlohmann::ordered_json& object);

    template <class T>
    void Read(std::string_view name, T& field) {
        const nlohmann::ordered_json* member = find(name);
        if (member == nullptr || member->is_null()) return;
        try {
            ReadConfigValue(*member, field);
        } catch (const std::exception& error) {
            throw ConfigReadError("member " + std::string(name) + ": " + error.what());
        }
    }

private:
    const nlohmann::ordered_json* find(std::string_view name) const;

    const nlohmann::ordered_json& _object;
};

}  // namespace DIDadezazev
