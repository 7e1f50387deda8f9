#pragma once

#include <string>

namespace DIDadezazev {

// Fixed resource and folder paths of the framework. The folder values are built from the engine's
// folders the first time any of them is asked for, so the host sets those folders first.
class Environment {
public:
    static const std::string& PlatformName();
    static const std::string& FrameworkPath();
    static const std::string& GameLogicPath();
    static const std::string& ExtraResourcesPath();
    static const std::string& RawResourcesPath();
    static const std::string& LocalVersionFilePath();
    static const std::string& AssetBundleExportDirectory();
    static const std::string& StreamingAssetsDirectory();
    static const std::string& PersistentDataDirectory();
    static const std::string& AssetVersionFilePath();
    static const std::string& BuildConfigurationPath();
    static const std::string& AdsPluginConfigurationPath();
    static const std::string& AttributionPluginConfigurationPath();
    static const std::string& StreamingAssetsDirectoryWWW();
};

}  // namespace DIDadezazev
