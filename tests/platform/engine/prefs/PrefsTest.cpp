/*
 * Exercises a store of typed values kept in a JSON file, from plain round trips to damaged files,
 * failing saves and the choice of folder. Values live in memory until Save, so the tests reopen
 * the file or parse it to see what reached the disk. A file that does not hold a JSON object is
 * moved aside when the store opens, and the store hands out one record of that. The fixture gives
 * each of its tests a folder of its own, and the last tests turn to the static Prefs calls and the
 * default folder.
 */
#include "platform/engine/prefs/Prefs.h"

#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/system/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time apart. The folder
        // is emptied first in case an earlier process had the same id, and the preferences file
        // itself is not created.
        folder =
            fs::temp_directory_path() / ("tarvane-prefs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / Prefs::FileName;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it. Each call replaces the earlier content.
    void write(const std::string& text) { std::ofstream(file) << text; }
    // A file that cannot be opened reads as an empty string, so whether a file exists has to be
    // asked separately.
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
        // This store ends with the inner scope, so the one opened after it has to get its values
        // from the file.
        PrefsStore store(file);
        store.SetString("s", "text");
        store.SetInt("i", -7);
        store.SetFloat("f", 0.1f);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(file);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("i"), -7);
    // Compared exactly: the number written to the file must have enough digits to give back the
    // same float.
    EXPECT_EQ(store.GetFloat("f"), 0.1f);
    // A read of another type answers the default, as does a missing key.
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    // An integer is not converted to a float; the read gives 2.5, not -7.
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
    // An emptied store is saved as an empty JSON object. An empty file would make the parse throw.
    EXPECT_EQ(nlohmann::json::parse(read(file)), nlohmann::json::object());
}

// The damaged file is moved aside before anything is written: the copy holds the very bytes, the
// error names it, and the store starts empty and saves normally.
TEST_F(PrefsTest, AnUnreadableFileIsKeptByteForByteBeforeTheStoreStartsEmpty) {
    // Balanced brackets nested 100000 deep, where a reader that calls itself once per level could
    // run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The inputs fail in different ways: among them an object cut off after its key, valid JSON
    // whose top level is an array, and bytes that are not JSON at all.
    for (const std::string& bad : {std::string("{\"a\": "), std::string("[1, 2]"),
                                   std::string("\x01\x02\xff{"), std::string(), deep}) {
        write(bad);
        // The capture has to exist before the store, because the damage is found and logged while
        // the store opens.
        tarvane_test_support::LogCapture capture;
        PrefsStore store(file);
        EXPECT_EQ(capture.CountOf(LogChannel::Error), 1u);
        EXPECT_FALSE(store.HasKey("a"));
        PrefsStore::Damage damage;
        ASSERT_TRUE(store.TryTakeDamage(damage));
        // The refused second call must leave the record as it was, since the lines below still
        // read it.
        EXPECT_FALSE(store.TryTakeDamage(damage)) << "handed out once";
        ASSERT_TRUE(damage.Kept) << damage.KeepError;
        EXPECT_EQ(read(damage.KeptCopy), bad);
        EXPECT_TRUE(capture.AnyContaining(damage.KeptCopy.string()));
        EXPECT_FALSE(fs::exists(file));
        store.SetInt("b", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(nlohmann::json::parse(read(file)), nlohmann::json({{"b", 1}}));
        EXPECT_EQ(read(damage.KeptCopy), bad);
        // Removed so that the next input starts without a kept copy from this one.
        fs::remove(damage.KeptCopy);
    }
}

TEST_F(PrefsTest, OnlyTheNewestKeptCopiesStay) {
    std::vector<fs::path> kept;
    // Two more damaged files than may stay. If MaxKept were 3, i would run from 0 to 4 and the
    // copies of 2, 3 and 4 would be left.
    for (std::size_t i = 0; i < KeptCopies::MaxKept + 2; ++i) {
        write("damaged " + std::to_string(i));
        PrefsStore store(file);
        PrefsStore::Damage damage;
        ASSERT_TRUE(store.TryTakeDamage(damage) && damage.Kept);
        kept.push_back(damage.KeptCopy);
    }
    const std::vector<fs::path> left = KeptCopies::List(file);
    ASSERT_EQ(left.size(), KeptCopies::MaxKept);
    // The list runs from oldest to newest, so its last entry is the copy made last.
    EXPECT_EQ(left.back(), kept.back());
    EXPECT_FALSE(fs::exists(kept.front()));
    EXPECT_EQ(read(left.back()), "damaged " + std::to_string(KeptCopies::MaxKept + 1));
}

// A file in a folder nobody may rename in (the kernel's read-only /proc) cannot be moved aside:
// the store starts empty but never saves over it.
TEST(PrefsDamagedInPlaceTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    const fs::path file = "/proc/version";
    std::string before;
    std::string error;
    // On a system where this file cannot be read there is nothing to test, so the test is skipped.
    if (!Files::TryReadAllText(file, before, error)) GTEST_SKIP() << error;
    tarvane_test_support::LogCapture capture;
    PrefsStore store(file);
    PrefsStore::Damage damage;
    ASSERT_TRUE(store.TryTakeDamage(damage));
    EXPECT_FALSE(damage.Kept);
    EXPECT_FALSE(damage.KeepError.empty());
    EXPECT_TRUE(capture.AnyContaining("nothing is saved over it"));
    store.SetInt("b", 1);
    // The new value is held in memory, but Save refuses and the store stays dirty.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    std::string after;
    ASSERT_TRUE(Files::TryReadAllText(file, after, error));
    EXPECT_EQ(after, before);
}

// A failing save (here a folder where its temporary file goes) keeps the store dirty, so the next
// one tries again; one error line per run of failures.
TEST_F(PrefsTest, AFailedSaveIsLoggedOnceAndTriedAgain) {
    PrefsStore store(file);
    store.SetInt("b", 1);
    const fs::path blocker = file.string() + ".tmp";
    // A folder under the temporary file's name keeps that file from being opened for writing.
    fs::create_directories(blocker);
    tarvane_test_support::LogCapture capture;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(store.Save());
    EXPECT_EQ(capture.CountOf(LogChannel::Error), 1u);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_FALSE(store.LastSaveError().empty());
    fs::remove(blocker);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(store.LastSaveError().empty());
    EXPECT_EQ(nlohmann::json::parse(read(file)), nlohmann::json({{"b", 1}}));
}

TEST_F(PrefsTest, SaveReplacesTheFileInsteadOfRewritingIt) {
    {
        PrefsStore store(file);
        store.SetString("k", "old");
        store.Save();
    }
    // A second name for the old file keeps the old bytes only if the save put a new file in place.
    const fs::path old_link = folder / "old.json";
    // Both names now lead to the same file. Writing into it in place would change old.json as
    // well, while moving a new file over the first name leaves the old one alone.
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
    // Nothing has changed yet, so Save succeeds without creating the file.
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
    // The static calls share one store that outlives a single test, so the keys are cleared before
    // the file is checked.
    Prefs::DeleteAll();
    Prefs::SetString("Tarvane_DeviceID", "abc");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::Folder(), folder);
    EXPECT_EQ(nlohmann::json::parse(read(file))["Tarvane_DeviceID"], "abc");
}

TEST(PrefsFolderTest, DefaultFolderUsesXdgDataHomeThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    const std::string saved = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Prefs::DefaultFolder(), fs::path("/tmp/xdg-test/tarvane"));
    ::unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(Prefs::DefaultFolder(), fs::path(home) / ".local/share/tarvane");
    }
    // Puts the old value back. If there was none, the unsetenv above already left things as they
    // were.
    if (xdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace platform::engine
