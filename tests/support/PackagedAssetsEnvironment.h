#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/system/Application.h"

namespace tarvane_test_support {

// The game starts from the build's packed assets, as the executable does, and copies its archives
// into a persistent folder of this test program's own.
class PackagedAssetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const std::filesystem::path packaged = platform::engine::PackagedAssets::Locate();
        ASSERT_FALSE(packaged.empty()) << "the build's packaged assets are missing";
        platform::engine::PackagedAssets::Use(packaged);
        // A folder left by an earlier program of the same process id would hold its copy marker,
        // and the game would then skip the copy and run on that program's archives.
        std::filesystem::remove_all(_persistent);
        platform::engine::Application::SetPersistentDataPath(_persistent.string());
    }
    void TearDown() override { std::filesystem::remove_all(_persistent); }

private:
    std::filesystem::path _persistent =
        std::filesystem::temp_directory_path() / ("tarvane-app-persistent-" + std::to_string(::getpid()));
};

// Registered once in each program that includes this header.
[[maybe_unused]] inline ::testing::Environment* const kPackagedAssetsEnvironment =
    ::testing::AddGlobalTestEnvironment(new PackagedAssetsEnvironment);

}  // namespace tarvane_test_support
