#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace DIDadezazev {

// One archive of the version record. Only the name and the dependencies matter at run time; the
// hash and the checksum are carried along for tools.
struct AssetBundleInfo {
    std::string Name;
    // The archives this one needs, loaded before it; may be absent.
    std::optional<std::vector<std::string>> DependencyNameList;
    std::string HashValue;
    std::uint32_t Crc = 0;

    bool operator==(const AssetBundleInfo&) const = default;
};

// The version record: the packaged "local_version" and its persistent copy "download_version.txt".
// Stored form: {"Version": "...", "AssetBundleInfoDict": {"<archive>": {"Name": "...",
// "DependencyNameList": ["..."], "HashValue": "...", "Crc": 0}}}; missing members read as defaults.
class AssetVersionData {
public:
    AssetVersionData() = default;
    explicit AssetVersionData(std::string version) : Version(std::move(version)) {}

    std::string Version;
    std::map<std::string, AssetBundleInfo> AssetBundleInfoDict;

    // The record of that archive; null when there is none.
    const AssetBundleInfo* FindAssetBundleInfo(std::string_view asset_bundle_name) const;

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // False with `error` when the text is not JSON or a member has the wrong kind.
    static bool TryFromJson(const nlohmann::ordered_json& json, AssetVersionData& data, std::string& error);
    static bool TryParse(std::string_view text, AssetVersionData& data, std::string& error);
};

}  // namespace DIDadezazev
