#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Application.h"
#include "tests/support/BuildPaths.h"

namespace tarvane_test_support {

// What a test of the whole game stands on: the build's packed assets in use, and a data folder of
// the test's own (preferences, persistent data) that is removed afterwards.
class PackagedGameFolder {
public:
    PackagedGameFolder() = default;
    PackagedGameFolder(const PackagedGameFolder&) = delete;
    PackagedGameFolder& operator=(const PackagedGameFolder&) = delete;
    ~PackagedGameFolder() { Remove(); }

    // False with the reason when the build's packed assets are missing. The folder's name holds
    // the tag, the process and the running test, so parallel programs never share one.
    bool TryOpen(const std::string& tag, std::string& why) {
        namespace fs = std::filesystem;
        std::string test = "main";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) test = info->name();
        std::replace(test.begin(), test.end(), '/', '_');
        _folder =
            fs::temp_directory_path() / ("tarvane-" + tag + "-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        const fs::path packaged = locate();
        if (packaged.empty()) {
            why = "the build's packaged assets are missing";
            return false;
        }
        platform::engine::PackagedAssets::Use(packaged);
        platform::engine::Prefs::SetFolder(_folder / "prefs");
        platform::engine::Application::SetPersistentDataPath((_folder / "persistent").string());
        return true;
    }
    void Remove() {
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    // The build's own packed assets, however deep the program sits below the build folder.
    static std::filesystem::path locate() { return platform::engine::PackagedAssets::Locate(PackagedDir()); }

    std::filesystem::path _folder;
};

}  // namespace tarvane_test_support
