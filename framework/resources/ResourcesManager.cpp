/*
 * Resolves an asset path to an archive and an asset name, loads the archive with its dependencies
 * and keeps it in the cache. find_asset_bundle splits the path, load_asset_bundle walks the
 * dependencies, and load_archive_file chooses between the persistent copy and the packaged
 * archive. Sprite atlases take the same way after their name is turned into a path, and are also
 * served to the engine through a subscription. on_init fills the atlas paths from the version
 * manager, whose settings must be loaded by then.
 */
#include "framework/resources/ResourcesManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "framework/core/Environment.h"
#include "framework/resources/VersionManager.h"
#include "framework/utils/Utils.h"
#include "platform/engine/assets/SpriteAtlasManager.h"
#include "platform/text/Format.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

using platform::engine::AssetBundle;
using platform::engine::NextFrame;
using platform::engine::SpriteAtlas;
using platform::engine::SpriteAtlasManager;
using platform::text::Format;

Routine ResourcesManager::on_init(ParamList) {
    _load_from_asset_bundle = true;
    _asset_bundle_cache = {};
    _sprite_atlas_cache.clear();
    _atlas_name_to_path_dict.clear();
    // Without a version manager the map stays empty and LoadSpriteAtlas finds no path. Of two
    // items with the same atlas name the later one wins.
    if (DIDadezazev::VersionManager* version = main_module() ? main_module()->VersionManager() : nullptr)
        for (const AssetVersionFile_SpriteAtlasConfigItem& item :
             version->LocalVersionFile().SpriteAtlasConfig.ItemList)
            _atlas_name_to_path_dict[item.AtlasName] = item.Path;
    // Drops the subscription of an earlier run; otherwise its token would be overwritten below and
    // could no longer be given back.
    unsubscribe_atlas_requests();
    // The callback holds a bare this, so the subscription must end before the object does;
    // on_cleanup and the destructor both see to it. An atlas that cannot be loaded is answered
    // with null.
    _atlas_request_token = SpriteAtlasManager::Subscribe(
        [this](const std::string& atlas_name, const SpriteAtlasManager::Callback& callback) {
            if (callback) callback(LoadSpriteAtlas(atlas_name));
        });
    co_await NextFrame();
}

ResourcesManager::~ResourcesManager() {
    unsubscribe_atlas_requests();
}

Routine ResourcesManager::on_cleanup() {
    unsubscribe_atlas_requests();
    co_await NextFrame();
}

// A token of 0 means not subscribed. Resetting it lets clean-up and destructor run one after the
// other without a second Unsubscribe.
void ResourcesManager::unsubscribe_atlas_requests() {
    if (_atlas_request_token != 0) SpriteAtlasManager::Unsubscribe(_atlas_request_token);
    _atlas_request_token = 0;
}

std::shared_ptr<AssetBundle> ResourcesManager::find_asset_bundle(std::string_view name,
                                                                 std::string& asset_name) {
    // Lower-casing covers archive and asset name alike, so the case of the request does not
    // matter. A name without a slash, such as "Logo", asks for the asset "logo" in the archive
    // ".ab".
    const std::string path = platform::text::ToLowerAscii(Utils::NormalizePath(name));
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    asset_name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::shared_ptr<AssetBundle> bundle = load_asset_bundle(Format("{0}.ab", folder));
    if (!bundle) Logger::Error(Format("load_resource not found asset bundle: {0}", path));
    return bundle;
}

const AssetBundleInfo* ResourcesManager::find_info(const std::string& path) const {
    const DIDadezazev::VersionManager* version = main_module() ? main_module()->VersionManager() : nullptr;
    return version ? version->LocalVersionData().FindAssetBundleInfo(path) : nullptr;
}

// The dependency walk runs on every call, cached archives included, so a dependency that failed
// before is tried again; a chain deeper than the limit (or a cycle) stops with the overflow error.
std::shared_ptr<AssetBundle> ResourcesManager::load_asset_bundle(const std::string& path,
                                                                 std::int32_t depth) {
    // With two archives that need each other, A loads at depth 0, B at 1 and so on to A at 6; B at
    // 7 ends here. The caller ignores that null, so the archives above it are still returned.
    if (depth > _max_dependency_depth) {
        Logger::Error(Format("load_asset_bundle [{0}] stack size overflow", path));
        return nullptr;
    }
    // Counts a reference whenever the archive is already cached, also when it is visited as a
    // dependency.
    std::shared_ptr<AssetBundle> bundle = _asset_bundle_cache.Get(path);
    const AssetBundleInfo* info = find_info(path);
    if (!bundle) {
        bundle = load_archive_file(path);
        // Add ignores a null archive, so a failed load leaves no entry and the next request tries
        // the files again.
        _asset_bundle_cache.Add(bundle, info);
    }
    if (!bundle) return nullptr;
    // The results are not looked at: a dependency that fails to load does not stop this archive
    // from being returned.
    if (info != nullptr && info->DependencyNameList)
        for (const std::string& dependency : *info->DependencyNameList)
            load_asset_bundle(dependency, depth + 1);
    return bundle;
}

// The copy in the persistent data folder; where it is missing, fails its checksum or does not load,
// the packaged archive it was copied from, so a failed or damaged copy never leaves the game
// without its assets.
std::shared_ptr<AssetBundle> ResourcesManager::load_archive_file(const std::string& path) {
    const std::string copy = Format("{0}/{1}", Environment::PersistentDataDirectory(), path);
    const DIDadezazev::VersionManager* version = main_module() ? main_module()->VersionManager() : nullptr;
    std::error_code status;
    // With the error_code form a file system error does not throw; the copy then counts as not
    // there.
    const bool copy_exists = std::filesystem::exists(copy, status);
    std::string error = "missing";
    // A copy with a wrong checksum is not opened at all. Without a version manager there is
    // nothing to compare with, and the copy is tried as it is.
    if (copy_exists && version != nullptr && !version->MatchesChecksum(path)) {
        error = "failing its checksum";
    } else if (copy_exists) {
        // On failure error takes the loader's reason in place of "missing", and the warning below
        // reports it.
        if (auto bundle = AssetBundle::LoadFromFile(copy, error)) return bundle;
    }
    std::string packaged_error;
    auto bundle = AssetBundle::LoadFromFile(
        Format("{0}/{1}", Environment::StreamingAssetsDirectoryWWW(), path), packaged_error);
    if (bundle) {
        // One warning says what happened; the other archives of a failed copy follow quietly.
        const std::string line =
            Format("load_asset_bundle [{0}] the copy in {1} is {2}; the packaged archive is used", path,
                   Environment::PersistentDataDirectory(), error);
        // The old value is tested: the first fallback finds 0 and warns, later ones go to the
        // plain log.
        if (_packaged_fallbacks++ == 0)
            Logger::Warning(line);
        else
            Logger::Log(line);
    } else if (copy_exists) {
        Logger::Error(Format("load_asset_bundle [{0}] {1}", path, error));
    }
    return bundle;
}

// The cache and the path map are searched by the exact name; lower-casing happens later, in
// find_asset_bundle.
std::shared_ptr<SpriteAtlas> ResourcesManager::LoadSpriteAtlas(const std::string& name) {
    if (auto cached = _sprite_atlas_cache.find(name); cached != _sprite_atlas_cache.end())
        return cached->second;
    auto path = _atlas_name_to_path_dict.find(name);
    if (path == _atlas_name_to_path_dict.end()) {
        Logger::Error(Format("LoadSpriteAtlas Error, not found SpriteAtlas path: {0}", name));
        return nullptr;
    }
    // An atlas "Main" in the folder "UI/Icons" is requested as "UI/Icons/Main", which is the asset
    // "main" of "ui/icons.ab".
    std::shared_ptr<SpriteAtlas> atlas = LoadResource<SpriteAtlas>(Format("{0}/{1}", path->second, name));
    // A failed load is not remembered, so a later request tries again.
    if (atlas) _sprite_atlas_cache[name] = atlas;
    return atlas;
}

}  // namespace DIDadezazev
