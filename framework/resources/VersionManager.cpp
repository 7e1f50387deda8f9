/*
 * Loads the packaged asset settings and version record at initialisation, then keeps the archive
 * copies in the persistent data folder in step with them. CheckCopyAssetBundle takes one of two
 * paths: a full copy when the stored record does not match the packaged one, or a checksum pass
 * over the existing copies when it does. Both go through copy_archive, which gathers failures in a
 * CopyOutcome owned by the caller. The stored record is written last, because it vouches for the
 * whole set.
 */
#include "framework/resources/VersionManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <span>
#include <vector>

#include "framework/core/Environment.h"
#include "framework/core/Logger.h"
#include "framework/resources/DownloadManager.h"
#include "platform/engine/assets/AssetArchive.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Files.h"
#include "platform/text/Format.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::engine::Resources;
using platform::text::Format;

// A failed load is logged but does not stop initialisation; _has_local_version then stays false
// and blocks the copy later.
Routine VersionManager::on_init(ParamList) {
    std::string error;
    _has_local_version = try_load_local_version(error);
    if (!_has_local_version) Logger::Error(Format("VersionManager on_init: {0}", error));
    co_await NextFrame();
}

// Both members are emptied first, so a failed load leaves nothing of an earlier one behind. A
// failure at the version record still leaves _local_version_file filled, so _has_local_version,
// not the members, tells whether the pair is usable.
bool VersionManager::try_load_local_version(std::string& error) {
    _local_version_file = {};
    _local_version_data = {};
    nlohmann::ordered_json settings;
    std::string text;
    if (!Resources::TryLoadJson(Environment::AssetVersionFilePath(), settings, error) ||
        !AssetVersionFile::TryFromJson(settings, _local_version_file, error))
        return false;
    if (!Resources::TryLoadText(Environment::LocalVersionFilePath(), text)) {
        error = "resource " + Environment::LocalVersionFilePath() + " not found in " +
                Resources::Folder().string();
        return false;
    }
    return AssetVersionData::TryParse(text, _local_version_data, error);
}

std::string VersionManager::DownloadVersionFilePath() {
    return Format("{0}/{1}", Environment::PersistentDataDirectory(), _download_version_file_name);
}

bool VersionManager::check_download_version() const {
    const std::string path = DownloadVersionFilePath();
    std::error_code status;
    // With the error_code overload a file system error does not throw; it counts as a missing
    // record, so the archives are copied.
    if (!std::filesystem::exists(path, status)) return true;
    std::string text;
    std::string error;
    AssetVersionData download_version;
    if (!platform::engine::Files::TryReadAllText(path, text, error) ||
        !AssetVersionData::TryParse(text, download_version, error)) {
        Logger::Warning(Format("CheckCopyAssetBundle: {0} cannot be read ({1}); copying again", path, error));
        return true;
    }
    // Any difference counts, not just a higher version: a package older than the stored record is
    // copied too.
    return download_version.Version != _local_version_data.Version;
}

Routine VersionManager::CheckCopyAssetBundle() {
    remove_stale_temporaries();
    if (!_has_local_version) {
        Logger::Error("CheckCopyAssetBundle copy asset bundle: no packaged version record, nothing copied");
        co_return;
    }
    if (!check_download_version()) {
        Logger::Log("CheckCopyAssetBundle copy asset bundle: skip");
        co_await copy_damaged_again();
        co_return;
    }
    Logger::Log("CheckCopyAssetBundle copy asset bundle: start");
    CopyOutcome outcome;
    // The archives are copied one after another and a failure does not end the loop: if the second
    // of three fails, the third is still copied and Failed ends at 1.
    for (const AssetVersionFile_AssetConfigItem& item : _local_version_file.AssetConfig.ItemList) {
        if (!item.IsPackAssetBundle) continue;
        co_await copy_archive(platform::text::ToLowerAscii(item.Path), outcome);
    }
    Logger::Log("CheckCopyAssetBundle copy asset bundle: finished");
    // A record written after a failed copy would stop the next start from trying again.
    if (outcome.Failed > 0) {
        Logger::Warning(
            Format("CheckCopyAssetBundle: {0} archive(s) not copied; the version record is left unwritten",
                   outcome.Failed));
        tell_copy_failed(outcome);
        co_return;
    }
    if (DIDadezazev::DownloadManager* download = main_module() ? main_module()->DownloadManager() : nullptr)
        download->WriteFile(DownloadVersionFilePath(), _local_version_data.ToJsonText());
}

// The name is taken by value so that the coroutine owns it across suspensions. The outcome is a
// reference, so the caller must keep it alive until this routine ends, as both callers do by
// awaiting it.
Routine VersionManager::copy_archive(std::string name, CopyOutcome& outcome) {
    DIDadezazev::DownloadManager* download = main_module() ? main_module()->DownloadManager() : nullptr;
    bool copied = false;
    std::string error = "no download module";
    if (download != nullptr)
        co_await download->CopyFile(Format("{0}/{1}.ab", Environment::StreamingAssetsDirectoryWWW(), name),
                                    Format("{0}/{1}.ab", Environment::PersistentDataDirectory(), name),
                                    &copied, &error);
    if (copied) co_return;
    // The count is tested before it is raised, so only the first failure stores its text; after
    // three failures Failed is 3 and FirstError is still the first one's.
    if (outcome.Failed++ == 0) outcome.FirstError = error;
}

// A writer killed between its write and its rename leaves its temporary file for good: the copies'
// folder is cleaned whole, the data folder above it (the preferences and kept copies; it may be a
// folder the player chose) only at its top.
void VersionManager::remove_stale_temporaries() {
    const std::size_t removed =
        platform::engine::Files::RemoveStaleTemporaries(Environment::PersistentDataDirectory()) +
        platform::engine::Files::RemoveStaleTemporaries(platform::engine::Application::PersistentDataPath(),
                                                        false);
    if (removed > 0)
        Logger::Log(Format("CheckCopyAssetBundle: removed {0} stale temporary file(s) from {1}", removed,
                           platform::engine::Application::PersistentDataPath()));
}

// An archive carries its checksum in its last four bytes. Both that trailer and the checksum
// computed over everything before it must equal the record's value. A file that cannot be read, or
// is shorter than the trailer, does not match; the length test also keeps the size subtractions
// below from wrapping.
bool VersionManager::MatchesChecksum(const std::string& asset_bundle_name) const {
    const AssetBundleInfo* info = _local_version_data.FindAssetBundleInfo(asset_bundle_name);
    if (info == nullptr || info->Crc == 0) return true;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!platform::engine::Files::TryReadAllBytes(
            Format("{0}/{1}", Environment::PersistentDataDirectory(), asset_bundle_name), bytes, error) ||
        bytes.size() < 4)
        return false;
    const std::span<const std::uint8_t> all(bytes);
    std::uint32_t trailer = 0;
    // The trailer is stored lowest byte first: final bytes 78 56 34 12 give 0x12345678, the first
    // shifted by 0 and the last by 24.
    for (std::size_t i = 0; i < 4; ++i)
        trailer |= static_cast<std::uint32_t>(all[bytes.size() - 4 + i]) << (8 * i);
    return trailer == info->Crc && platform::engine::Crc32(all.first(bytes.size() - 4)) == info->Crc;
}

// The version record says the copies are current, but a copy can still have been damaged since:
// one that fails its checksum is copied again. A missing copy is left to the loader, which reads
// the packaged archive instead.
Routine VersionManager::copy_damaged_again() {
    CopyOutcome outcome;
    for (const AssetVersionFile_AssetConfigItem& item : _local_version_file.AssetConfig.ItemList) {
        if (!item.IsPackAssetBundle) continue;
        const std::string name = platform::text::ToLowerAscii(item.Path);
        // MatchesChecksum takes the name with its extension, while copy_archive adds the extension
        // itself and needs the bare name.
        const std::string file_name = name + ".ab";
        std::error_code status;
        // Existence is tested first because MatchesChecksum also answers false for a missing file,
        // which would then be copied here.
        if (!std::filesystem::exists(Format("{0}/{1}", Environment::PersistentDataDirectory(), file_name),
                                     status) ||
            MatchesChecksum(file_name))
            continue;
        Logger::Warning(
            Format("CheckCopyAssetBundle: {0} does not match its checksum; copied again from the package",
                   file_name));
        co_await copy_archive(name, outcome);
    }
    // The version record is left as it is: it already matches, and a copy that is still damaged is
    // found again by its checksum at the next start.
    if (outcome.Failed > 0) tell_copy_failed(outcome);
}

void VersionManager::tell_copy_failed(const CopyOutcome& outcome) {
    const std::string& folder = Environment::PersistentDataDirectory();
    Logger::Error(
        Format("CheckCopyAssetBundle: the game data could not be copied into {0} ({1}); the packaged "
               "archives are used instead",
               folder, outcome.FirstError));
    if (Framework* framework = main_module())
        framework->Notices().Post(CopyFailedTitle, Format(CopyFailedText, folder, outcome.FirstError));
}

}  // namespace DIDadezazev
