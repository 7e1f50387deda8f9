/*
 * Finds the folder of packaged assets, points the engine's paths at it and reads text or JSON
 * resources below it. The two classes meet only through Application: Use stores the data path, and
 * Folder rebuilds the resource folder from it on each call. Use therefore has to run before the
 * first load.
 */
#include "platform/engine/assets/Resources.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/engine/system/Application.h"
#include "platform/engine/system/Files.h"

namespace platform::engine {

namespace {
// Follows the Linux link to the running program. An unreadable link gives an empty path, which
// makes the search loop in Locate end at once.
std::filesystem::path executable_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}
}  // namespace

std::filesystem::path PackagedAssets::Locate(const std::filesystem::path& explicit_folder) {
    if (!explicit_folder.empty()) return explicit_folder;
    if (const char* variable = std::getenv(EnvironmentVariable); variable != nullptr && *variable != '\0')
        return variable;
    // <build>/app/tarvane and <build>/tests/<folder>/<program> both find <build>/packaged.
    std::filesystem::path folder = executable_folder();
    std::error_code error;
    // For /b/tests/x/prog this tries /b/tests/x, /b/tests, /b and then the root. The root is its
    // own parent, so the break below keeps it from being tried again.
    for (int level = 0; level < 4 && !folder.empty(); ++level, folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / FolderName, error)) return folder / FolderName;
        if (folder == folder.root_path()) break;
    }
    return {};
}

void PackagedAssets::Use(const std::filesystem::path& folder) {
    Application::SetDataPath(folder.string());
    Application::SetStreamingAssetsPath((folder / StreamingAssetsFolderName).string());
}

std::filesystem::path Resources::Folder() {
    return std::filesystem::path(Application::DataPath()) / PackagedAssets::ResourcesFolderName;
}

bool Resources::TryLoadText(std::string_view path, std::string& text) {
    const std::filesystem::path base = Folder() / std::filesystem::path(path);
    constexpr std::array<const char*, 4> extensions = {"", ".json", ".txt", ".bytes"};
    for (const char* extension : extensions) {
        // The extension is appended, not substituted: "v1.2" becomes "v1.2.json". A file that
        // exists but cannot be read falls through to the next extension.
        const std::filesystem::path file = base.string() + extension;
        std::error_code status;
        if (!std::filesystem::is_regular_file(file, status)) continue;
        std::string error;
        if (Files::TryReadAllText(file, text, error)) return true;
    }
    return false;
}

bool Resources::TryLoadJson(std::string_view path, nlohmann::ordered_json& json, std::string& error) {
    std::string text;
    if (!TryLoadText(path, text)) {
        error = "resource " + std::string(path) + " not found in " + Folder().string();
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "resource " + std::string(path) + " is not valid JSON";
        return false;
    }
    return true;
}

}  // namespace platform::engine
