#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/text/JsonInteger.h"

namespace DIDadezazev::json_members {

// Readers of one member of a settings or record object: a missing or null member leaves the
// value as it is; a member of another kind fails with `error` naming it.
inline bool TryRead(const nlohmann::ordered_json& object, const char* name, std::string& value,
                    std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("member ") + name + " is not a string";
        return false;
    }
    value = it->get<std::string>();
    return true;
}

inline bool TryRead(const nlohmann::ordered_json& object, const char* name, bool& value, std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        error = std::string("member ") + name + " is not a bool";
        return false;
    }
    value = it->get<bool>();
    return true;
}

inline bool TryRead(const nlohmann::ordered_json& object, const char* name, std::uint32_t& value,
                    std::string& error) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!platform::text::TryReadJsonInteger(*it, value)) {
        error = std::string("member ") + name + " is not an unsigned 32-bit number";
        return false;
    }
    return true;
}

// The member when it is an object or an array as asked; null when missing or null; fails for
// another kind.
inline bool TryFind(const nlohmann::ordered_json& object, const char* name, bool want_array,
                    const nlohmann::ordered_json*& member, std::string& error) {
    member = nullptr;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (want_array ? !it->is_array() : !it->is_object()) {
        error = std::string("member ") + name + (want_array ? " is not an array" : " is not an object");
        return false;
    }
    member = &*it;
    return true;
}

}  // namespace DIDadezazev::json_members
