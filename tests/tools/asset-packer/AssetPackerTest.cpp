/*
 * Runs the asset packer over small trees built in a temporary directory and checks what it writes:
 * archives, the settings file, the version record and copied resources. The fixture gives a test
 * its own root, with the input under assets and the output under packaged. A test fills the input
 * with write(), packs through a packer from packer(), and then opens the results with
 * read_archive() or reads the record files back. Tests that change the input take a new packer for
 * the next run over the same output directory. The last test packs the repository's own asset tree
 * instead of a made-up one.
 */
#include "tools/asset-packer/AssetPacker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "framework/resources/AssetVersionData.h"
#include "framework/resources/AssetVersionFile.h"
#include "platform/engine/assets/AssetArchive.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/system/Files.h"
#include "tests/support/BuildPaths.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using platform::engine::AssetArchive;

class AssetPackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's files.
        root = fs::temp_directory_path() / ("tarvane-packer-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a directory left by a killed run could otherwise add
        // its files to this tree.
        fs::remove_all(root);
        assets = root / "assets";
        out = root / "packaged";
        fs::create_directories(assets);
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces a file that is already there, which the tests use to change content between two
    // runs. Binary mode keeps line ends and NUL bytes as given, so that the bytes can be compared
    // after packing.
    void write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((assets / relative).parent_path());
        std::ofstream(assets / relative, std::ios::binary) << text;
    }
    AssetPacker packer() const { return AssetPacker({assets, out}); }
    // A failed read is reported with EXPECT, because ASSERT returns without a value and cannot be
    // used in a function that returns an archive. The test goes on with whatever the archive then
    // holds.
    AssetArchive read_archive(const std::string& name) const {
        AssetArchive archive;
        std::string error;
        EXPECT_TRUE(AssetArchive::TryReadFile(out / "StreamingAssets" / "Android" / name, archive, error))
            << error;
        return archive;
    }
    // Covers a file at the root, folders that hold only folders, two files that stay out of the
    // archives (.gitkeep and .meta), an atlas, and one reference from the Login folder to the
    // Common folder.
    void write_sample_tree() const {
        write("badwords.txt", "a\nb");
        write("Config/Common/ProtocolMap.json", "{}");
        write("Prefab/Tarvane/UI/Common/CommonMessage.json", R"({"Name":"CommonMessage"})");
        write("Prefab/Tarvane/UI/Common/Common.spriteatlas", R"({"Sprites":[]})");
        write("Prefab/Tarvane/UI/Common/.gitkeep", "");
        write("Prefab/Tarvane/UI/Common/CommonMessage.json.meta", "");
        // The template path uses backslashes and has no extension, yet must lead to the archive of
        // the Common folder. The second string names this very file and must not make the archive
        // depend on itself.
        write(
            "Prefab/Tarvane/UI/Login/Login.json",
            R"({"Children":[{"Template":"Prefab\\Tarvane\\UI\\Common\\CommonMessage"},"Prefab/Tarvane/UI/Login/Login"]})");
        write("Audio/Sound/Click.wav", "RIFF");
    }

    fs::path root;
    fs::path assets;
    fs::path out;
};

TEST_F(AssetPackerTest, EveryFolderHoldingFilesBecomesOneArchiveNamedByItsLowerCasePath) {
    write_sample_tree();
    AssetPacker pack = packer();
    std::string error;
    ASSERT_TRUE(pack.TryPack(error)) << error;

    struct Expected {
        const char* path;
        bool packed;
    };
    // Compared index by index, so the order counts too: a parent comes before its children. A
    // folder that holds only folders is listed but not packed, as Audio is beside Audio/Sound; the
    // empty path is the root, packed because of badwords.txt.
    const Expected expected[] = {{"", true},
                                 {"Audio", false},
                                 {"Audio/Sound", true},
                                 {"Config", false},
                                 {"Config/Common", true},
                                 {"Prefab", false},
                                 {"Prefab/Tarvane", false},
                                 {"Prefab/Tarvane/UI", false},
                                 {"Prefab/Tarvane/UI/Common", true},
                                 {"Prefab/Tarvane/UI/Login", true}};
    const auto& items = pack.Settings().AssetConfig.ItemList;
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Path, expected[i].path);
        EXPECT_EQ(items[i].IsPackAssetBundle, expected[i].packed) << expected[i].path;
        EXPECT_TRUE(items[i].InPackage);
    }
    EXPECT_EQ(pack.Settings().SpriteAtlasConfig.ItemList,
              (std::vector<AssetVersionFile_SpriteAtlasConfigItem>{{"Prefab/Tarvane/UI/Common", "Common"}}));

    const AssetArchive common = read_archive("prefab/tarvane/ui/common.ab");
    EXPECT_EQ(common.Name, "prefab/tarvane/ui/common.ab");
    // Four files were written to this folder; .gitkeep and the .meta file are left out, which
    // leaves two.
    ASSERT_EQ(common.Entries.size(), 2u);
    // Entries are looked up by lower-case name and by extension without its dot, so
    // CommonMessage.json is found as these two parts.
    EXPECT_NE(common.Find("commonmessage", "json"), nullptr);
    EXPECT_NE(common.Find("common", "spriteatlas"), nullptr);
    // The root has an empty path, so its archive name is the extension alone.
    EXPECT_NE(read_archive(".ab").Find("badwords", "txt"), nullptr);
    EXPECT_NE(read_archive("audio/sound.ab").Find("click", "wav"), nullptr);
}

TEST_F(AssetPackerTest, AnAtlasGetsTheImagesItNamesEmbeddedAndCannotReachOutsideTheAssets) {
    // The length is given because the literal holds NUL bytes and would otherwise end at the first
    // one. It is 8 bytes of signature, 4 of chunk length, 4 of chunk type and 13 of header data,
    // 29 in all.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08\x08\x06\0\0\0", 29);
    write("Sprite/Icon/coin.png", png);
    write(
        "Sprite/Atlas/IconAtlas.spriteatlas",
        R"({"Sprites":[{"Name":"coin","Image":"Sprite/Icon/coin.png"},{"Name":"plain","Color":"#102030"}]})");
    std::string error;
    AssetPacker pack = packer();
    ASSERT_TRUE(pack.TryPack(error)) << error;
    const AssetArchive atlas = read_archive("sprite/atlas.ab");
    const platform::engine::AssetArchiveEntry* entry = atlas.Find("iconatlas", "spriteatlas");
    ASSERT_NE(entry, nullptr);
    std::vector<std::shared_ptr<platform::engine::Sprite>> sprites;
    ASSERT_TRUE(platform::engine::SpriteAtlas::TryParseSprites(
        std::string_view(reinterpret_cast<const char*>(entry->Bytes.data()), entry->Bytes.size()), sprites,
        error))
        << error;
    ASSERT_EQ(sprites.size(), 2u);
    ASSERT_NE(sprites[0]->Png(), nullptr);
    EXPECT_EQ(std::string(sprites[0]->Png()->begin(), sprites[0]->Png()->end()), png);
    // The atlas text states no size, so the width has to come from the image header, where it is
    // 0x10, or 16.
    EXPECT_EQ(sprites[0]->Width(), 16);
    EXPECT_EQ(sprites[1]->Png(), nullptr);

    // An image that does not exist, one that climbs out with "..", and an absolute path. Joining
    // an absolute path to a std::filesystem path discards the left side, so joining alone would
    // not keep the last one under the assets.
    for (const char* image : {"Sprite/Icon/none.png", "../outside.png", "/etc/passwd"}) {
        write("Sprite/Atlas/IconAtlas.spriteatlas",
              std::string(R"({"Sprites":[{"Name":"coin","Image":")") + image + R"("}]})");
        AssetPacker broken = packer();
        EXPECT_FALSE(broken.TryPack(error)) << image;
        // The message has to name the atlas, the file whose text needs changing, and not just the
        // image.
        EXPECT_NE(error.find("IconAtlas.spriteatlas"), std::string::npos) << error;
    }
}

TEST_F(AssetPackerTest, WrittenRecordsReadBackWithTheDependenciesTemplatesName) {
    write_sample_tree();
    AssetPacker pack = packer();
    std::string error;
    ASSERT_TRUE(pack.TryPack(error)) << error;

    std::string text;
    ASSERT_TRUE(platform::engine::Files::TryReadAllText(pack.VersionRecordFile(), text, error));
    AssetVersionData version;
    ASSERT_TRUE(AssetVersionData::TryParse(text, version, error)) << error;
    EXPECT_EQ(version.Version, pack.VersionData().Version);
    // One for each packed folder of the sample tree: the root, Audio/Sound, Config/Common,
    // UI/Common and UI/Login.
    EXPECT_EQ(version.AssetBundleInfoDict.size(), 5u);
    const AssetBundleInfo* login = version.FindAssetBundleInfo("prefab/tarvane/ui/login.ab");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->DependencyNameList, std::vector<std::string>{"prefab/tarvane/ui/common.ab"});
    EXPECT_EQ(version.FindAssetBundleInfo("prefab/tarvane/ui/common.ab")->DependencyNameList,
              std::vector<std::string>{});

    ASSERT_TRUE(platform::engine::Files::TryReadAllText(pack.SettingsFile(), text, error));
    AssetVersionFile settings;
    ASSERT_TRUE(AssetVersionFile::TryFromJson(nlohmann::ordered_json::parse(text), settings, error)) << error;
    EXPECT_EQ(settings.AssetConfig.ItemList, pack.Settings().AssetConfig.ItemList);
}

TEST_F(AssetPackerTest, TheVersionFollowsTheContentAndStaleArchivesGo) {
    write("Config/Common/A.json", "{}");
    write("Config/Old/B.json", "{}");
    std::string error;
    AssetPacker first = packer();
    ASSERT_TRUE(first.TryPack(error)) << error;
    AssetPacker same = packer();
    // TryPlan without TryPack is enough to get the version, and an unchanged tree must give the
    // same one.
    ASSERT_TRUE(same.TryPlan(error));
    EXPECT_EQ(same.VersionData().Version, first.VersionData().Version);
    EXPECT_TRUE(first.VersionData().Version.starts_with("1.0.0."));

    // The output directory still holds the first run's archives, old.ab among them, so the second
    // run has to delete that one and keep common.ab.
    write("Config/Common/A.json", R"({"1":{}})");
    fs::remove_all(assets / "Config" / "Old");
    AssetPacker changed = packer();
    ASSERT_TRUE(changed.TryPack(error)) << error;
    EXPECT_NE(changed.VersionData().Version, first.VersionData().Version);
    EXPECT_FALSE(fs::exists(out / "StreamingAssets" / "Android" / "config" / "old.ab"));
    EXPECT_TRUE(fs::exists(out / "StreamingAssets" / "Android" / "config" / "common.ab"));
}

TEST_F(AssetPackerTest, FilesThatWouldShareAnEntryAreRefused) {
    // The two names differ only in case and both become table.json in the archive. The test needs
    // a file system that tells case apart, or the second write would replace the first file.
    write("Config/Common/Table.json", "{}");
    write("Config/Common/table.JSON", "{}");
    AssetPacker pack = packer();
    std::string error;
    EXPECT_FALSE(pack.TryPack(error));
    EXPECT_NE(error.find("table.json"), std::string::npos) << error;
}

// Settings assets are loaded as resources: copied beside the asset settings, in no archive.
TEST_F(AssetPackerTest, SettingsAssetsAreCopiedAsResourcesAndPackedInNoArchive) {
    write_sample_tree();
    write("ProjectConfiguration/AdsPluginConfiguration.json", R"({"SDKKey": "k"})");
    AssetPacker pack = packer();
    std::string error;
    ASSERT_TRUE(pack.TryPack(error)) << error;
    std::string copied;
    ASSERT_TRUE(platform::engine::Files::TryReadAllText(
        out / "Resources" / "ProjectConfiguration" / "AdsPluginConfiguration.json", copied, error))
        << error;
    EXPECT_EQ(copied, R"({"SDKKey": "k"})");
    EXPECT_FALSE(fs::exists(out / "StreamingAssets" / "Android" / "projectconfiguration.ab"));
    // Being left out of the archives is not enough: the folder must not appear in the item list
    // either, not even as an unpacked one.
    for (const auto& item : pack.Settings().AssetConfig.ItemList)
        EXPECT_NE(item.Path, "ProjectConfiguration");

    // A settings asset of this name makes the whole run fail, and the message names the file.
    write("ProjectConfiguration/AssetVersionFile.json", "{}");
    AssetPacker refused = packer();
    EXPECT_FALSE(refused.TryPack(error));
    EXPECT_NE(error.find("AssetVersionFile.json"), std::string::npos) << error;
}

TEST_F(AssetPackerTest, TheShippedAssetTreePacks) {
    // Only the input is the real tree; the output still goes to the temporary directory, so the
    // source tree gets no archives.
    AssetPacker pack({std::filesystem::path(tarvane_test_support::SourceDir()) / "assets", out});
    std::string error;
    ASSERT_TRUE(pack.TryPack(error)) << error;
    EXPECT_NE(read_archive("config/tarvane.ab").Find("tarvanebattleunit", "json"), nullptr);
    EXPECT_NE(read_archive("config/common.ab").Find("protocolmap", "json"), nullptr);
    // Each dependency must itself be an archive in the record, or the name would lead nowhere when
    // it is looked up.
    for (const auto& [name, info] : pack.VersionData().AssetBundleInfoDict)
        for (const std::string& dependency : *info.DependencyNameList)
            EXPECT_TRUE(pack.VersionData().FindAssetBundleInfo(dependency)) << name << " -> " << dependency;
}

}  // namespace
}  // namespace DIDadezazev
