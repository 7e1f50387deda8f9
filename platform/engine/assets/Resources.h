#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::engine {

// The packaged (read-only) assets of a build, as the asset packer lays them out:
//
//     <packaged>/Resources/...                  the engine's resource folder (version record,
//                                               settings assets), addressed without extension
//     <packaged>/StreamingAssets/<platform>/    the asset archives shipped with the game
//
// The build writes it to <build>/packaged, beside the executable's folder.
class PackagedAssets {
public:
    static constexpr const char* FolderName = "packaged";
    static constexpr const char* ResourcesFolderName = "Resources";
    static constexpr const char* StreamingAssetsFolderName = "StreamingAssets";
    static constexpr const char* EnvironmentVariable = "TARVANE_ASSETS_DIR";

    // The folder to use: `explicit_folder` when given, else $TARVANE_ASSETS_DIR, else the first
    // "packaged" folder found in the executable's folder or up to three folders above it; empty
    // when none is found.
    static std::filesystem::path Locate(const std::filesystem::path& explicit_folder = {});
    // Points the engine's data and streaming-assets folders at `folder`. Call it before the
    // framework first reads its folders.
    static void Use(const std::filesystem::path& folder);
};

// The engine's resource folder (Application::DataPath() + "/Resources").
class Resources {
public:
    static std::filesystem::path Folder();
    // The file at `path` below the folder, tried as written and then with the extensions ".json",
    // ".txt" and ".bytes"; false when there is none.
    static bool TryLoadText(std::string_view path, std::string& text);
    // The same file read as JSON; false with `error` when it is missing or malformed.
    static bool TryLoadJson(std::string_view path, nlohmann::ordered_json& json, std::string& error);
};

}  // namespace platform::engine
