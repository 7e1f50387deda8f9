#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/assets/AssetArchive.h"
#include "platform/engine/assets/Assets.h"

namespace platform::engine {

// A loaded asset archive. Assets are made from their entries on first request and kept, so two
// requests of one asset give the same object; unloading drops the archive's bytes but never an
// asset already handed out.
class AssetBundle {
public:
    explicit AssetBundle(AssetArchive archive) : _archive(std::move(archive)) {}

    // Null, with `error`, when the file is missing or malformed.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::string& error);

    // The name stored in the archive file.
    const std::string& Name() const { return _archive.Name; }
    bool IsUnloaded() const { return _unloaded; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const { return _archive.Find(name) != nullptr; }

    // The asset of that name and kind; null when the archive has no entry of that name the kind
    // accepts, or after Unload. An entry that cannot be read as the kind is logged as an error.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        const auto key = std::make_pair(std::string(name), std::type_index(typeid(T)));
        if (auto it = _loaded.find(key); it != _loaded.end()) return std::static_pointer_cast<T>(it->second);
        const AssetArchiveEntry* entry = find_entry(name, &T::Accepts);
        if (entry == nullptr) return nullptr;
        std::string error;
        std::shared_ptr<T> asset = T::Decode(*entry, error);
        if (!asset) {
            report_decode_failure(*entry, T::KindName, error);
            return nullptr;
        }
        _loaded.emplace(key, asset);
        return asset;
    }

    void Unload();

private:
    const AssetArchiveEntry* find_entry(std::string_view name, bool (*accepts)(std::string_view)) const;
    void report_decode_failure(const AssetArchiveEntry& entry, const char* kind,
                               const std::string& error) const;

    AssetArchive _archive;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> _loaded;
    bool _unloaded = false;
};

}  // namespace platform::engine
