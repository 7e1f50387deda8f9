#pragma once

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
    // is tried again at the next start.
    Routine CheckCopyAssetBundle();
    // True when the archives must be copied: no persistent record, one that cannot be read, or
    // one of another version.
    bool check_download_version() const;

    static std::string DownloadVersionFilePath();

protected:
    Routine on_init(ParamList param_list) override;

private:
    static inline const std::string _download_version_file_name = "download_version.txt";

    bool try_load_local_version(std::string& error);

    AssetVersionFile _local_version_file;
    AssetVersionData _local_version_data;
    bool _has_local_version = false;
};

}  // namespace DIDadezazev
