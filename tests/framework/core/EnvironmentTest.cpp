/*
 * Checks that the Environment folders are the engine's base paths with fixed suffixes added, and
 * that the configuration paths are plain relative names. The expected folders are built from
 * Application at run time, so the test does not depend on where the engine places its data.
 */
#include "framework/core/Environment.h"

#include <gtest/gtest.h>

#include "platform/engine/system/Application.h"

namespace DIDadezazev {
namespace {

TEST(EnvironmentTest, FoldersAreBuiltFromTheEngineFolders) {
    using platform::engine::Application;
    EXPECT_EQ(Environment::PlatformName(), "Android");
    // The WWW variant equals the plain directory, so no URL scheme is put in front of it.
    EXPECT_EQ(Environment::StreamingAssetsDirectoryWWW(), Environment::StreamingAssetsDirectory());
    EXPECT_EQ(Environment::StreamingAssetsDirectory(), Application::StreamingAssetsPath() + "/Android");
    EXPECT_EQ(Environment::PersistentDataDirectory(),
              Application::PersistentDataPath() + "/Download/Android");
    EXPECT_EQ(Environment::AssetBundleExportDirectory(),
              Application::DataPath() + "/AssetBundleExport/Android");
    EXPECT_EQ(Environment::AdsPluginConfigurationPath(), "ProjectConfiguration/AdsPluginConfiguration");
    EXPECT_EQ(Environment::AttributionPluginConfigurationPath(),
              "ProjectConfiguration/AttributionPluginConfiguration");
    EXPECT_EQ(Environment::LocalVersionFilePath(), "local_version");
}

}  // namespace
}  // namespace DIDadezazev
