/*
 * Turns an asset tree into archives, a version record and settings files in two phases. Planning
 * builds everything in memory: folders become archives, the paths named in JSON become
 * dependencies, and the serialized bytes give the hashes and the version string. Packing plans
 * first if that has not been done, clears out old archives and then writes the results. The steps
 * share member state, so their order matters: dependencies need every archive to be known, and the
 * version data needs the dependencies. Failures come back as false with a text in the error
 * argument.
 */
#include "tools/asset-packer/AssetPacker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/engine/system/Files.h"
#include "platform/text/Base64.h"
#include "platform/text/TextTools.h"
#include "tools/asset-packer/AssetVersionFileTemporary.h"

namespace DIDadezazev {

namespace fs = std::filesystem;
using platform::engine::AssetArchiveEntry;
using platform::engine::AssetArchiveWriter;
using platform::engine::Files;

namespace {
std::string lower(std::string text) {
    // Asset paths are compared in this form, so "Prefab\Hero" and "prefab/hero" count as the same
    // asset.
    std::string lowered = platform::text::ToLowerAscii(text);
    std::replace(lowered.begin(), lowered.end(), '\\', '/');
    return lowered;
}

std::string type_of(const fs::path& file) {
    const std::string extension = file.extension().string();
    // Drops the dot, so "Icon.PNG" gives "png". A file without an extension keeps the empty
    // string, because substr(1) on it would throw.
    return lower(extension.empty() ? extension : extension.substr(1));
}

std::string hex(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    // Fills from the right, one hex digit per four bits, and leaves leading zeros in place:
    // hex(0x2a, 4) gives "002a". Bits that do not fit in the given digits are dropped.
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xF];
    return text;
}

// FNV-1a, 64 bits: the archive's content hash in the version record.
std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

void collect_strings(const nlohmann::ordered_json& json, std::vector<std::string>& out) {
    if (json.is_string()) {
        out.push_back(json.get<std::string>());
    } else if (json.is_structured()) {
        // For an object this loop visits the values and not the keys, so a path used as a key is
        // not collected. A discarded parse result is neither string nor structured and adds
        // nothing.
        for (const auto& element : json)
            collect_strings(element, out);
    }
}
}  // namespace

fs::path AssetPacker::ArchiveFolder() const {
    return _options.OutputRoot / "StreamingAssets" / _options.PlatformName;
}

fs::path AssetPacker::VersionRecordFile() const {
    return _options.OutputRoot / "Resources" / "local_version.json";
}

fs::path AssetPacker::SettingsFile() const {
    return _options.OutputRoot / "Resources" / "ProjectConfiguration" / "AssetVersionFile.json";
}

bool AssetPacker::TryPlan(std::string& error) {
    // Both containers are only added to later on, so a repeated plan must start with them empty.
    _archives.clear();
    _archive_of_asset.clear();
    std::error_code status;
    if (!fs::is_directory(_options.AssetRoot, status)) {
        error = "asset folder " + _options.AssetRoot.string() + " does not exist";
        return false;
    }
    const AssetVersionFileTemporary tree = AssetVersionFileTemporary::Build(_options.AssetRoot);
    _settings = AssetVersionFile();
    _settings.AndroidVersion = _options.BaseVersion;
    _settings.IOSVersion = _options.BaseVersion;
    // Replaces just the item lists, so the two versions set above stay in the settings.
    tree.OverwriteFile(_settings);
    for (const AssetVersionFileTemporary::ItemTemporary* node : tree.DepthFirst())
        if (node->Item.IsPackAssetBundle && !try_add_archive(node->Item.Path, node->Files, error))
            return false;
    // Must wait until the loop has added every archive, since a JSON file in the first one may
    // name an asset in the last. It must also come before the version data, which copies the
    // dependencies.
    find_dependencies();
    if (!try_build_version_data(error) || !try_plan_settings_assets(error)) return false;
    _planned = true;
    return true;
}

bool AssetPacker::try_plan_settings_assets(std::string& error) {
    _settings_assets.clear();
    const fs::path folder = _options.AssetRoot / AssetVersionFileTemporary::SettingsFolder;
    std::error_code status;
    // The folder is optional: without it there are no settings assets and the plan still succeeds.
    if (!fs::is_directory(folder, status)) return true;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, status)) {
        if (!entry.is_regular_file() || !AssetVersionFileTemporary::IsAssetFile(entry.path())) continue;
        // SettingsFile() is written to the same output folder after the copies, so a source file
        // of that name would be overwritten there.
        if (entry.path().filename() == SettingsFile().filename()) {
            error = entry.path().string() + " would replace the asset settings the packer writes";
            return false;
        }
        _settings_assets.push_back(entry.path());
    }
    // Directory iteration has no guaranteed order; sorting keeps the copy order the same from run
    // to run.
    std::sort(_settings_assets.begin(), _settings_assets.end());
    return true;
}

bool AssetPacker::try_write_settings_assets(std::string& error) const {
    for (const fs::path& file : _settings_assets) {
        std::vector<std::uint8_t> bytes;
        // The plan holds only the paths, so the contents are read here, at write time. A file
        // deleted since planning makes the pack fail.
        if (!Files::TryReadAllBytes(file, bytes, error) ||
            !Files::TryWriteAtomically(SettingsFile().parent_path() / file.filename(), bytes, error))
            return false;
    }
    return true;
}

bool AssetPacker::try_add_archive(const std::string& path, const std::vector<fs::path>& files,
                                  std::string& error) {
    Archive archive{lower(path) + ".ab", path, {}, {}};
    for (const fs::path& file : files) {
        AssetArchiveEntry entry{lower(file.stem().string()), type_of(file), {}};
        // Names are already lower case here, so "Hero.png" and "hero.PNG" in one folder clash.
        // "hero.png" and "hero.json" do not, since the type differs.
        for (const AssetArchiveEntry& other : archive.Entries) {
            if (other.Name == entry.Name && other.Type == entry.Type) {
                error = "two files of " + path + " both pack as " + entry.Name + "." + entry.Type;
                return false;
            }
        }
        if (!Files::TryReadAllBytes(file, entry.Bytes, error)) return false;
        // Images go in before the entry is stored, so the archive's hash and checksum cover them
        // too.
        if (entry.Type == "spriteatlas" && !try_embed_atlas_images(file, entry.Bytes, error)) return false;
        // Cuts the three characters of ".ab": "config/tarvane.ab" becomes "config/tarvane". For
        // files directly in the asset root nothing is left, and the key is the entry name without
        // a leading slash.
        const std::string asset_path = archive.Name.substr(0, archive.Name.size() - 3);
        _archive_of_asset[asset_path.empty() ? entry.Name : asset_path + "/" + entry.Name] = archive.Name;
        archive.Entries.push_back(std::move(entry));
    }
    _archives.push_back(std::move(archive));
    return true;
}

bool AssetPacker::try_embed_atlas_images(const fs::path& atlas, std::vector<std::uint8_t>& bytes,
                                         std::string& error) const {
    auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("Sprites") || !json["Sprites"].is_array())
        return true;  // the game's own parser reports a malformed atlas where it is loaded
    bool embedded = false;
    for (nlohmann::ordered_json& sprite : json["Sprites"]) {
        if (!sprite.is_object() || !sprite.contains("Image")) continue;
        const nlohmann::ordered_json& image = sprite["Image"];
        const fs::path source =
            image.is_string() ? _options.AssetRoot / image.get<std::string>() : fs::path();
        // Only files inside the asset tree: an atlas names its images, it cannot reach elsewhere.
        const std::string relative =
            image.is_string() ? fs::path(image.get<std::string>()).lexically_normal().generic_string() : "";
        // Normalizing first folds inner steps: "Art/../Icons/a.png" becomes "Icons/a.png" and
        // passes, while "Art/../../a.png" becomes "../a.png" and is refused. An image that is not
        // a string arrives here as an empty path.
        if (relative.empty() || relative.starts_with("..") || fs::path(relative).is_absolute()) {
            error = atlas.string() + ": sprite \"Image\" must name a file under the asset folder";
            return false;
        }
        std::vector<std::uint8_t> png;
        if (!Files::TryReadAllBytes(source, png, error)) {
            error = atlas.string() + ": " + error;
            return false;
        }
        // The reference "image" points into this sprite and must not be used after the erase; the
        // path was worked out from it earlier.
        sprite.erase("Image");
        sprite["Png"] = platform::text::EncodeBase64(std::span<const std::uint8_t>(png));
        embedded = true;
    }
    // An atlas with no image to embed keeps its original bytes instead of being reformatted by
    // dump().
    if (embedded) {
        const std::string text = json.dump();
        bytes.assign(text.begin(), text.end());
    }
    return true;
}

void AssetPacker::find_dependencies() {
    for (Archive& archive : _archives) {
        for (const AssetArchiveEntry& entry : archive.Entries) {
            if (entry.Type != "json") continue;
            const auto json =
                nlohmann::ordered_json::parse(entry.Bytes.begin(), entry.Bytes.end(), nullptr, false);
            std::vector<std::string> texts;
            collect_strings(json, texts);
            for (const std::string& text : texts) {
                // The whole string must equal an asset path without extension, in either case.
                // "Prefab/Tarvane/UI/Common/CommonMessage" leads to "prefab/tarvane/ui/common.ab";
                // other text simply finds nothing. References within the same archive are skipped.
                auto it = _archive_of_asset.find(lower(text));
                if (it != _archive_of_asset.end() && it->second != archive.Name)
                    archive.Dependencies.insert(it->second);
            }
        }
    }
}

bool AssetPacker::try_build_version_data(std::string& error) {
    _archive_bytes.clear();
    std::uint32_t digest = 0;
    AssetVersionData data;
    for (const Archive& archive : _archives) {
        AssetArchiveWriter writer(archive.Name);
        for (const AssetArchiveEntry& entry : archive.Entries)
            if (!writer.TryAdd(entry.Name, entry.Type, entry.Bytes, error)) return false;
        std::vector<std::uint8_t> bytes = writer.Serialize();
        AssetBundleInfo info;
        info.Name = archive.Name;
        info.DependencyNameList.emplace(archive.Dependencies.begin(), archive.Dependencies.end());
        info.HashValue = hex(fnv1a(bytes), 16);
        // The archive's own trailing checksum: a CRC over a file that ends in its CRC is a constant.
        info.Crc = platform::engine::Crc32(std::span<const std::uint8_t>(bytes).first(bytes.size() - 4));
        // The name is part of the key, so renaming an archive changes the version even if its
        // checksum stays the same. A key looks like "config/tarvane.ab:0012abcd;".
        const std::string key = archive.Name + ":" + hex(info.Crc, 8) + ";";
        // The previous digest seeds the next CRC, so the result depends on the archive order,
        // which the sorted tree walk keeps stable.
        digest =
            platform::engine::Crc32({reinterpret_cast<const std::uint8_t*>(key.data()), key.size()}, digest);
        data.AssetBundleInfoDict[archive.Name] = std::move(info);
        _archive_bytes[archive.Name] = std::move(bytes);
    }
    // With base "1.0.0" and digest 0x12abcd the version is "1.0.0.0012abcd". With no archives the
    // digest stays 0 and gives "1.0.0.00000000".
    data.Version = _options.BaseVersion + "." + hex(digest, 8);
    _version_data = std::move(data);
    return true;
}

bool AssetPacker::try_write_archives(std::string& error) const {
    for (const auto& [name, bytes] : _archive_bytes)
        if (!Files::TryWriteAtomically(ArchiveFolder() / name, bytes, error)) return false;
    return true;
}

void AssetPacker::remove_stale_archives() const {
    std::error_code status;
    if (!fs::is_directory(ArchiveFolder(), status)) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ArchiveFolder(), status)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ab") continue;
        // Rebuilds the key form of _archive_bytes: relative to the archive folder, with forward
        // slashes on every platform.
        const std::string name = fs::relative(entry.path(), ArchiveFolder()).generic_string();
        if (!_archive_bytes.contains(name)) fs::remove(entry.path(), status);
    }
}

bool AssetPacker::TryPack(std::string& error) {
    if (!_planned && !TryPlan(error)) return false;
    remove_stale_archives();
    // The chain stops at the first failure. The version record comes last, so it is replaced only
    // after everything else has been written.
    return try_write_archives(error) && try_write_settings_assets(error) &&
           Files::TryWriteAtomically(SettingsFile(), _settings.ToJson().dump(2) + "\n", error) &&
           Files::TryWriteAtomically(VersionRecordFile(), _version_data.ToJson().dump(2) + "\n", error);
}

}  // namespace DIDadezazev
