#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace DIDadezazev {

// One folder of the project's asset tree. Only Path and IsPackAssetBundle are read at run time.
struct AssetVersionFile_AssetConfigItem {
    // Relative to the asset root, as written ("Prefab/Tarvane/UI/Common"); the root is "".
    std::string Path;
    bool InPackage = true;
    // The folder ships as one archive named lower-case Path + ".ab".
    bool IsPackAssetBundle = false;
    bool IsPackAllChild = false;

    bool operator==(const AssetVersionFile_AssetConfigItem&) const = default;
};

struct AssetVersionFile_AssetConfig {
    std::vector<AssetVersionFile_AssetConfigItem> ItemList;
};

struct AssetVersionFile_SpriteAtlasConfigItem {
    // The folder of the atlas, and the atlas file's name without extension.
    std::string Path;
    std::string AtlasName;

    bool operator==(const AssetVersionFile_SpriteAtlasConfigItem&) const = default;
};

struct AssetVersionFile_SpriteAtlasConfig {
    std::vector<AssetVersionFile_SpriteAtlasConfigItem> ItemList;
};

// The asset settings "ProjectConfiguration/AssetVersionFile": which folders are packed, and where
// each sprite atlas lies. The build writes it as JSON with the members named as the fields.
struct AssetVersionFile {
    bool LoadFromAssetBundle = true;
    std::string IOSVersion = "1.0.0";
    std::string AndroidVersion = "1.0.0";
    AssetVersionFile_AssetConfig AssetConfig;
    AssetVersionFile_SpriteAtlasConfig SpriteAtlasConfig;

    nlohmann::ordered_json ToJson() const;
    // Missing members keep their defaults; false with `error` for a member of the wrong kind.
    static bool TryFromJson(const nlohmann::ordered_json& json, AssetVersionFile& file, std::string& error);
};

}  // namespace DIDadezazev
