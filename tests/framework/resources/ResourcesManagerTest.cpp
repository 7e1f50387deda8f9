/*
 * Loads assets through the resources manager of a started game and checks how a path finds its
 * archive, how archives are cached and counted, and what is logged on failure. A path is lowered
 * and split at its last slash: the folder names the archive, the rest the asset. The archive and
 * its dependencies are then opened from the copies in the persistent folder and kept in the cache,
 * where each later request adds a reference. Sprite atlases go through a name table and are held
 * by the manager. The last test drives the cache alone.
 */
#include "framework/resources/ResourcesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/assets/SpriteAtlasManager.h"
#include "platform/engine/templates/TemplateAsset.h"
#include "tests/framework/resources/PackagedFolders.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using platform::engine::AudioClip;
using platform::engine::SpriteAtlas;
using platform::engine::TemplateAsset;
using platform::engine::TextAsset;
using tarvane_test_support::LogCapture;
using tarvane_test_support::PackagedFolders;
using tarvane_test_support::StartedGame;
using tarvane_test_support::WritePackage;

class ResourcesManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PackagedFolders::Empty(); }
    // Returns nothing because ASSERT macros need a void function; the results are handed over in
    // the two fields.
    void start(const std::vector<tarvane_test_support::PackedFolder>& folders,
               const std::vector<AssetVersionFile_SpriteAtlasConfigItem>& atlases = {}) {
        WritePackage("1", folders, atlases);
        game = std::make_unique<StartedGame>();
        resources = game->framework->ResourcesManager();
        ASSERT_NE(resources, nullptr);
        ASSERT_TRUE(resources->LoadFromAssetBundle());
    }
    static std::size_t lines_starting(const LogCapture& log, const std::string& prefix) {
        std::size_t count = 0;
        for (const std::string& line : log.Texts())
            count += line.starts_with(prefix) ? 1 : 0;
        return count;
    }

    std::unique_ptr<StartedGame> game;
    // Points into the framework owned by game, so it must not be used once game is reset.
    ResourcesManager* resources = nullptr;
};

TEST_F(ResourcesManagerTest, APathNamesTheArchiveByItsFolderAndTheAssetByItsLastPart) {
    start({{"Config/Tarvane", {{"tarvanebattleunit", "json", R"({"1":{}})"}, {"tarvane", "json", "{}"}}, {}},
           {"", {{"badwords", "txt", "fool"}}, {}},
           {"Audio/Sound", {{"common_buttonclick", "wav", "RIFF"}}, {}}});
    // Splits into archive config/tarvane.ab and asset tarvanebattleunit.
    const auto unit = resources->LoadResource<TextAsset>("Config/Tarvane/TarvaneBattleUnit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Text(), R"({"1":{}})");
    // The load that brings an archive in counts 0, and only later requests add to it. The two
    // loads below, one with backslashes and one of another asset, therefore bring it to 2.
    EXPECT_EQ(resources->Cache().ReferenceCount("config/tarvane.ab"), 0);

    // The archive is not read again: the copy may go, the cached archive serves.
    fs::remove(PackagedFolders::Persistent() / "config/tarvane.ab");
    EXPECT_EQ(resources->LoadResource<TextAsset>("Config\\Tarvane\\TarvaneBattleUnit"), unit);
    // The entry is stored as json, which can be asked for as text or as a template; the requested
    // type decides what is made of it.
    EXPECT_NE(resources->LoadResource<TemplateAsset>("config/tarvane/tarvane"), nullptr);
    EXPECT_EQ(resources->Cache().ReferenceCount("config/tarvane.ab"), 2);

    // A path without a slash has an empty folder, so its archive is named just ".ab".
    EXPECT_EQ(resources->LoadResource<TextAsset>("badwords")->Text(), "fool");
    EXPECT_TRUE(resources->Cache().Exist(".ab"));
    EXPECT_EQ(resources->LoadResource<AudioClip>("Audio/Sound/Common_ButtonClick")->Encoding(), "wav");
}

TEST_F(ResourcesManagerTest, MissingArchivesAreLoggedMissingAssetsAreNot) {
    start({{"Config/Tarvane", {{"tarvane", "json", "{}"}}, {}}});
    LogCapture log;
    EXPECT_EQ(resources->LoadResource<TextAsset>("Prefab/None/X"), nullptr);
    // Comparing the whole log also proves that nothing else was written. The line names the full
    // lowered path, not the archive.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"[E]> load_resource not found asset bundle: prefab/none/x"});
    // Drops the expected error, so the emptiness check below sees only what the next two loads
    // write.
    log.lines.clear();
    EXPECT_EQ(resources->LoadResource<TextAsset>("Config/Tarvane/Missing"), nullptr);
    // The asset exists, but a json entry cannot become an AudioClip; the answer is null, without a
    // log line.
    EXPECT_EQ(resources->LoadResource<AudioClip>("Config/Tarvane/Tarvane"), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesManagerTest, AMalformedArchiveIsRefusedWithItsReason) {
    start({{"Config/Tarvane", {{"tarvane", "json", "{}"}}, {}}});
    std::string error;
    // Written after the start and absent from the version record, so the start-up copy neither
    // replaces nor checks it.
    ASSERT_TRUE(platform::engine::Files::TryWriteAtomically(
        PackagedFolders::Persistent() / "config/broken.ab", std::string_view("TVAB\1\0\0\0"), error));
    LogCapture log;
    EXPECT_EQ(resources->LoadResource<TextAsset>("Config/Broken/Table"), nullptr);
    // Two lines are expected: the first gives the reason the archive was refused, the second names
    // the asset that could not be served.
    EXPECT_EQ(lines_starting(log, "[E]> load_asset_bundle [config/broken.ab] "), 1u);
    EXPECT_EQ(lines_starting(log, "[E]> load_resource not found asset bundle: config/broken/table"), 1u);
    // A refused archive must not enter the cache, or later loads would be answered from it.
    EXPECT_FALSE(resources->Cache().Exist("config/broken.ab"));
}

TEST_F(ResourcesManagerTest, DependenciesAreLoadedBeforeTheAssetIsHandedOut) {
    start({{"Prefab/Tarvane/UI/Login",
            {{"login", "json", "{}"}},
            {"prefab/tarvane/ui/common.ab", "missing.ab"}},
           {"Prefab/Tarvane/UI/Common", {{"commonmessage", "json", "{}"}}, {}}});
    // The package has no missing.ab, yet the asset is still handed out: a failed dependency does
    // not fail the load.
    ASSERT_NE(resources->LoadResource<TemplateAsset>("Prefab/Tarvane/UI/Login/Login"), nullptr);
    EXPECT_TRUE(resources->Cache().Exist("prefab/tarvane/ui/common.ab"));
    EXPECT_FALSE(resources->Cache().Exist("missing.ab"));

    // A dependency that failed is tried again at the next load.
    platform::engine::AssetArchiveWriter writer("missing.ab");
    std::string error;
    ASSERT_TRUE(writer.TryWriteFile(PackagedFolders::Persistent() / "missing.ab", error));
    ASSERT_NE(resources->LoadResource<TemplateAsset>("Prefab/Tarvane/UI/Login/Login"), nullptr);
    EXPECT_TRUE(resources->Cache().Exist("missing.ab"));
    // Each load of the asset requests its dependencies again: common.ab came in at 0 with the
    // first load and stands at 1 after the second.
    EXPECT_EQ(resources->Cache().ReferenceCount("prefab/tarvane/ui/common.ab"), 1);
}

TEST_F(ResourcesManagerTest, ACycleOfDependenciesStopsAtTheDepthLimitAndStillAnswers) {
    // Each archive names the other as a dependency, so following them without a limit would never
    // end.
    start({{"A", {{"x", "txt", "from a"}}, {"b.ab"}}, {"B", {{"y", "txt", "from b"}}, {"a.ab"}}});
    LogCapture log;
    const auto asset = resources->LoadResource<TextAsset>("A/X");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Text(), "from a");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[E]> load_asset_bundle [b.ab] stack size overflow"});
}

TEST_F(ResourcesManagerTest, SpriteAtlasesLoadOnceByNameAndAnswerTheEnginesRequests) {
    // The second argument ties the atlas name "Common" to its folder; LoadSpriteAtlas is given
    // only the name.
    start(
        {{"Prefab/Tarvane/UI/Common", {{"common", "spriteatlas", R"({"Sprites":[{"Name":"btn_ok"}]})"}}, {}}},
        {{"Prefab/Tarvane/UI/Common", "Common"}});
    const std::shared_ptr<SpriteAtlas> atlas = resources->LoadSpriteAtlas("Common");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("btn_ok"), nullptr);
    EXPECT_EQ(resources->LoadSpriteAtlas("Common"), atlas);
    // Still 0 after two calls, so the second was answered from the atlas already held and did not
    // ask for the archive.
    EXPECT_EQ(resources->Cache().ReferenceCount("prefab/tarvane/ui/common.ab"), 0);

    std::shared_ptr<SpriteAtlas> answered;
    platform::engine::SpriteAtlasManager::RequestAtlas("Common",
                                                       [&](std::shared_ptr<SpriteAtlas> a) { answered = a; });
    // Checked right after the request, so the manager's handler has to answer before RequestAtlas
    // returns.
    EXPECT_EQ(answered, atlas);

    LogCapture log;
    EXPECT_EQ(resources->LoadSpriteAtlas("Nope"), nullptr);
    EXPECT_EQ(resources->LoadSpriteAtlas("Nope"), nullptr);
    // Two lines for two calls: an unknown name is looked up and reported each time.
    EXPECT_EQ(lines_starting(log, "[E]> LoadSpriteAtlas Error, not found SpriteAtlas path: Nope"), 2u);
}

TEST_F(ResourcesManagerTest, AModuleGoneWithoutItsCleanUpNoLongerAnswersAtlasRequests) {
    // Handlers are registered for the whole process, so the test compares with the count before
    // the start instead of a fixed number.
    const std::size_t before = platform::engine::SpriteAtlasManager::HandlerCount();
    start({});
    EXPECT_EQ(platform::engine::SpriteAtlasManager::HandlerCount(), before + 1);
    // Destroys the game without any clean-up call. A handler left behind would be called for a
    // manager that no longer exists.
    game.reset();
    EXPECT_EQ(platform::engine::SpriteAtlasManager::HandlerCount(), before);
}

TEST(AssetBundleCacheTest, ReleaseUnloadsAtZeroAndKeepsTheAssetsTaken) {
    AssetBundleCache cache;
    platform::engine::AssetArchive archive;
    archive.Name = "x_y.ab";
    archive.Entries.push_back({"a", "txt", {'1'}});
    auto bundle = std::make_shared<platform::engine::AssetBundle>(archive);
    LogCapture log;
    // With no name in the info, the cache takes the bundle's own and turns underscores into
    // slashes: x_y.ab is stored as x/y.ab, with a warning.
    const AssetBundleInfo unnamed{};
    cache.Add(bundle, &unnamed);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[W]> asset bundle replace name: x_y.ab"});
    ASSERT_TRUE(cache.Exist("x/y.ab"));
    // A null bundle is ignored, so the count stays at 1.
    cache.Add(nullptr, nullptr);
    EXPECT_EQ(cache.Count(), 1u);

    const auto text = bundle->LoadAsset<TextAsset>("a");
    // Two requests raise the count from 0 to 2. The first Release leaves 1 and the archive stays;
    // the second reaches 0, which removes it from the cache and unloads it.
    cache.Get("x/y.ab");
    cache.Get("x/y.ab");
    cache.Release("x/y.ab");
    EXPECT_TRUE(cache.Exist("x/y.ab"));
    cache.Release("x/y.ab");
    EXPECT_FALSE(cache.Exist("x/y.ab"));
    EXPECT_TRUE(bundle->IsUnloaded());
    // The text was taken before the unload and must remain readable, since users may hold assets
    // longer than the archive.
    EXPECT_EQ(text->Text(), "1");
}

}  // namespace
}  // namespace DIDadezazev
