/*
 * Starts whole games against a small package on disk and checks when the packaged archives are
 * copied to the persistent folder. At start the version string of the packaged record is compared
 * with the one in the marker file: equal means skip, while a different, absent or unreadable one
 * means copy. The marker is written only after a copy without failures, so a failed run is
 * repeated at the next start. A last test covers the JSON forms of the version record and the
 * settings file on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/resources/VersionManager.h"
#include "tests/framework/resources/PackagedFolders.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using tarvane_test_support::LogCapture;
using tarvane_test_support::PackagedFolders;
using tarvane_test_support::StartedGame;
using tarvane_test_support::WritePackage;

// WritePackage lowers each path and adds ".ab" to name the archive, so "Config/Tarvane" becomes
// config/tarvane.ab, the name the checks below use.
const std::vector<tarvane_test_support::PackedFolder> ThreeFolders = {
    {"Config/Tarvane", {{"tarvane", "json", "{}"}}, {}},
    {"Config/Common", {{"protocolmap", "json", "{}"}}, {}},
    {"Prefab/Tarvane/UI/Common", {{"commonmessage", "json", R"({"Name":"CommonMessage"})"}}, {}},
};

// A file that cannot be read gives an empty string, but it also fails the test, so two unreadable
// files cannot pass as equal.
std::string text_of(const fs::path& file) {
    std::string text;
    std::string error;
    EXPECT_TRUE(platform::engine::Files::TryReadAllText(file, text, error)) << error;
    return text;
}

// Error lines of the copy (other modules may log their own about the small test package).
std::size_t copy_errors(const LogCapture& log) {
    std::size_t count = 0;
    // No prefix is the beginning of another, so a line adds at most 1 to the count.
    for (const std::string& line : log.Texts())
        for (const char* prefix :
             {"[E]> CopyFile", "[E]> CheckCopyAssetBundle", "[E]> VersionManager", "[E]> WriteFile"})
            count += line.starts_with(prefix) ? 1 : 0;
    return count;
}

class FirstRunCopyTest : public ::testing::Test {
protected:
    // The folders are shared by the whole process, so copies and a marker left by an earlier test
    // would turn an expected copy into a skip.
    void SetUp() override { PackagedFolders::Empty(); }
    static bool copied(const std::string& name) { return fs::exists(PackagedFolders::Persistent() / name); }
};

TEST_F(FirstRunCopyTest, TheFirstStartCopiesEveryPackedArchiveAndWritesTheMarker) {
    const AssetVersionData version = WritePackage("1.0.0.a", ThreeFolders);
    LogCapture log;
    StartedGame game;
    for (const char* name : {"config/tarvane.ab", "config/common.ab", "prefab/tarvane/ui/common.ab"}) {
        EXPECT_TRUE(copied(name)) << name;
        EXPECT_EQ(text_of(PackagedFolders::Persistent() / name),
                  text_of(PackagedFolders::Streaming() / name));
    }
    // The marker holds the whole packaged record, followed by one newline.
    EXPECT_EQ(text_of(PackagedFolders::Marker()), version.ToJsonText() + "\n");
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: start"));
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: finished"));
    EXPECT_EQ(copy_errors(log), 0u);
    EXPECT_EQ(game.framework->VersionManager()->LocalVersionData().Version, "1.0.0.a");
}

TEST_F(FirstRunCopyTest, TheSecondStartWithTheSamePackageSkips) {
    WritePackage("1.0.0.a", ThreeFolders);
    { StartedGame first; }
    // Removing one copy makes the skip visible: the version still matches, so the file must stay
    // absent after the second start.
    fs::remove(PackagedFolders::Persistent() / "config/common.ab");
    LogCapture log;
    StartedGame second;
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: skip"));
    EXPECT_FALSE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: start"));
    EXPECT_FALSE(copied("config/common.ab"));
}

TEST_F(FirstRunCopyTest, AChangedPackagedVersionCopiesAgain) {
    WritePackage("1.0.0.a", ThreeFolders);
    { StartedGame first; }
    auto changed = ThreeFolders;
    // The third element of an entry is its text. Changing it alters the archive's bytes, so the
    // comparison below can hold only if the old copy was replaced.
    std::get<2>(changed[0].Entries[0]) = R"({"1":{}})";
    const AssetVersionData version = WritePackage("1.0.0.b", changed);
    LogCapture log;
    StartedGame second;
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: start"));
    EXPECT_EQ(text_of(PackagedFolders::Persistent() / "config/tarvane.ab"),
              text_of(PackagedFolders::Streaming() / "config/tarvane.ab"));
    EXPECT_EQ(text_of(PackagedFolders::Marker()), version.ToJsonText() + "\n");
}

TEST_F(FirstRunCopyTest, AMissingSourceIsLoggedTheRestCopiedAndNoMarkerWritten) {
    WritePackage("1.0.0.a", ThreeFolders);
    // Removed after the package is written, so the record still lists the archive and its copy is
    // tried and fails.
    fs::remove(PackagedFolders::Streaming() / "config/common.ab");
    {
        LogCapture log;
        StartedGame game;
        // The failed copy, and one line saying what it means for the game.
        EXPECT_EQ(copy_errors(log), 2u);
        bool get_error = false;
        for (const std::string& line : log.Texts())
            get_error |= line.starts_with("[E]> CopyFile Get error: ");
        EXPECT_TRUE(get_error);
        EXPECT_TRUE(log.AnyContaining("the packaged archives are used instead"));
        // One failure must not end the copying: the two other archives still arrive.
        EXPECT_TRUE(copied("config/tarvane.ab"));
        EXPECT_TRUE(copied("prefab/tarvane/ui/common.ab"));
        // A marker here would make the next start skip and leave the missing archive out for good.
        EXPECT_FALSE(fs::exists(PackagedFolders::Marker()));
    }
    // Puts the lost archive back under the same version; the copy runs again only because no
    // marker was left.
    WritePackage("1.0.0.a", ThreeFolders);
    LogCapture log;
    StartedGame repaired;
    EXPECT_TRUE(copied("config/common.ab"));
    EXPECT_TRUE(fs::exists(PackagedFolders::Marker()));
}

TEST_F(FirstRunCopyTest, OnlyTheVersionStringOfTheMarkerCounts) {
    WritePackage("1.0.0.a", ThreeFolders);
    AssetVersionData marker("1.0.0.a");
    // The marker lists an archive the package does not have and none of those it has. The start
    // still skips, since both versions read "1.0.0.a".
    marker.AssetBundleInfoDict["other.ab"] = {"other.ab", {}, "", 0};
    std::string error;
    ASSERT_TRUE(
        platform::engine::Files::TryWriteAtomically(PackagedFolders::Marker(), marker.ToJsonText(), error));
    LogCapture log;
    StartedGame game;
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: skip"));
}

TEST_F(FirstRunCopyTest, AnUnreadableMarkerCountsAsAnotherVersion) {
    WritePackage("1.0.0.a", ThreeFolders);
    std::string error;
    // Cut off in the middle of a key, so the marker exists but does not parse; the start must copy
    // instead of failing.
    ASSERT_TRUE(platform::engine::Files::TryWriteAtomically(PackagedFolders::Marker(), "{\"Vers", error));
    LogCapture log;
    StartedGame game;
    EXPECT_TRUE(log.Contains("[I]> CheckCopyAssetBundle copy asset bundle: start"));
    EXPECT_TRUE(copied("config/tarvane.ab"));
}

TEST_F(FirstRunCopyTest, WithoutPackagedRecordsNothingIsCopiedAndTheStartGoesOn) {
    LogCapture log;
    StartedGame game;
    // Without a version record the copy logs an error, yet start-up has to reach its end.
    EXPECT_TRUE(game.init.Done());
    EXPECT_GE(copy_errors(log), 1u);
    EXPECT_FALSE(fs::exists(PackagedFolders::Marker()));
}

TEST(VersionRecordTest, StoredFormsReadBackAndWrongKindsAreRefused) {
    AssetVersionData data("2.0");
    // 4294967295 is the largest 32-bit unsigned value, so a checksum squeezed through a signed
    // 32-bit integer would not read back equal. The next entry covers an absent dependency list.
    data.AssetBundleInfoDict["a.ab"] = {"a.ab", std::vector<std::string>{"b.ab"}, "h", 4294967295u};
    data.AssetBundleInfoDict["b.ab"] = {"b.ab", std::nullopt, "", 0};
    AssetVersionData read;
    std::string error;
    ASSERT_TRUE(AssetVersionData::TryParse(data.ToJsonText(), read, error)) << error;
    EXPECT_EQ(read.Version, "2.0");
    EXPECT_EQ(read.AssetBundleInfoDict, data.AssetBundleInfoDict);
    EXPECT_EQ(read.FindAssetBundleInfo("none"), nullptr);

    // In turn: an array as the root, a number as version, a negative checksum, a number among the
    // dependency names, and text that ends too early.
    for (const char* bad : {R"([])", R"({"Version":1})", R"({"AssetBundleInfoDict":{"a":{"Crc":-1}}})",
                            R"({"AssetBundleInfoDict":{"a":{"DependencyNameList":[1]}}})", "{"}) {
        EXPECT_FALSE(AssetVersionData::TryParse(bad, read, error)) << bad;
        // The earlier parse left "2.0" in this record, so an empty version shows that a refused
        // parse clears its output.
        EXPECT_TRUE(read.Version.empty());
    }
    // A missing archive dictionary is accepted and reads as empty; only wrong kinds are refused.
    ASSERT_TRUE(AssetVersionData::TryParse(R"({"Version":"3"})", read, error));
    EXPECT_TRUE(read.AssetBundleInfoDict.empty());

    AssetVersionFile settings;
    EXPECT_TRUE(AssetVersionFile::TryFromJson(
        nlohmann::ordered_json::parse(R"({"AssetConfig":{"ItemList":[{"Path":"A"}]}})"), settings, error));
    ASSERT_EQ(settings.AssetConfig.ItemList.size(), 1u);
    // Fields absent from the JSON take their defaults: in the package, not packed as an archive,
    // and version "1.0.0".
    EXPECT_TRUE(settings.AssetConfig.ItemList[0].InPackage);
    EXPECT_FALSE(settings.AssetConfig.ItemList[0].IsPackAssetBundle);
    EXPECT_EQ(settings.AndroidVersion, "1.0.0");
    // Text in place of a boolean is refused, not converted.
    EXPECT_FALSE(AssetVersionFile::TryFromJson(
        nlohmann::ordered_json::parse(R"({"AssetConfig":{"ItemList":[{"IsPackAssetBundle":"yes"}]}})"),
        settings, error));
}

}  // namespace
}  // namespace DIDadezazev
