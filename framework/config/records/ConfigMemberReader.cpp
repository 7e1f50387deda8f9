/*
 * Converts single JSON values into record fields and finds the members of a record object by name.
 * Each conversion insists on the matching JSON kind and throws ConfigReadError otherwise. The
 * target is assigned last, so it keeps its old value when a conversion fails.
 */
#include "framework/config/records/ConfigMemberReader.h"

#include "platform/text/JsonInteger.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

namespace {

// Scalars are shown as written; containers only by kind, to keep the line short.
std::string describe(const nlohmann::ordered_json& json) {
    return json.is_structured() ? std::string(json.type_name()) : json.dump();
}

// An integral JSON number as a value of I, refusing what I cannot hold exactly.
template <class I>
I read_integer(const nlohmann::ordered_json& json) {
    I value{};
    if (platform::text::TryReadJsonInteger(json, value)) return value;
    // Tells a number that is too large or small from a wrong kind: 3000000000 for a 32-bit field
    // is out of range, while a string falls through to the next message.
    if (json.is_number_integer()) throw ConfigReadError("integer out of range: " + json.dump());
    throw ConfigReadError("expected an integer, got " + describe(json));
}

}  // namespace

void ReadConfigValue(const nlohmann::ordered_json& json, std::int32_t& value) {
    value = read_integer<std::int32_t>(json);
}

void ReadConfigValue(const nlohmann::ordered_json& json, std::int64_t& value) {
    value = read_integer<std::int64_t>(json);
}

void ReadConfigValue(const nlohmann::ordered_json& json, std::uint64_t& value) {
    value = read_integer<std::uint64_t>(json);
}

void ReadConfigValue(const nlohmann::ordered_json& json, float& value) {
    // Whole numbers pass as well, so 3 reads as 3.0.
    if (!json.is_number()) throw ConfigReadError("expected a number, got " + describe(json));
    value = static_cast<float>(json.get<double>());
}

void ReadConfigValue(const nlohmann::ordered_json& json, bool& value) {
    // The numbers 0 and 1 are refused, not converted.
    if (!json.is_boolean()) throw ConfigReadError("expected true or false, got " + describe(json));
    value = json.get<bool>();
}

void ReadConfigValue(const nlohmann::ordered_json& json, std::string& value) {
    if (!json.is_string()) throw ConfigReadError("expected a string, got " + describe(json));
    value = json.get<std::string>();
}

ConfigMemberReader::ConfigMemberReader(const nlohmann::ordered_json& object) : _object(object) {
    // Checked once here because find reads member keys, which only an object has.
    if (!object.is_object()) throw ConfigReadError("a record must be an object, got " + describe(object));
}

const nlohmann::ordered_json* ConfigMemberReader::find(std::string_view name) const {
    auto exact = _object.find(name);
    // A member holding JSON null still counts as found; a null pointer means that no name matched.
    if (exact != _object.end()) return &exact.value();
    for (auto it = _object.begin(); it != _object.end(); ++it)
        if (platform::text::EqualsIgnoreCaseAscii(it.key(), name)) return &it.value();
    return nullptr;
}

}  // namespace DIDadezazev
