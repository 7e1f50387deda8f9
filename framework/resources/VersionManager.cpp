#include "framework/resources/VersionManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "framework/core/Environment.h"
#include "framework/core/Logger.h"
#include "framework/resources/DownloadManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/system/Files.h"
#include "platform/text/Format.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

using platform::engine::NextFrame;
using platform::engine::Resources;
using platform::text::Format;

Routine VersionManager::on_init(ParamList) {
    std::string error;
    _has_local_version = try_load_local_version(error);
    if (!_has_local_version) Logger::Error(Format("VersionManager on_init: {0}", error));
    co_await NextFrame();
}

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
    if (!std::filesystem::exists(path, status)) return true;
    std::string text;
    std::string error;
    AssetVersionData download_version;
    if (!platform::engine::Files::TryReadAllText(path, text, error) ||
        !AssetVersionData::TryParse(text, download_version, error)) {
        Logger::Warning(Format("CheckCopyAssetBundle: {0} cannot be read ({1}); copying again", path, error));
        return true;
    }
    return download_version.Version != _local_version_data.Version;
}

Routine VersionManager::CheckCopyAssetBundle() {
    if (!_has_local_version) {
        Logger::Error("CheckCopyAssetBundle copy asset bundle: no packaged version record, nothing copied");
        co_return;
    }
    if (!check_download_version()) {
        Logger::Log("CheckCopyAssetBundle copy asset bundle: skip");
        co_return;
    }
    Logger::Log("CheckCopyAssetBundle copy asset bundle: start");
    DIDadezazev::DownloadManager* download = main_module() ? main_module()->DownloadManager() : nullptr;
    std::int32_t failed = 0;
    for (const AssetVersionFile_AssetConfigItem& item : _local_version_file.AssetConfig.ItemList) {
        if (!item.IsPackAssetBundle) continue;
        const std::string name = platform::text::ToLowerAscii(item.Path);
        bool copied = false;
        if (download != nullptr)
            co_await download->CopyFile(
                Format("{0}/{1}.ab", Environment::StreamingAssetsDirectoryWWW(), name),
                Format("{0}/{1}.ab", Environment::PersistentDataDirectory(), name), &copied);
        failed += copied ? 0 : 1;
    }
    Logger::Log("CheckCopyAssetBundle copy asset bundle: finished");
    // A record written after a failed copy would stop the next start from trying again.
    if (failed > 0) {
        Logger::Warning(Format(
            "CheckCopyAssetBundle: {0} archive(s) not copied; the version record is left unwritten", failed));
        co_return;
    }
    if (download != nullptr) download->WriteFile(DownloadVersionFilePath(), _local_version_data.ToJsonText());
}

}  // namespace DIDadezazev
