#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/resources/ResourcesManager.h"
#include "framework/resources/VersionManager.h"
#include "platform/engine/assets/Assets.h"
#include "tests/framework/resources/PackagedFolders.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using platform::engine::Files;
using tarvane_test_support::LogCapture;
using tarvane_test_support::PackagedFolders;
using tarvane_test_support::StartedGame;
using tarvane_test_support::WritePackage;

const std::vector<tarvane_test_support::PackedFolder> TwoFolders = {
    {"Config/Tarvane", {{"tarvane", "json", R"({"1":{"ID":1}})"}}, {}},
    {"Config/Common", {{"protocolmap", "json", R"({"C2S_Login":1})"}}, {}},
};

std::string bytes_of(const fs::path& file) {
    std::string text;
    std::string error;
    EXPECT_TRUE(Files::TryReadAllText(file, text, error)) << error;
    return text;
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(Files::TryWriteAtomically(file, bytes, error)) << error;
}

std::string tarvane_table(const StartedGame& game) {
    const auto asset = game.framework->ResourcesManager()->LoadResource<platform::engine::TextAsset>(
        "Config/Tarvane/tarvane");
    return asset ? std::string(asset->Text()) : std::string();
}

class DamagedCopyTest : public ::testing::Test {
protected:
    void SetUp() override { PackagedFolders::Empty(); }
    static fs::path copy_of(const std::string& name) { return PackagedFolders::Persistent() / name; }
    static fs::path packaged(const std::string& name) { return PackagedFolders::Streaming() / name; }
};

// With the copies current by the version record, a copy whose bytes are not the packaged ones
// (a flipped byte, or another archive's valid bytes) is copied again at start.
TEST_F(DamagedCopyTest, ACopyFailingItsChecksumIsCopiedAgainAtStart) {
    WritePackage("1.0.0.a", TwoFolders);
    { StartedGame first; }
    std::string flipped = bytes_of(copy_of("config/tarvane.ab"));
    flipped[flipped.size() / 2] = static_cast<char>(~flipped[flipped.size() / 2]);
    for (const std::string& damaged : {flipped, bytes_of(packaged("config/common.ab"))}) {
        write_bytes(copy_of("config/tarvane.ab"), damaged);
        LogCapture log;
        StartedGame again;
        EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: skip"));
        EXPECT_TRUE(log.Contains(
            "[W]> CheckCopyAssetBundle: config/tarvane.ab does not match its checksum; copied again from the "
            "package"));
        EXPECT_FALSE(log.AnyContaining("config/common.ab does not match"));
        EXPECT_EQ(bytes_of(copy_of("config/tarvane.ab")), bytes_of(packaged("config/tarvane.ab")));
        EXPECT_EQ(tarvane_table(again), R"({"1":{"ID":1}})");
    }
}

// A data folder that cannot hold the copy (here a file stands where its folder must be): the player
// is told which folder and why, and the game loads the packaged archives instead of nothing.
TEST_F(DamagedCopyTest, AFailedFirstRunCopyIsToldAndThePackagedArchivesAreLoaded) {
    WritePackage("1.0.0.a", TwoFolders);
    const fs::path blocked = PackagedFolders::Root() / "persistent" / "Download";
    write_bytes(blocked, "not a folder");
    LogCapture log;
    StartedGame game;
    const auto& notices = game.framework->Notices().Pending();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front().Title, VersionManager::CopyFailedTitle);
    EXPECT_NE(notices.front().Content.find(PackagedFolders::Persistent().string()), std::string::npos);
    EXPECT_NE(notices.front().Content.find("cannot create folder"), std::string::npos);
    EXPECT_EQ(tarvane_table(game), R"({"1":{"ID":1}})");
    EXPECT_FALSE(log.AnyContaining("load_resource not found asset bundle"));
    EXPECT_TRUE(log.AnyContaining("the packaged archive is used"));
}

// A copy that is missing or cannot be read while the record says the copies are current: the
// packaged archive serves.
TEST_F(DamagedCopyTest, AMissingOrUnreadableCopyIsReadFromThePackage) {
    WritePackage("1.0.0.a", TwoFolders);
    { StartedGame first; }
    for (const bool remove : {true, false}) {
        if (remove)
            fs::remove(copy_of("config/tarvane.ab"));
        else
            fs::create_directories(copy_of("config/tarvane.ab"));
        LogCapture log;
        StartedGame again;
        EXPECT_EQ(tarvane_table(again), R"({"1":{"ID":1}})");
        EXPECT_FALSE(log.AnyContaining("load_resource not found asset bundle"));
        fs::remove_all(copy_of("config/tarvane.ab"));
    }
}

// A copy killed between its write and its rename leaves a temporary file; the next start removes
// those whose writer is gone and leaves a live writer's and other files alone.
TEST_F(DamagedCopyTest, StaleTemporaryFilesAreRemovedAtStart) {
    WritePackage("1.0.0.a", TwoFolders);
    const fs::path stale = copy_of("config/tarvane.ab.tmp2147480000_3");
    const fs::path live = copy_of("config/common.ab.tmp" + std::to_string(::getpid()) + "_999999");
    const fs::path other = copy_of("config/notes.tmp");
    const fs::path data_folder = PackagedFolders::Root() / "persistent";
    const fs::path stale_kept_copy =
        data_folder / "Storage.damaged-20261228T230512.345Z.json.tmp2147480001_1";
    const fs::path elsewhere = data_folder / "mods" / "x.tmp2147480002_1";
    for (const fs::path& file : {stale, live, other, stale_kept_copy, elsewhere})
        write_bytes(file, "half");
    LogCapture log;
    StartedGame game;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(stale_kept_copy));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(elsewhere)) << "below the data folder only the copies' folder is cleaned";
    EXPECT_TRUE(log.AnyContaining("removed 2 stale temporary file(s)"));
}

}  // namespace
}  // namespace DIDadezazev
