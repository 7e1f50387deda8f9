/*
 * Exercises the path from packaged bytes to usable assets: archives become bundles, bundles make
 * typed assets on request, and the surrounding helpers read files, locate resources and route
 * atlas requests. Most tests build a bundle in memory through archive_of, while those that need
 * real files use TemporaryFolder. The resource paths, the environment variable and the atlas
 * subscriptions are shared across the process, so the tests that change them undo it before they
 * end.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/engine/assets/ReadRequest.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/SpriteAtlasManager.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/templates/TemplateAsset.h"
#include "platform/text/Base64.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

namespace fs = std::filesystem;

// Goes through the writer and then the reader, so a bundle under test is built from an archive
// that has passed the reader's own checks. Entries keep the order given here.
AssetArchive archive_of(std::initializer_list<std::tuple<std::string, std::string, std::string>> entries) {
    AssetArchiveWriter writer("prefab/tarvane/ui/common.ab");
    std::string error;
    for (const auto& [name, type, text] : entries)
        EXPECT_TRUE(writer.TryAdd(name, type, std::string_view(text), error)) << error;
    AssetArchive archive;
    EXPECT_TRUE(AssetArchive::TryRead(writer.Serialize(), archive, error)) << error;
    return archive;
}

// A scratch directory that lives as long as the object. Its name joins the process id and the
// running test's name, so parallel test processes do not collide, but two instances inside one
// test would share the same directory.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // current_test_info is null when no test is running, so this object has to be created
        // inside a test, not at namespace scope.
        path = fs::temp_directory_path() / ("tarvane-assets-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((path / relative).parent_path());
        // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
        // closed by the end of this statement and can be read on the next line.
        std::ofstream(path / relative, std::ios::binary) << text;
    }
    fs::path path;
};

TEST(AssetBundleTest, EachKindIsMadeOnlyFromTheEntryTypesItAccepts) {
    AssetBundle bundle(archive_of({{"commonmessage", "json", R"({"Name":"CommonMessage"})"},
                                   {"click", "wav", "RIFF"},
                                   {"common", "spriteatlas", R"({"Sprites":[{"Name":"ok","Width":4}]})"}}));
    EXPECT_EQ(bundle.LoadAsset<TextAsset>("commonmessage")->Text(), R"({"Name":"CommonMessage"})");
    EXPECT_EQ(bundle.LoadAsset<TemplateAsset>("commonmessage")->Root()["Name"], "CommonMessage");
    World world;
    // Instantiating marks the copy by adding "(Clone)" to the template's name.
    EXPECT_EQ(
        bundle.LoadAsset<TemplateAsset>("commonmessage")->GetTemplate().Instantiate(world, nullptr).Name(),
        "CommonMessage(Clone)");
    // The entry exists but has the wrong type for this kind, which gives null just as a missing
    // name does.
    EXPECT_EQ(bundle.LoadAsset<AudioClip>("commonmessage"), nullptr);
    EXPECT_EQ(bundle.LoadAsset<AudioClip>("click")->Encoding(), "wav");
    EXPECT_EQ(bundle.LoadAsset<TemplateAsset>("click"), nullptr);
    const std::shared_ptr<SpriteAtlas> atlas = bundle.LoadAsset<SpriteAtlas>("common");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->SpriteCount(), 1u);
    EXPECT_EQ(atlas->GetSprite("ok")->Width(), 4);
    // The atlas entry sets only Name and Width. Height falls back to 1 and the colour to opaque
    // white.
    EXPECT_EQ(atlas->GetSprite("ok")->Height(), 1);
    EXPECT_EQ(atlas->GetSprite("ok")->Rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(bundle.LoadAsset<TextAsset>("missing"), nullptr);
}

// The fit names are read when a template is instantiated, long after the codecs were registered.
TEST(AssetBundleTest, FitterModesAreReadByName) {
    AssetBundle bundle(archive_of({{"fitted", "json",
                                    R"({"Name":"Fitted","Components":[{"Type":"ContentSizeFitter",)"
                                    R"("HorizontalFit":"MinSize","VerticalFit":"PreferredSize"}]})"}}));
    World world;
    // The asset pointer is a temporary here, while the object made from it belongs to the world
    // and is used after that pointer is gone.
    GameObject& fitted = bundle.LoadAsset<TemplateAsset>("fitted")->GetTemplate().Instantiate(world, nullptr);
    const ContentSizeFitter* fitter = fitted.GetComponent<ContentSizeFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->HorizontalFit, FitMode::MinSize);
    EXPECT_EQ(fitter->VerticalFit, FitMode::PreferredSize);
}

TEST(AssetBundleTest, AnAssetIsMadeOnceAndOutlivesTheUnload) {
    AssetBundle bundle(archive_of({{"a", "json", "{}"}}));
    const std::shared_ptr<TemplateAsset> first = bundle.LoadAsset<TemplateAsset>("a");
    // The second load must return the very same object, not an equal copy.
    EXPECT_EQ(bundle.LoadAsset<TemplateAsset>("a"), first);
    bundle.Unload();
    EXPECT_TRUE(bundle.IsUnloaded());
    // Unloading ends loading even for an asset that was already made, but the pointer held in
    // first keeps its asset usable.
    EXPECT_EQ(bundle.LoadAsset<TemplateAsset>("a"), nullptr);
    EXPECT_TRUE(first->Root().is_object());
}

TEST(AssetBundleTest, AnEntryThatIsNotOfTheKindIsLoggedAndAnsweredWithNothing) {
    tarvane_test_support::LogCapture log;
    AssetBundle bundle(
        archive_of({{"broken", "json", "{not json"}, {"atlas", "spriteatlas", R"({"Sprites":3})"}}));
    // The first entry is not JSON at all. The second is valid JSON whose Sprites is a number
    // instead of an array. Either one gives null and logs one error.
    EXPECT_EQ(bundle.LoadAsset<TemplateAsset>("broken"), nullptr);
    EXPECT_EQ(bundle.LoadAsset<SpriteAtlas>("atlas"), nullptr);
    EXPECT_EQ(log.CountOf(LogChannel::Error), 2u);
    // The message names the entry as name, dot, type, so a maintainer can find it in the archive.
    EXPECT_NE(log.lines.at(0).text.find("broken.json"), std::string::npos);
}

TEST(AssetBundleTest, SpriteAtlasTextIsCheckedMemberByMember) {
    // Width, Height and Color may be left out, but Name must be present and not empty. A size must
    // be a number above zero, and a colour must be # followed by six or eight hex digits.
    const std::pair<const char*, bool> cases[] = {
        {R"({"Sprites":[]})", true},
        {R"({"Sprites":[{"Name":"a","Width":2,"Height":3,"Color":"#102030"}]})", true},
        {R"({"Sprites":[{"Name":"a","Color":"#10203040"}]})", true},
        {R"({"Sprites":[{"Width":2}]})", false},
        {R"({"Sprites":[{"Name":""}]})", false},
        {R"({"Sprites":[{"Name":"a","Width":0}]})", false},
        {R"({"Sprites":[{"Name":"a","Width":"2"}]})", false},
        {R"({"Sprites":[{"Name":"a","Color":"red"}]})", false},
        {R"({"Sprites":[{"Name":"a","Color":"#12345g"}]})", false},
        {R"([])", false},
    };
    for (const auto& [text, valid] : cases) {
        std::vector<std::shared_ptr<Sprite>> sprites;
        std::string error;
        EXPECT_EQ(SpriteAtlas::TryParseSprites(text, sprites, error), valid) << text;
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::string error;
    ASSERT_TRUE(
        SpriteAtlas::TryParseSprites(R"({"Sprites":[{"Name":"a","Color":"#102030"}]})", sprites, error));
    // A six-digit colour gets full alpha in the lowest byte: 10 20 30 becomes 0x102030FF.
    EXPECT_EQ(sprites[0]->Rgba(), 0x102030FFu);
}

// The start of a PNG of that size: signature and IHDR chunk, all the parser reads.
std::string png_header_base64(std::uint32_t width, std::uint32_t height) {
    // The explicit length is needed because the text contains zero bytes, which would otherwise
    // end it early. It covers 8 signature bytes, 4 of chunk length and 4 of chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers high byte first, so a width of 40 is written as 00 00 00 28.
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    // Bit depth 8 and colour type 6, then zeros for compression, filter and interlace. With the
    // two sizes this makes the 13 bytes the chunk length announces.
    bytes.append("\x08\x06\0\0\0", 5);
    return platform::text::EncodeBase64(std::string_view(bytes));
}

TEST(AssetBundleTest, AnAtlasSpriteCarriesAnEmbeddedImageOrAPlainColour) {
    const std::string png = png_header_base64(40, 24);
    // This is valid Base64 whose decoded bytes lack the PNG signature, unlike "***" below, which
    // cannot be decoded in the first place.
    const std::string not_png = platform::text::EncodeBase64(std::string_view("GIF89a, not a PNG at all"));
    // An embedded image may carry its own Width and Height but not a Color. The Image case is
    // refused for that member itself, since a sprite with neither picture nor colour is accepted
    // elsewhere in these tests.
    const std::pair<std::string, bool> cases[] = {
        {R"({"Sprites":[{"Name":"coin","Png":")" + png + R"("}]})", true},
        {R"({"Sprites":[{"Name":"coin","Png":")" + png + R"(","Width":20,"Height":12}]})", true},
        {R"({"Sprites":[{"Name":"coin","Png":"***"}]})", false},
        {R"({"Sprites":[{"Name":"coin","Png":")" + not_png + R"("}]})", false},
        {R"({"Sprites":[{"Name":"coin","Png":7}]})", false},
        {R"({"Sprites":[{"Name":"coin","Png":")" + png + R"(","Color":"#102030"}]})", false},
        {R"({"Sprites":[{"Name":"coin","Image":"Sprite/Icon/coin.png"}]})", false},
    };
    for (const auto& [text, valid] : cases) {
        std::vector<std::shared_ptr<Sprite>> sprites;
        std::string error;
        EXPECT_EQ(SpriteAtlas::TryParseSprites(text, sprites, error), valid) << text;
        if (!valid) {
            EXPECT_FALSE(error.empty()) << text;
        }
    }
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::string error;
    ASSERT_TRUE(SpriteAtlas::TryParseSprites(
        R"({"Sprites":[{"Name":"a","Png":")" + png + R"("},{"Name":"b","Png":")" + png + R"(","Width":20}]})",
        sprites, error));
    ASSERT_NE(sprites[0]->Png(), nullptr);
    EXPECT_EQ(sprites[0]->Width(), 40);
    EXPECT_EQ(sprites[0]->Height(), 24);
    // Sizes come from the PNG header unless overridden, and one override does not scale the other:
    // Width 20 leaves Height at 24, not 12.
    EXPECT_EQ(sprites[1]->Width(), 20);
    EXPECT_EQ(sprites[1]->Height(), 24);
}

TEST(AssetBundleTest, LoadFromFileReportsAMissingOrMalformedFile) {
    TemporaryFolder folder;
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(folder.path / "none.ab", error), nullptr);
    EXPECT_NE(error.find("none.ab"), std::string::npos);
    folder.Write("bad.ab", "TVAB but not really");
    EXPECT_EQ(AssetBundle::LoadFromFile(folder.path / "bad.ab", error), nullptr);
    EXPECT_NE(error.find("bad.ab"), std::string::npos);

    AssetArchiveWriter writer("good.ab");
    ASSERT_TRUE(writer.TryAdd("x", "txt", std::string_view("hello"), error));
    // The "sub" directory does not exist yet, so the writer has to create it.
    ASSERT_TRUE(writer.TryWriteFile(folder.path / "sub" / "good.ab", error)) << error;
    const std::shared_ptr<AssetBundle> bundle =
        AssetBundle::LoadFromFile(folder.path / "sub" / "good.ab", error);
    ASSERT_NE(bundle, nullptr) << error;
    // The name is the one given to the writer, without the directory the file was loaded from.
    EXPECT_EQ(bundle->Name(), "good.ab");
    EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"x"});
}

// Polls for up to 2000 sleeps of at least one millisecond, so a stuck request fails the test after
// roughly two seconds or more instead of hanging it. The final check decides the result, so a
// timeout returns false.
bool wait_done(const ReadRequest& request) {
    for (int i = 0; i < 2000 && !request.IsDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.IsDone();
}

TEST(ReadRequestTest, ReadsAPathOrAFileAddressAndReportsAMissingFile) {
    TemporaryFolder folder;
    // The length is passed because the first byte is zero; without it the string would be empty.
    folder.Write("a.bin", std::string("\0\1\2", 3));
    for (const std::string& location :
         {(folder.path / "a.bin").string(), "file://" + (folder.path / "a.bin").string()}) {
        const std::shared_ptr<ReadRequest> request = ReadRequest::Get(location);
        ASSERT_TRUE(wait_done(*request));
        EXPECT_FALSE(request->HasError()) << request->Error();
        EXPECT_EQ(request->Bytes(), (std::vector<std::uint8_t>{0, 1, 2}));
    }
    const std::shared_ptr<ReadRequest> missing = ReadRequest::Get((folder.path / "none").string());
    ASSERT_TRUE(wait_done(*missing));
    // A missing file still completes the request. It is reported through the error, with no bytes.
    EXPECT_TRUE(missing->HasError());
    EXPECT_TRUE(missing->Bytes().empty());
}

TEST(ResourcesTest, TextResourcesAreFoundWithOrWithoutTheirExtension) {
    TemporaryFolder folder;
    // These paths are static, so the old values are kept for restoring at the end.
    const std::string previous = Application::DataPath();
    const std::string previous_streaming = Application::StreamingAssetsPath();
    PackagedAssets::Use(folder.path);
    EXPECT_EQ(Application::StreamingAssetsPath(), (folder.path / "StreamingAssets").string());
    folder.Write("Resources/local_version.json", R"({"Version":"1"})");
    folder.Write("Resources/ProjectConfiguration/AssetVersionFile", "{}");
    folder.Write("Resources/words.txt", "a\nb");

    std::string text;
    // Names are relative to the Resources folder. The three files cover a .json, a file with no
    // extension and a .txt.
    EXPECT_TRUE(Resources::TryLoadText("local_version", text));
    EXPECT_EQ(text, R"({"Version":"1"})");
    EXPECT_TRUE(Resources::TryLoadText("ProjectConfiguration/AssetVersionFile", text));
    EXPECT_TRUE(Resources::TryLoadText("words", text));
    EXPECT_EQ(text, "a\nb");
    EXPECT_FALSE(Resources::TryLoadText("none", text));

    nlohmann::ordered_json json;
    std::string error;
    EXPECT_TRUE(Resources::TryLoadJson("local_version", json, error));
    EXPECT_EQ(json["Version"], "1");
    // The file words.txt is found, but its text does not parse, so the error speaks of invalid
    // JSON.
    EXPECT_FALSE(Resources::TryLoadJson("words", json, error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    // Without this, later tests would look under a folder that is deleted when this test ends. The
    // checks above are EXPECT and not ASSERT, so a failed one still gets here.
    Application::SetDataPath(previous);
    Application::SetStreamingAssetsPath(previous_streaming);
}

TEST(ResourcesTest, AnExplicitPackagedFolderWinsOverTheEnvironment) {
    ::setenv(PackagedAssets::EnvironmentVariable, "/from/env", 1);
    // The given path is returned although nothing exists there; Locate is not expected to check
    // that.
    EXPECT_EQ(PackagedAssets::Locate("/given"), fs::path("/given"));
    EXPECT_EQ(PackagedAssets::Locate(), fs::path("/from/env"));
    ::unsetenv(PackagedAssets::EnvironmentVariable);
}

TEST(SpriteAtlasManagerTest, RequestsReachEverySubscriberUntilItLeaves) {
    std::vector<std::string> asked;
    const std::int32_t token = SpriteAtlasManager::Subscribe(
        [&](const std::string& name, const SpriteAtlasManager::Callback& callback) {
            asked.push_back(name);
            // A request may come without a callback, as "NoCallback" does below, so it is tested
            // before the call.
            if (callback)
                callback(std::make_shared<SpriteAtlas>(name, std::vector<std::shared_ptr<Sprite>>{}));
        });
    std::shared_ptr<SpriteAtlas> answered;
    SpriteAtlasManager::RequestAtlas("Common", [&](std::shared_ptr<SpriteAtlas> atlas) { answered = atlas; });
    SpriteAtlasManager::RequestAtlas("NoCallback", {});
    // The answer is expected by the time RequestAtlas returns; nothing is waited for.
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->Name(), "Common");
    // The handler refers to the local vector asked, so it has to leave before that vector goes out
    // of scope.
    SpriteAtlasManager::Unsubscribe(token);
    SpriteAtlasManager::RequestAtlas("Later", {});
    EXPECT_EQ(asked, (std::vector<std::string>{"Common", "NoCallback"}));
}

}  // namespace
}  // namespace platform::engine
