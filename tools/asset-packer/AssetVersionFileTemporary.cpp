/*
 * Mirrors the asset folder as a tree of nodes, each with its own files and a settings item that
 * says whether the folder is packed. Building recurses through the folders in sorted order, and
 * DepthFirst flattens the result with parents before children. OverwriteFile uses that same list
 * to refill the settings, so archives and settings follow one order.
 */
#include "tools/asset-packer/AssetVersionFileTemporary.h"

#include <algorithm>

namespace DIDadezazev {

namespace fs = std::filesystem;

namespace {
std::vector<fs::directory_entry> sorted_entries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    // The file system may list entries in any order, and the order chosen here carries through to
    // the archives and the version digest.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

AssetVersionFile_AssetConfigItem item_for(const std::string& path, bool has_files,
                                          const AssetVersionFile& existing) {
    // An existing item for the path wins as it stands, including its pack flag, whatever files the
    // folder now holds.
    for (const AssetVersionFile_AssetConfigItem& item : existing.AssetConfig.ItemList)
        if (item.Path == path) return item;
    AssetVersionFile_AssetConfigItem item;
    item.Path = path;
    // A folder new to the settings is packed when it has files of its own; one that holds only
    // subfolders is not.
    item.IsPackAssetBundle = has_files;
    return item;
}

std::unique_ptr<AssetVersionFileTemporary::ItemTemporary> build_node(const fs::path& folder,
                                                                     const std::string& path,
                                                                     const AssetVersionFile& existing) {
    auto node = std::make_unique<AssetVersionFileTemporary::ItemTemporary>();
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : sorted_entries(folder)) {
        if (entry.path().filename().string().starts_with(".")) continue;
        if (entry.is_directory())
            subfolders.push_back(entry.path());
        else if (entry.is_regular_file() && AssetVersionFileTemporary::IsAssetFile(entry.path()))
            node->Files.push_back(entry.path());
    }
    node->Item = item_for(path, !node->Files.empty(), existing);
    for (const fs::path& subfolder : subfolders) {
        const std::string name = subfolder.filename().string();
        // Applies at the root alone: a folder of the same name deeper in the tree is handled like
        // any other.
        if (path.empty() && name == AssetVersionFileTemporary::SettingsFolder) continue;
        // Paths grow without a leading slash: "" leads to "Config", then "Config/Tarvane".
        node->Children.push_back(build_node(subfolder, path.empty() ? name : path + "/" + name, existing));
    }
    return node;
}

void collect(const AssetVersionFileTemporary::ItemTemporary& node,
             std::vector<const AssetVersionFileTemporary::ItemTemporary*>& out) {
    out.push_back(&node);
    for (const auto& child : node.Children)
        collect(*child, out);
}
}  // namespace

bool AssetVersionFileTemporary::IsAssetFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return !name.starts_with(".") && file.extension() != ".meta";
}

AssetVersionFileTemporary AssetVersionFileTemporary::Build(const fs::path& asset_root,
                                                           const AssetVersionFile& existing) {
    AssetVersionFileTemporary tree;
    tree._root = build_node(asset_root, "", existing);
    return tree;
}

std::vector<const AssetVersionFileTemporary::ItemTemporary*> AssetVersionFileTemporary::DepthFirst() const {
    std::vector<const ItemTemporary*> nodes;
    // The pointers refer to nodes the tree owns, so the tree must outlive the returned list.
    collect(*_root, nodes);
    return nodes;
}

void AssetVersionFileTemporary::OverwriteFile(AssetVersionFile& file) const {
    file.AssetConfig.ItemList.clear();
    file.SpriteAtlasConfig.ItemList.clear();
    const std::vector<const ItemTemporary*> nodes = DepthFirst();
    for (const ItemTemporary* node : nodes)
        file.AssetConfig.ItemList.push_back(node->Item);
    for (const ItemTemporary* node : nodes) {
        // Atlases are listed for packed folders only. "UI/Main.spriteatlas" is recorded as folder
        // "UI" and name "Main", with its case kept.
        if (!node->Item.IsPackAssetBundle) continue;
        for (const fs::path& asset : node->Files)
            if (asset.extension() == ".spriteatlas")
                file.SpriteAtlasConfig.ItemList.push_back({node->Item.Path, asset.stem().string()});
    }
}

}  // namespace DIDadezazev
