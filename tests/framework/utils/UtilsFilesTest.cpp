/*
 * Tests the file, folder, path and MD5 helpers of Utils on real files. The fixture gives each test
 * its own folder under the system's temporary directory and deletes it afterwards. Input files are
 * written and read back with plain streams, so the helpers under test are not used to check
 * themselves. Where a failure should be reported, a LogCapture is opened just before the call and
 * its lines are counted. Two tests change state of the whole process, the working directory and
 * the data path, and restore it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "framework/utils/Utils.h"
#include "platform/engine/system/Application.h"
#include "tests/framework/utils/LogCapture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using platform::engine::Application;

std::string read_all(const fs::path& path) {
    // Binary mode keeps line ends and zero bytes as they are, so the comparison is byte for byte.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(path, std::ios::binary) << content;
}

class UtilsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        _root = fs::temp_directory_path() / ("tarvane_utils_" + std::to_string(std::random_device{}()));
        fs::create_directories(_root);
    }
    void TearDown() override { fs::remove_all(_root); }
    // Returns the full path as a string, the form that the listing tests compare with the results.
    std::string at(std::string_view relative) const { return (_root / relative).string(); }

    fs::path _root;
};

TEST_F(UtilsFilesTest, SaveFileCreatesTheFolderAndReplacesTheFile) {
    const std::string path = at("a/b/c.txt");
    ASSERT_TRUE(Utils::SaveFile(path, "first version", false));
    EXPECT_EQ(read_all(path), "first version");
    // The second text is shorter than the first, so leftovers of the old content would show. The
    // last argument set to true adds the line end.
    ASSERT_TRUE(Utils::SaveFile(path, "second", true));
    EXPECT_EQ(read_all(path), "second\n");
}

TEST_F(UtilsFilesTest, SaveFileIntoAFileInsteadOfAFolderFailsWithAnErrorLine) {
    // A regular file stands where the folder would have to be, so creating the folder must fail,
    // whatever rights the user has.
    write_file(at("blocker"), "x");
    testing::LogCapture log;
    EXPECT_FALSE(Utils::SaveFile(at("blocker/inner.txt"), "y", false));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("[E]> ")) << log.Lines()[0];
}

TEST_F(UtilsFilesTest, CopyFileCreatesTheDestinationFolderAndReplaces) {
    // The length is given because the content starts with a zero byte; without it the string would
    // be empty.
    write_file(at("src.bin"), std::string("\0\1\2", 3));
    // The old content is longer than the new one, so a copy that overwrote without truncating
    // would leave a tail.
    write_file(at("out/deep/dst.bin"), "old content that is longer");
    ASSERT_TRUE(Utils::CopyFile(at("src.bin"), at("out/deep/dst.bin")));
    EXPECT_EQ(read_all(at("out/deep/dst.bin")), std::string("\0\1\2", 3));
    ASSERT_TRUE(Utils::CopyFile(at("src.bin"), at("new/dst.bin")));
    EXPECT_EQ(read_all(at("new/dst.bin")), std::string("\0\1\2", 3));
    testing::LogCapture log;
    // The capture starts after the successful copies, so the one line belongs to the missing
    // source.
    EXPECT_FALSE(Utils::CopyFile(at("missing.bin"), at("x.bin")));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UtilsFilesTest, MakeSureDirectoryEmptyAndExist) {
    write_file(at("work/old/file.txt"), "x");
    // The folder itself survives and loses its content, nested folders included; a folder that is
    // absent is created.
    ASSERT_TRUE(Utils::MakeSureDirectoryEmpty(at("work")));
    EXPECT_TRUE(fs::is_directory(at("work")));
    EXPECT_TRUE(fs::is_empty(at("work")));
    ASSERT_TRUE(Utils::MakeSureDirectoryEmpty(at("fresh")));
    EXPECT_TRUE(fs::is_directory(at("fresh")));

    // The path is taken as that of a file: the folders above it are created, the last part is not.
    ASSERT_TRUE(Utils::MakeSureDirectoryExist(at("p/q/file.txt")));
    EXPECT_TRUE(fs::is_directory(at("p/q")));
    EXPECT_FALSE(fs::exists(at("p/q/file.txt")));
}

TEST_F(UtilsFilesTest, FileListsTheFolderFirstThenEachSubFolder) {
    write_file(at("r/f1.txt"), "1");
    write_file(at("r/f2.meta"), "2");
    write_file(at("r/.gitkeep"), "");
    write_file(at("r/sub/g.txt"), "3");
    write_file(at("r/sub/g.meta"), "4");
    write_file(at("r/sub/deeper/h.txt"), "5");
    // A key mapped to true is left out of the list; one mapped to false is kept, just like one
    // that is absent. The ".gitkeep" entry has to match although std::filesystem sees no extension
    // in such a name.
    const std::map<std::string, bool> except = {{".meta", true}, {".gitkeep", true}, {".txt", false}};

    // After filtering, each folder has one file left, so the order is fixed by the walk alone and
    // can be compared without sorting.
    EXPECT_EQ(Utils::GetFileList(at("r"), &except, true),
              (std::vector<std::string>{at("r/f1.txt"), at("r/sub/g.txt"), at("r/sub/deeper/h.txt")}));
    EXPECT_EQ(Utils::GetFileList(at("r"), &except, false), (std::vector<std::string>{at("r/f1.txt")}));

    std::vector<std::string> all = Utils::GetFileList(at("r"), nullptr, false);
    // Three files of one folder come in whatever order the file system gives, so they are sorted
    // before the comparison.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{at("r/.gitkeep"), at("r/f1.txt"), at("r/f2.meta")}));

    testing::LogCapture log;
    // A missing folder gives an empty list and one log line, not an exception.
    EXPECT_TRUE(Utils::GetFileList(at("absent"), nullptr, true).empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(UtilsFilesTest, DirectoryListIsDepthFirst) {
    fs::create_directories(at("d/a/a1/a2"));
    fs::create_directories(at("d/b"));
    const std::vector<std::string> flat = Utils::GetDirectoryList(at("d"), false);
    EXPECT_EQ(flat.size(), 2u);
    const std::vector<std::string> deep = Utils::GetDirectoryList(at("d"), true);
    ASSERT_EQ(deep.size(), 4u);
    // Whether d/a or d/b comes first depends on the file system, so the test looks up d/a and
    // checks that its descendants follow it directly, parent before child.
    const auto a = std::find(deep.begin(), deep.end(), at("d/a"));
    ASSERT_NE(a, deep.end());
    ASSERT_LE(a + 3, deep.end());
    EXPECT_EQ(*(a + 1), at("d/a/a1"));
    EXPECT_EQ(*(a + 2), at("d/a/a1/a2"));
}

TEST_F(UtilsFilesTest, ExtraResourcesListLeavesOutEditorFiles) {
    const fs::path previous = fs::current_path();
    // GetExtraResourcesList works with paths relative to the working directory, so the test moves
    // into its own folder.
    fs::current_path(_root);
    write_file("Assets/ExtraResources/UI/w.prefab", "w");
    write_file("Assets/ExtraResources/UI/w.prefab.meta", "m");
    write_file("Assets/ExtraResources/UI/.DS_Store", "d");
    write_file("Assets/ExtraResources/UI/Icons/.gitkeep", "");
    write_file("Assets/ExtraResources/UI/Icons/i.png", "i");
    const std::vector<std::string> list = Utils::GetExtraResourcesList("UI");
    // Restored before the comparison, and before TearDown removes the folder that was the working
    // directory.
    fs::current_path(previous);
    EXPECT_EQ(list, (std::vector<std::string>{"Assets/ExtraResources/UI/w.prefab",
                                              "Assets/ExtraResources/UI/Icons/i.png"}));
}

TEST_F(UtilsFilesTest, FileMd5OfContentMissingFileAndFolder) {
    write_file(at("abc.txt"), "abc");
    EXPECT_EQ(Utils::GetFileMD5(at("abc.txt")), "900150983cd24fb0d6963f7d28e17f72");
    write_file(at("empty.txt"), "");
    EXPECT_EQ(Utils::GetFileMD5(at("empty.txt")), "d41d8cd98f00b204e9800998ecf8427e");
    // Just the length of the digest is checked here, not its value.
    write_file(at("big.bin"), std::string(200'000, 'a'));  // more than one read buffer
    EXPECT_EQ(Utils::GetFileMD5(at("big.bin")).size(), 32u);
    // Failure is an empty string, which differs from the digest of an empty file above; a folder
    // counts as a failure too.
    EXPECT_EQ(Utils::GetFileMD5(at("missing.txt")), "");
    EXPECT_EQ(Utils::GetFileMD5(_root.string()), "");
}

TEST(UtilsPathTest, PathHelpers) {
    EXPECT_EQ(Utils::NormalizePath("a\\b\\c/d"), "a/b/c/d");
    EXPECT_EQ(Utils::GetEditorExtraResourcesPath("UI/w"), "Assets/ExtraResources/UI/w");
    EXPECT_EQ(Utils::GetRawResourcesPath("Audio"), "Assets/RawResources/Audio");
    // Both occurrences are replaced, the one at the end of the path included.
    EXPECT_EQ(Utils::ConvertRawPathToExtraPath("Assets/RawResources/x/RawResources"),
              "Assets/ExtraResources/x/ExtraResources");

    // The data path is shared by the whole process, so the former value is kept and set again at
    // the end.
    const std::string previous = Application::DataPath();
    Application::SetDataPath("/work/game/Assets");
    // The result still starts with Assets, the last part of the data path: /work/game/ is what
    // gets cut. Backslashes are normalized on the way.
    EXPECT_EQ(Utils::GetRelativePath("\\work\\game\\Assets\\UI\\w.prefab"), "Assets/UI/w.prefab");
    EXPECT_EQ(Utils::GetRelativeExtraResourcesPath("/work/game/Assets/ExtraResources/UI/w.prefab"),
              "UI/w.prefab");
    // A path outside the folder comes back unchanged.
    EXPECT_EQ(Utils::GetRelativeExtraResourcesPath("/elsewhere/x"), "/elsewhere/x");
    Application::SetDataPath("");
    EXPECT_EQ(Utils::GetRelativePath("a/b"), "a/b");
    Application::SetDataPath(previous);
}

TEST(UtilsMd5Test, FormatMD5WritesTwoLowerCaseDigitsPerByte) {
    // 0x00 and 0x10 show that zeros are kept in both digits of a byte.
    const std::uint8_t bytes[] = {0x00, 0xab, 0xff, 0x10};
    EXPECT_EQ(Utils::FormatMD5(bytes), "00abff10");
    EXPECT_EQ(Utils::FormatMD5({}), "");
}

}  // namespace
}  // namespace DIDadezazev
