#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Module.h"
#include "framework/resources/AssetVersionData.h"
#include "framework/resources/AssetVersionFile.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// The packaged asset settings and version record, and the first-run copy of the packed archives
// into the persistent data folder, once per packaged version.
class VersionManager : public Module<Framework> {
public:
    const AssetVersionFile& LocalVersionFile() const { return _local_version_file; }
    const AssetVersionData& LocalVersionData() const { return _local_version_data; }

    // The first-run copy; the framework waits for it before the resources module starts. The
    // persistent version record is written only when every archive was copied, so a failed copy
    // is tried again at the next start (the player is told, and the loader reads the packaged
    // archives meanwhile). With the copies current, a copy that fails its checksum is copied
    // again. Stale temporary files of interrupted copies are removed first.
    Routine CheckCopyAssetBundle();
    // True when the archives must be copied: no persistent record, one that cannot be read, or
    // one of another version.
    bool check_download_version() const;

    static std::string DownloadVersionFilePath();

    // Whether the copy of the archive in the persistent data folder has the checksum the packaged
    // version record gives it (true when the record gives none).
    bool MatchesChecksum(const std::string& asset_bundle_name) const;

    static inline const std::string CopyFailedTitle = "Data copy failed";
    static inline const std::string CopyFailedText =
        "The game could not copy its data into {0} ({1}). It runs from the installed data instead; the "
        "copy is tried again at the next start.";

protected:
    Routine on_init(ParamList param_list) override;

private:
    static inline const std::string _download_version_file_name = "download_version.txt";

    struct CopyOutcome {
        std::int32_t Failed = 0;
        std::string FirstError;
    };

    bool try_load_local_version(std::string& error);
    Routine copy_archive(std::string name, CopyOutcome& outcome);
    Routine copy_damaged_again();
    void remove_stale_temporaries();
    void tell_copy_failed(const CopyOutcome& outcome);

    AssetVersionFile _local_version_file;
    AssetVersionData _local_version_data;
    bool _has_local_version = false;
};

}  // namespace DIDadezazev
