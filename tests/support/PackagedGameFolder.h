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
        make_folder(tag);
        const std::filesystem::path packaged = locate();
        if (packaged.empty()) {
            why = "the build's packaged assets are missing";
            return false;
        }
        platform::engine::PackagedAssets::Use(packaged);
        _prefs_folder = _folder / "prefs";
        platform::engine::Prefs::SetFolder(_prefs_folder);
        platform::engine::Application::SetPersistentDataPath((_folder / "persistent").string());
        return true;
    }
    // Only the preferences are the test's own, in the folder itself: the assets in use and the
    // persistent folder stay as the program set them.
    void OpenPreferences(const std::string& tag) {
        make_folder(tag);
        _prefs_folder = _folder;
        platform::engine::Prefs::SetFolder(_prefs_folder);
    }
    // The preferences still pointed here are saved first: left unsaved, the store would write them
    // when the next test moves it on, and bring the removed folder back.
    void Remove() {
        if (_folder.empty()) return;
        if (!_prefs_folder.empty() && platform::engine::Prefs::Folder() == _prefs_folder)
            platform::engine::Prefs::Save();
        std::filesystem::remove_all(_folder);
        _folder.clear();
        _prefs_folder.clear();
    }
    const std::filesystem::path& Folder() const { return _folder; }
    const std::filesystem::path& PrefsFolder() const { return _prefs_folder; }

private:
    // The build's own packed assets, however deep the program sits below the build folder.
    static std::filesystem::path locate() { return platform::engine::PackagedAssets::Locate(PackagedDir()); }
    void make_folder(const std::string& tag) {
        namespace fs = std::filesystem;
        std::string test = "main";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) test = info->name();
        std::replace(test.begin(), test.end(), '/', '_');
        _folder =
            fs::temp_directory_path() / ("tarvane-" + tag + "-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }

    std::filesystem::path _folder;
    std::filesystem::path _prefs_folder;
};

}  // namespace tarvane_test_support
