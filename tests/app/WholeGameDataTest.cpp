// What the whole-game tests stand on leaves nothing behind: the data folder stays gone, and the
// device, the server's clock and the screen are as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Device.h"
#include "platform/engine/system/Screen.h"
#include "progression/ServerEnvironment.h"
#include "tests/support/WholeGameFixture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Prefs;
using tarvane_test_support::WholeGameData;
using tarvane_test_support::WholeGameOptions;

// A preference left unsaved used to be written when the next test moved the store on, which
// brought the removed folder back.
TEST(WholeGameDataTest, TheFolderStaysGoneWhenThePreferencesMoveOnUnsaved) {
    const std::filesystem::path next =
        std::filesystem::temp_directory_path() / ("tarvane-data-test-next-" + std::to_string(::getpid()));
    for (const bool own_persistent_data : {true, false}) {
        std::filesystem::path folder;
        {
            WholeGameOptions options = WholeGameOptions::InFolder("data-test");
            if (!own_persistent_data) options.PreferencesOnly();
            WholeGameData data;
            std::string why;
            ASSERT_TRUE(data.TryOpen(options, why)) << why;
            folder = data.Folder();
            EXPECT_EQ(Prefs::Folder(), data.PrefsFolder());
            Prefs::SetString("unsaved", "a value");
        }
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
        Prefs::SetFolder(next);
        EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder came back: " << folder;
    }
    std::filesystem::remove_all(next);
}

TEST(WholeGameDataTest, RestoreGivesBackTheDeviceTheClockAndTheScreen) {
    platform::engine::Device::ResetOverrides();
    const std::string device = platform::engine::Device::UniqueIdentifier();
    platform::engine::Screen::SetSize(720, 1280);
    WholeGameData data;
    std::string why;
    ASSERT_TRUE(data.TryOpen(WholeGameOptions::InFolder("data-test")
                                 .Device("a-test-device")
                                 .StillServerClock(1234)
                                 .Screen(540, 960),
                             why))
        << why;
    EXPECT_EQ(platform::engine::Device::UniqueIdentifier(), "a-test-device");
    EXPECT_EQ(Progression::ServerEnvironment::TotalMilliseconds(), 1234);
    EXPECT_EQ(platform::engine::Screen::Width(), 540);
    data.Restore();
    EXPECT_EQ(platform::engine::Device::UniqueIdentifier(), device);
    EXPECT_NE(Progression::ServerEnvironment::TotalMilliseconds(), 1234);
    EXPECT_EQ(platform::engine::Screen::Width(), 720);
    EXPECT_EQ(platform::engine::Screen::Height(), 1280);
}

}  // namespace
}  // namespace DIDadezazev
