/*
 * Keeps loaded archives in a map by name, with a count that Get raises and Release lowers. Add
 * alone is no reference: an entry starts at 0.
 */
#include "framework/resources/AssetBundleCache.h"

#include <algorithm>

#include "framework/core/Logger.h"

namespace DIDadezazev {

void AssetBundleCache::Add(const std::shared_ptr<platform::engine::AssetBundle>& asset_bundle,
                           const AssetBundleInfo* info) {
    if (!asset_bundle) return;
    std::string key = asset_bundle->Name();
    // Without a record the archive's own name stays the key. With a record whose Name is empty,
    // "ui_common.ab" is stored as "ui/common.ab", and later calls must use that form.
    if (info != nullptr && info->Name.empty()) {
        Logger::Warning("asset bundle replace name: " + key);
        std::replace(key.begin(), key.end(), '_', '/');
    }
    // A second archive under the same key replaces the first, and its count starts again from 0.
    _dict.insert_or_assign(key, AssetBundleData(asset_bundle));
}

std::shared_ptr<platform::engine::AssetBundle> AssetBundleCache::Get(const std::string& name) {
    auto it = _dict.find(name);
    if (it == _dict.end()) return nullptr;
    it->second.Retain();
    return it->second.AssetBundle();
}

void AssetBundleCache::Release(const std::string& name) {
    auto it = _dict.find(name);
    if (it == _dict.end()) return;
    it->second.Release();
    if (it->second.ReferenceCount() > 0) return;
    // Unload has to come before the erase, which destroys the entry holding the archive.
    it->second.AssetBundle()->Unload();
    _dict.erase(it);
}

void AssetBundleCache::Clear() {
    for (auto& [name, data] : _dict)
        data.AssetBundle()->Unload();
    _dict.clear();
}

std::int32_t AssetBundleCache::ReferenceCount(const std::string& name) const {
    auto it = _dict.find(name);
    return it == _dict.end() ? 0 : it->second.ReferenceCount();
}

}  // namespace DIDadezazev
