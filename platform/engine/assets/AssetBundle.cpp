/*
 * Opens archive files as bundles and does the untemplated work behind LoadAsset, which picks an
 * entry through find_entry and logs through report_decode_failure. After Unload no entry is found
 * any more.
 */
#include "platform/engine/assets/AssetBundle.h"

#include "platform/engine/system/Log.h"

namespace platform::engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file,
                                                       std::string& error) {
    AssetArchive archive;
    if (!AssetArchive::TryReadFile(file, archive, error)) return nullptr;
    return std::make_shared<AssetBundle>(std::move(archive));
}

// Names come in archive order; one shared by two types is listed twice.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const AssetArchiveEntry& entry : _archive.Entries)
        names.push_back(entry.Name);
    return names;
}

void AssetBundle::Unload() {
    _archive.Entries.clear();
    // Releases only the bundle's own references.
    _loaded.clear();
    _unloaded = true;
}

// With "hud" stored as both png and spriteatlas, a Sprite request gets the first and a SpriteAtlas
// request the second.
const AssetArchiveEntry* AssetBundle::find_entry(std::string_view name,
                                                 bool (*accepts)(std::string_view)) const {
    for (const AssetArchiveEntry& entry : _archive.Entries)
        if (entry.Name == name && accepts(entry.Type)) return &entry;
    return nullptr;
}

void AssetBundle::report_decode_failure(const AssetArchiveEntry& entry, const char* kind,
                                        const std::string& error) const {
    Log::Write(LogChannel::Error, "[E]> asset bundle " + Name() + ": " + entry.Name + "." + entry.Type +
                                      " is not a valid " + kind + ": " + error);
}

}  // namespace platform::engine
