#include "platform/engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("tarvane-prefs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / Prefs::FileName;
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const std::string& text) { std::ofstream(file) << text; }
    std::string read(const fs::path& path) const {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PrefsTest, TypedValuesSurviveASaveAndReopen) {
    {
        PrefsStore store(file);
        store.SetString("s", "text");
        store.SetInt("i", -7);
        store.SetFloat("f", 0.1f);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(file);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("i"), -7);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);
    // A read of another type answers the default, as does a missing key.
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_TRUE(store.HasKey("s"));
    store.DeleteKey("s");
    EXPECT_FALSE(store.HasKey("s"));
}

TEST_F(PrefsTest, DeleteAllEmptiesTheStoreAndTheFile) {
    PrefsStore store(file);
    store.SetString("a", "1");
    store.SetInt("b", 2);
    store.Save();
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    store.Save();
    EXPECT_EQ(nlohmann::json::parse(read(file)), nlohmann::json::object());
}

TEST_F(PrefsTest, UnparsableFileIsLoggedAndReplacedByAnEmptyStore) {
    for (const char* bad : {"{\"a\": ", "[1, 2]", "\x01\x02garbage"}) {
        write(bad);
        tarvane_test_support::LogCapture capture;
        PrefsStore store(file);
        EXPECT_EQ(capture.CountOf(LogChannel::Error), 1u) << bad;
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(nlohmann::json::parse(read(file)), nlohmann::json::object()) << bad;
    }
}

TEST_F(PrefsTest, SaveReplacesTheFileInsteadOfRewritingIt) {
    {
        PrefsStore store(file);
        store.SetString("k", "old");
        store.Save();
    }
    // A second name for the old file keeps the old bytes only if the save put a new file in place.
    const fs::path old_link = folder / "old.json";
    fs::create_hard_link(file, old_link);
    PrefsStore store(file);
    store.SetString("k", "new");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(read(old_link))["k"], "old");
    EXPECT_EQ(nlohmann::json::parse(read(file))["k"], "new");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(PrefsTest, SaveCreatesTheFolderAndWritesOnlyWhenChanged) {
    const fs::path nested = folder / "a" / "b" / Prefs::FileName;
    PrefsStore store(nested);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(nested));
    store.SetInt("x", 1);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PrefsTest, EngineStoreFollowsTheChosenFolder) {
    Prefs::SetFolder(folder);
    Prefs::DeleteAll();
    Prefs::SetString("Tarvane_DeviceID", "abc");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::Folder(), folder);
    EXPECT_EQ(nlohmann::json::parse(read(file))["Tarvane_DeviceID"], "abc");
}

TEST(PrefsFolderTest, DefaultFolderUsesXdgDataHomeThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Prefs::DefaultFolder(), fs::path("/tmp/xdg-test/tarvane"));
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(Prefs::DefaultFolder(), fs::path(home) / ".local/share/tarvane");
    }
    if (xdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform::engine
