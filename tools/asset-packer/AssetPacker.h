#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/resources/AssetVersionData.h"
#include "framework/resources/AssetVersionFile.h"
#include "platform/engine/assets/AssetArchive.h"

namespace DIDadezazev {

// Packs the asset tree into what the game ships (the layout of platform::engine::PackagedAssets):
//
//     <out>/StreamingAssets/<platform>/<lower-case folder path>.ab    one archive per packed folder
//     <out>/Resources/local_version.json                              the version record
//     <out>/Resources/ProjectConfiguration/AssetVersionFile.json      the asset settings
//     <out>/Resources/ProjectConfiguration/<file>                     each settings asset, copied
//
// The settings assets are the files of the root folder "ProjectConfiguration" (the advert units,
// for one): the game loads them as resources, so they are copied as they are and packed in no
// archive. The asset settings file itself is the packer's own and cannot be given there.
// Each file directly in a packed folder becomes one entry, named by its lower-case file name
// without extension, typed by its lower-case extension. An archive depends on the archives of the
// assets its JSON files name by path ("Prefab/Tarvane/UI/Common/CommonMessage"), so those load
// first. The version string is the base version followed by a digest of every archive, so any
// change of the shipped assets makes the game copy its archives again.
class AssetPacker {
public:
    struct Options {
        std::filesystem::path AssetRoot;
        std::filesystem::path OutputRoot;
        std::string PlatformName = "Android";
        std::string BaseVersion = "1.0.0";
    };

    struct Archive {
        std::string Name;  // "config/tarvane.ab"
        std::string Path;  // "Config/Tarvane"
        std::vector<platform::engine::AssetArchiveEntry> Entries;
        std::set<std::string> Dependencies;
    };

    explicit AssetPacker(Options options) : _options(std::move(options)) {}

    // Reads the tree and builds the archives in memory; false with `error` when two files of one
    // folder would get the same entry or a file cannot be read.
    bool TryPlan(std::string& error);
    // Plans (if not done yet) and writes every output; archives the plan no longer has are removed.
    bool TryPack(std::string& error);

    const std::vector<Archive>& Archives() const { return _archives; }
    const AssetVersionFile& Settings() const { return _settings; }
    const AssetVersionData& VersionData() const { return _version_data; }

    std::filesystem::path ArchiveFolder() const;
    std::filesystem::path VersionRecordFile() const;
    std::filesystem::path SettingsFile() const;

private:
    bool try_add_archive(const std::string& path, const std::vector<std::filesystem::path>& files,
                         std::string& error);
    // A sprite atlas's entries that name an image file ("Image", from the asset root) get its bytes
    // embedded ("Png", Base64), so the packed atlas is whole in itself.
    bool try_embed_atlas_images(const std::filesystem::path& atlas, std::vector<std::uint8_t>& bytes,
                                std::string& error) const;
    void find_dependencies();
    bool try_build_version_data(std::string& error);
    bool try_plan_settings_assets(std::string& error);
    bool try_write_settings_assets(std::string& error) const;
    bool try_write_archives(std::string& error) const;
    void remove_stale_archives() const;

    Options _options;
    bool _planned = false;
    std::vector<Archive> _archives;
    std::vector<std::filesystem::path> _settings_assets;
    // Lower-case asset path ("prefab/tarvane/ui/common/commonmessage") -> archive name.
    std::map<std::string, std::string> _archive_of_asset;
    AssetVersionFile _settings;
    AssetVersionData _version_data;
    std::map<std::string, std::vector<std::uint8_t>> _archive_bytes;
};

}  // namespace DIDadezazev
