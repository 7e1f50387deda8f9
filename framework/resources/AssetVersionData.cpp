/*
 * Turns the version record into JSON and back. Reading goes from text to a JSON tree, then to the
 * record and its archives, and stops at the first member of a wrong kind with a message in error.
 * Writing takes the same members in a fixed order, so a name changed on one side must be changed
 * on the other.
 */
#include "framework/resources/AssetVersionData.h"

#include "framework/resources/JsonMembers.h"
#include "platform/text/JsonNesting.h"

namespace DIDadezazev {

namespace {
using json_members::TryFind;
using json_members::TryRead;

bool try_read_dependencies(const nlohmann::ordered_json& object, AssetBundleInfo& info, std::string& error) {
    const nlohmann::ordered_json* list = nullptr;
    if (!TryFind(object, "DependencyNameList", true, list, error)) return false;
    if (list == nullptr) return true;
    // Created before the loop, so that "DependencyNameList": [] gives a present but empty list,
    // while a missing or null member leaves it absent. info_json keeps that difference when
    // writing.
    info.DependencyNameList.emplace();
    for (const nlohmann::ordered_json& name : *list) {
        if (!name.is_string()) {
            error = "a dependency name of " + info.Name + " is not a string";
            return false;
        }
        info.DependencyNameList->push_back(name.get<std::string>());
    }
    return true;
}

bool try_read_info(const nlohmann::ordered_json& object, AssetBundleInfo& info, std::string& error) {
    if (!object.is_object()) {
        error = "an archive record is not an object";
        return false;
    }
    // Name is read first because the error text for a bad dependency quotes it. The chain ends at
    // the first failure, so error describes that member.
    return TryRead(object, "Name", info.Name, error) && try_read_dependencies(object, info, error) &&
           TryRead(object, "HashValue", info.HashValue, error) && TryRead(object, "Crc", info.Crc, error);
}

nlohmann::ordered_json info_json(const AssetBundleInfo& info) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Name"] = info.Name;
    if (info.DependencyNameList) json["DependencyNameList"] = *info.DependencyNameList;
    json["HashValue"] = info.HashValue;
    json["Crc"] = info.Crc;
    return json;
}
}  // namespace

const AssetBundleInfo* AssetVersionData::FindAssetBundleInfo(std::string_view asset_bundle_name) const {
    // The map compares std::string keys, so the view is copied into one for the search. The match
    // is exact, upper and lower case included.
    auto it = AssetBundleInfoDict.find(std::string(asset_bundle_name));
    return it == AssetBundleInfoDict.end() ? nullptr : &it->second;
}

nlohmann::ordered_json AssetVersionData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Version"] = Version;
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    // The map is sorted by name and ordered_json keeps the order of insertion, so equal records
    // give the same text.
    for (const auto& [name, info] : AssetBundleInfoDict)
        dict[name] = info_json(info);
    json["AssetBundleInfoDict"] = std::move(dict);
    return json;
}

std::string AssetVersionData::ToJsonText() const {
    return ToJson().dump();
}

bool AssetVersionData::TryFromJson(const nlohmann::ordered_json& json, AssetVersionData& data,
                                   std::string& error) {
    // Starts from an empty record, so members missing in the JSON get defaults instead of values
    // left from an earlier read. {"Version": "7"} gives version "7", no archives and true.
    data = AssetVersionData();
    if (!json.is_object()) {
        error = "a version record is not a JSON object";
        return false;
    }
    const nlohmann::ordered_json* dict = nullptr;
    if (!TryRead(json, "Version", data.Version, error) ||
        !TryFind(json, "AssetBundleInfoDict", false, dict, error))
        return false;
    if (dict == nullptr) return true;
    for (const auto& [name, value] : dict->items()) {
        AssetBundleInfo info;
        // A record enters the map after it was read completely. On failure the version and the
        // archives read before it stay in data, so a caller must go by the result, not by the
        // content.
        if (!try_read_info(value, info, error)) return false;
        data.AssetBundleInfoDict[name] = std::move(info);
    }
    return true;
}

bool AssetVersionData::TryParse(std::string_view text, AssetVersionData& data, std::string& error) {
    nlohmann::ordered_json json;
    std::string why;
    if (!platform::text::TryParseSavedJson(text, json, why)) {
        // TryFromJson is not reached on this way out, so the old content is cleared here as well.
        data = AssetVersionData();
        error = "a version record is not valid JSON: " + why;
        return false;
    }
    return TryFromJson(json, data, error);
}

}  // namespace DIDadezazev
