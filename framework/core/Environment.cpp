/*
 * Serves the framework's path strings from one immutable set that is built on the first call to
 * any getter. The getters return references into that set, so repeated calls cost no string
 * building and the references stay valid until static destruction.
 */
#include "framework/core/Environment.h"

#include "platform/engine/system/Application.h"

namespace DIDadezazev {

namespace {
using platform::engine::Application;

// Default member initialisers run in declaration order. platform_name has to stay above the three
// directory members, which read it while they are being built.
struct Paths {
    std::string platform_name = "Android";
    std::string framework_path = "Scripts/Framework";
    std::string game_logic_path = "Scripts/GameLogic";
    std::string extra_resources_path = "ExtraResources";
    std::string raw_resources_path = "RawResources";
    std::string local_version_file_path = "local_version";
    // With a data path of "/data" this becomes "/data/AssetBundleExport/Android". No separator is
    // checked for, so a data path that ends in a slash gives a double one.
    std::string asset_bundle_export_directory =
        Application::DataPath() + "/AssetBundleExport/" + platform_name;
    std::string streaming_assets_directory = Application::StreamingAssetsPath() + "/" + platform_name;
    std::string persistent_data_directory = Application::PersistentDataPath() + "/Download/" + platform_name;
    std::string asset_version_file_path = "ProjectConfiguration/AssetVersionFile";
    std::string build_configuration_path = "ProjectConfiguration/BuildConfiguration";
    std::string ads_plugin_configuration_path = "ProjectConfiguration/AdsPluginConfiguration";
    std::string attribution_plugin_configuration_path = "ProjectConfiguration/AttributionPluginConfiguration";
};

// The static is initialised once, even when several threads make the first call together. Asking
// for a fixed value such as PlatformName() also fixes the engine folders; changing them afterwards
// has no effect here.
const Paths& paths() {
    static const Paths instance;
    return instance;
}
}  // namespace

const std::string& Environment::PlatformName() {
    return paths().platform_name;
}
const std::string& Environment::FrameworkPath() {
    return paths().framework_path;
}
const std::string& Environment::GameLogicPath() {
    return paths().game_logic_path;
}
const std::string& Environment::ExtraResourcesPath() {
    return paths().extra_resources_path;
}
const std::string& Environment::RawResourcesPath() {
    return paths().raw_resources_path;
}
const std::string& Environment::LocalVersionFilePath() {
    return paths().local_version_file_path;
}
const std::string& Environment::AssetBundleExportDirectory() {
    return paths().asset_bundle_export_directory;
}
const std::string& Environment::StreamingAssetsDirectory() {
    return paths().streaming_assets_directory;
}
const std::string& Environment::PersistentDataDirectory() {
    return paths().persistent_data_directory;
}
const std::string& Environment::AssetVersionFilePath() {
    return paths().asset_version_file_path;
}
const std::string& Environment::BuildConfigurationPath() {
    return paths().build_configuration_path;
}
const std::string& Environment::AdsPluginConfigurationPath() {
    return paths().ads_plugin_configuration_path;
}
const std::string& Environment::AttributionPluginConfigurationPath() {
    return paths().attribution_plugin_configuration_path;
}
// Returns the same string as StreamingAssetsDirectory(), with no URL scheme added.
const std::string& Environment::StreamingAssetsDirectoryWWW() {
    return paths().streaming_assets_directory;
}

}  // namespace DIDadezazev
