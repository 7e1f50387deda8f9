#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/game/FrameworkModules.h"
#include "framework/resources/AssetVersionData.h"
#include "framework/resources/AssetVersionFile.h"
#include "framework/root/Framework.h"
#include "platform/engine/assets/AssetArchive.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Files.h"
#include "tests/support/FrameworkFixture.h"

namespace tarvane_test_support {

// The framework reads its folders once per process, so this program points them, once, at one
// temporary tree that each test empties and fills again:
//
//     <root>/packaged/Resources/...                         settings asset and version record
//     <root>/packaged/StreamingAssets/Android/<name>.ab     the packaged archives
//     <root>/persistent/Download/Android/...                the copies and the copy marker
class PackagedFolders {
public:
    static const std::filesystem::path& Root() {
        static const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("tarvane-resources-" + std::to_string(::getpid()));
        return root;
    }
    static std::filesystem::path Packaged() { return Root() / "packaged"; }
    static std::filesystem::path Streaming() { return Packaged() / "StreamingAssets" / "Android"; }
    static std::filesystem::path Persistent() { return Root() / "persistent" / "Download" / "Android"; }
    static std::filesystem::path Marker() { return Persistent() / "download_version.txt"; }

    static void Install() {
        platform::engine::Application::SetDataPath(Packaged().string());
        platform::engine::Application::SetStreamingAssetsPath((Packaged() / "StreamingAssets").string());
        platform::engine::Application::SetPersistentDataPath((Root() / "persistent").string());
    }
    static void Empty() {
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Streaming());
    }
};

// One packed folder of a test package: its archive's entries and dependencies.
struct PackedFolder {
    std::string Path;                                                        // "Config/Tarvane"
    std::vector<std::tuple<std::string, std::string, std::string>> Entries;  // name, type, text
    std::vector<std::string> Dependencies;
};

// Writes a package the way the build's packer lays it out.
inline DIDadezazev::AssetVersionData WritePackage(
    const std::string& version, const std::vector<PackedFolder>& folders,
    const std::vector<DIDadezazev::AssetVersionFile_SpriteAtlasConfigItem>& atlases = {}) {
    DIDadezazev::AssetVersionFile settings;
    DIDadezazev::AssetVersionData data(version);
    const bool root_packed =
        std::any_of(folders.begin(), folders.end(), [](const PackedFolder& f) { return f.Path.empty(); });
    if (!root_packed) settings.AssetConfig.ItemList.push_back({"", true, false, false});
    std::string error;
    for (const PackedFolder& folder : folders) {
        settings.AssetConfig.ItemList.push_back({folder.Path, true, true, false});
        std::string name = folder.Path;
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        name += ".ab";
        platform::engine::AssetArchiveWriter writer(name);
        for (const auto& [entry, type, text] : folder.Entries)
            EXPECT_TRUE(writer.TryAdd(entry, type, std::string_view(text), error)) << error;
        EXPECT_TRUE(writer.TryWriteFile(PackagedFolders::Streaming() / name, error)) << error;
        // The checksum the packer records: the archive's bytes before its own trailing CRC.
        const std::vector<std::uint8_t> bytes = writer.Serialize();
        const std::uint32_t crc =
            platform::engine::Crc32(std::span<const std::uint8_t>(bytes).first(bytes.size() - 4));
        data.AssetBundleInfoDict[name] = {name, folder.Dependencies, "", crc};
    }
    settings.SpriteAtlasConfig.ItemList = atlases;
    const std::filesystem::path resources = PackagedFolders::Packaged() / "Resources";
    EXPECT_TRUE(platform::engine::Files::TryWriteAtomically(
        resources / "ProjectConfiguration" / "AssetVersionFile.json", settings.ToJson().dump(), error));
    EXPECT_TRUE(platform::engine::Files::TryWriteAtomically(resources / "local_version.json",
                                                            data.ToJsonText(), error));
    return data;
}

// A whole framework start-up in a world of its own, so a test can start the game twice.
class StartedGame {
public:
    StartedGame() {
        host = &world.CreateGameObject("Game").AddComponent<FrameworkHost>();
        framework = &host->Create<DIDadezazev::Framework>();
        DIDadezazev::FrameworkContext context;
        context.ProjectName = "Tarvane";
        init = framework->Init(context, host, DIDadezazev::RegisterFrameworkModules);
        for (int i = 0; i < 200 && !init.Done(); ++i)
            Frame();
        EXPECT_TRUE(init.Done());
    }
    void Frame() {
        framework->TickDrive(16);
        world.RunFrame(0.016f);
    }

    platform::engine::World world;
    FrameworkHost* host = nullptr;
    DIDadezazev::Framework* framework = nullptr;
    platform::engine::Routine init;
};

// Installs the folders before the first test and removes the tree after the last.
class PackagedFoldersEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        PackagedFolders::Install();
        platform::engine::Prefs::SetFolder(PackagedFolders::Root() / "prefs");
    }
    void TearDown() override { std::filesystem::remove_all(PackagedFolders::Root()); }
};

}  // namespace tarvane_test_support
