#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/resources/AssetVersionFile.h"

namespace DIDadezazev {

// Regenerates the asset settings from the folder tree of the asset root: one node per folder
// (the root has the empty path), children in name order. A folder that already has an item in the
// given settings keeps it; a new folder gets a new item, packed into an archive when it holds
// asset files directly, so a new folder of assets needs no settings edit.
class AssetVersionFileTemporary {
public:
    struct ItemTemporary {
        AssetVersionFile_AssetConfigItem Item;
        // Asset files directly in the folder, in name order.
        std::vector<std::filesystem::path> Files;
        std::vector<std::unique_ptr<ItemTemporary>> Children;
    };

    // Files that never ship: hidden files and editor side files.
    static bool IsAssetFile(const std::filesystem::path& file);
    // The root folder of the settings assets, which the game loads as resources, never from an
    // archive; it has no node of the tree.
    static constexpr const char* SettingsFolder = "ProjectConfiguration";

    static AssetVersionFileTemporary Build(const std::filesystem::path& asset_root,
                                           const AssetVersionFile& existing = {});

    const ItemTemporary& Root() const { return *_root; }
    // The nodes depth first, a folder before its subfolders.
    std::vector<const ItemTemporary*> DepthFirst() const;
    // Clears both lists of `file` and writes every folder's item, then one atlas item per
    // ".spriteatlas" file directly in each packed folder.
    void OverwriteFile(AssetVersionFile& file) const;

private:
    std::unique_ptr<ItemTemporary> _root;
};

}  // namespace DIDadezazev
