/*
 * Writes a small asset package once per test program and gives each test a world in which the
 * framework runs on the game's start scene. GamePackageEnvironment writes the package and later
 * deletes it. Constructing a GameWorld only builds the scene and the context; Start creates the
 * framework and runs frames until its start-up has ended, and must come before RegisterBIHub and
 * the manager accessors, which dereference the framework. Each frame runs the world, whose host
 * component passes the elapsed time on to the framework.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/analytics/BI.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Module.h"
#include "framework/game/FrameworkModules.h"
#include "framework/game/StartScene.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/subsystem/Subsystem.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "tests/framework/resources/PackagedFolders.h"
#include "tests/support/BuildPaths.h"

namespace tarvane_test_support {

// A PCM WAVE file of silence: 8 kHz, 8-bit, mono.
inline std::string MakeWav(float seconds) {
    // One sample is one byte, so this is also the size of the data chunk. For 0.05 seconds it is
    // 400, which gives a file of 444 bytes with its 44-byte header.
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * 8000.0f));
    std::string bytes;
    // WAVE numbers are little-endian; shifting the bytes out one by one gives that order on any
    // machine.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    // The RIFF size counts what follows this field: 36 more header bytes and the samples, so 436
    // for 400 samples.
    u32(36 + samples);
    bytes += "WAVEfmt ";
    // The format chunk is 16 bytes long and holds, in this order: PCM format, one channel, sample
    // rate, bytes per second, bytes per sample frame and bits per sample. The two rates are equal
    // because a mono 8-bit frame is one byte.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    bytes += "data";
    u32(samples);
    // 8-bit WAVE samples are unsigned, so silence is the midpoint 128; zeros would be the lowest
    // level.
    bytes.append(samples, static_cast<char>(128));
    return bytes;
}

inline std::string ReadSourceFile(const std::string& relative) {
    // Read as binary because the click sound goes through here as well as the JSON files.
    std::ifstream in(tarvane_test_support::SourceDir() + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A missing file and an empty one both end up as an empty string. The failure names the path,
    // and the empty text is still returned.
    EXPECT_FALSE(text.str().empty()) << relative;
    return text.str();
}

// Test templates of windows, below "Prefab/Tarvane/UI/Test".
// Its controls sit apart, so each can be pressed where it is on screen.
inline const char* kAnimatedWindowTemplate = R"({
  "Name": "Animated", "Rect": {},
  "Children": [
    {"Name": "Content", "Rect": {}, "Children": [
      {"Name": "Button", "Rect": {"AnchoredPosition": [-300, 300]}, "Components": [{"Type": "Image"}, {"Type": "Button"}]},
      {"Name": "Panel", "Rect": {"AnchoredPosition": [300, 300]}, "Children": [
        {"Name": "Deep", "Rect": {}, "Components": [{"Type": "Image"}, {"Type": "Button"}]}]},
      {"Name": "Toggle", "Rect": {"AnchoredPosition": [-300, -300]}, "Components": [{"Type": "Toggle", "Graphic": "Content/Toggle/Check"}],
       "Children": [{"Name": "Check", "Rect": {}, "Components": [{"Type": "Image"}]},
                    {"Name": "Label", "Rect": {}, "Components": [{"Type": "Text", "Text": "a"}]},
                    {"Name": "Hidden", "Active": false, "Rect": {},
                     "Components": [{"Type": "Text", "Text": "b"}]}]},
      {"Name": "Slider", "Rect": {"AnchoredPosition": [300, -300]}, "Components": [{"Type": "Slider"}]},
      {"Name": "Image", "Rect": {}, "Components": [{"Type": "Image"}]}
    ]}
  ]
})";
// Has no Content child, unlike the animated and effect windows, so code that looks for one can be
// tested without it.
inline const char* kPlainWindowTemplate = R"({
  "Name": "Plain", "Rect": {},
  "Children": [{"Name": "Button", "Rect": {}, "Components": [{"Type": "Image"}, {"Type": "Button"}]}]
})";
// Spark is active itself but sits below the inactive Sleeping, so a search that skips inactive
// objects finds only Glow. The two effects have different positions, which tells them apart after
// a move.
inline const char* kEffectWindowTemplate = R"({
  "Name": "Effects", "Rect": {},
  "Children": [
    {"Name": "Content", "Rect": {}, "Children": [
      {"Name": "Glow", "Position": [3, 4, 5],
       "Components": [{"Type": "ParticleSystem"}, {"Type": "ParticleSystemRenderer"}]},
      {"Name": "Sleeping", "Active": false, "Children": [
        {"Name": "Spark", "Position": [1, 2, 0],
         "Components": [{"Type": "ParticleSystem"}, {"Type": "ParticleSystemRenderer"}]}]}
    ]}
  ]
})";
// The canvas order 300 and the renderer's own order 2 differ, so a test can tell whether the
// effect's order was changed. The slider starts at 4 of 10, away from both ends.
inline const char* kWidgetsTemplate = R"({
  "Name": "Widgets", "Rect": {}, "Components": [{"Type": "Canvas", "SortingOrder": 300, "OverrideSorting": true}],
  "Children": [
    {"Name": "Slider", "Rect": {}, "Components": [{"Type": "TarvaneSlider", "MaxValue": 10, "Value": 4}]},
    {"Name": "Effect", "Components": [{"Type": "ParticalOrderInLayer"}],
     "Children": [{"Name": "Part", "Components": [{"Type": "ParticleSystemRenderer", "SortingOrder": 2}]}]}
  ]
})";
// The root's position, scale and rotation all differ from the defaults, so a test can see whether
// they are kept or reset when the object is placed.
inline const char* kPlacedTemplate = R"({
  "Name": "Placed", "Position": [10, 20, 0], "Scale": [2, 2, 1], "Rotation": 30,
  "Children": [{"Name": "Child"}]
})";

// Writes, once per test program, the package every GameWorld starts from: the game's own common
// windows, empty scene and click sound, plus test windows, scenes and clips.
inline void WriteGamePackage() {
    PackagedFolders::Install();
    PackagedFolders::Empty();
    // The preferences lie below the package root, so removing that folder at the end removes them
    // too.
    platform::engine::Prefs::SetFolder(PackagedFolders::Root() / "prefs");
    const std::string ui = "assets/Prefab/Tarvane/UI/Common/";
    // Each asset is given as name, extension and contents. The names are lower case even where the
    // source file's name has capitals, while the folder names keep theirs. The 0.05-second sounds
    // last about three frames of 16 ms, so a test can wait for their end; the one-second music
    // keeps playing for about 62.
    WritePackage(
        "1",
        {
            {"Prefab/Tarvane/UI/Common",
             {{"commonmessage", "json", ReadSourceFile(ui + "CommonMessage.json")},
              {"commonwindow", "json", ReadSourceFile(ui + "CommonWindow.json")},
              {"commonwaitingblock", "json", ReadSourceFile(ui + "CommonWaitingBlock.json")}},
             {}},
            {"Prefab/Tarvane/UI/Test",
             {{"animated", "json", kAnimatedWindowTemplate},
              {"plain", "json", kPlainWindowTemplate},
              {"effects", "json", kEffectWindowTemplate},
              {"widgets", "json", kWidgetsTemplate},
              {"bare", "json", R"({"Name": "Bare"})"}},
             {}},
            {"Prefab/Tarvane/Scene",
             {{"tarvaneemptyscene", "json",
               ReadSourceFile("assets/Prefab/Tarvane/Scene/TarvaneEmptyScene.json")},
              {"testscene", "json", R"({"Name": "TestScene"})"},
              {"placed", "json", kPlacedTemplate},
              {"poolable", "json", R"({"Name": "Poolable", "Components": [{"Type": "TestPoolable"}]})"}},
             {}},
            {"Audio/Sound",
             {{"common_buttonclick", "wav", ReadSourceFile("assets/Audio/Sound/Common_ButtonClick.wav")},
              {"short", "wav", MakeWav(0.05f)},
              {"other", "wav", MakeWav(0.05f)}},
             {}},
            {"Audio/Music", {{"theme", "wav", MakeWav(1.0f)}, {"second", "wav", MakeWav(1.0f)}}, {}},
            {"Sprites/UI",
             {{"common", "spriteatlas", R"({"Sprites": [{"Name": "btn_ok", "Width": 64, "Height": 32}]})"}},
             {}},
        },
        {{"Sprites/UI", "Common"}});
}

// Registers the package writer before the first test of a program.
class GamePackageEnvironment : public ::testing::Environment {
public:
    // GoogleTest calls this once before the first test, provided the environment has been added.
    // The tests share the resulting package, so it should not be altered by any one of them.
    void SetUp() override { WriteGamePackage(); }
    void TearDown() override { std::filesystem::remove_all(PackagedFolders::Root()); }
};

// The analytics hub stand-in: keeps what it is given.
class RecordingBIHub : public DIDadezazev::Subsystem, public DIDadezazev::IBIHub {
public:
    // Keeps the records in the order they arrive. They are shared, not cloned, so a record changed
    // after being added shows the change here as well.
    void AddBI(std::shared_ptr<DIDadezazev::BI> bi) override { Records.push_back(std::move(bi)); }
    std::vector<std::shared_ptr<DIDadezazev::BI>> Records;
};

// The root behaviour's stand-in: drives the module tree from its per-frame call.
class GameWorldHost : public DIDadezazev::Module<platform::engine::Component> {
public:
    // Not owned. It stays null until GameWorld::Start sets it, and until then frames run the world
    // alone.
    DIDadezazev::Framework* Driven = nullptr;
    void Update(float dt) override {
        // The cast drops any fraction of a millisecond: 0.016 seconds drives 16 ms, and so does
        // 0.0167.
        if (Driven != nullptr) Driven->TickDrive(static_cast<std::int64_t>(dt * 1000.0f));
    }
};

// The game's own start scene (cameras, canvas with the eight layer roots, pool root, scene root,
// audio carrier), with the framework started in it by a test host instead of the root behaviour.
// The context is the root behaviour's own, less the configuration and storage tables, which the
// test packages do not hold.
class GameWorld {
public:
    static constexpr int kLayerOrderStep = DIDadezazev::kWindowLayerOrderStep;

    GameWorld() {
        using namespace DIDadezazev;
        host = &world.CreateGameObject("GameWorldHost").AddComponent<GameWorldHost>();
        // The scene is built without its splash and with the game left inactive, so the framework
        // does not start until the test calls Start.
        const Game& game = BuildStartScene(world, {}, {.WithSplash = false, .ActivateGame = false});
        context = game.BuildContext();
        // Cleared in this object's own context, which Start later passes to Init, so it has to
        // happen before then. A test can adjust the context in the same way between construction
        // and Start.
        context.ConfigRegistry = nullptr;
        context.StorageRegistry = nullptr;
        audio_carrier = context.AudioContext.DefaultAudioSourceTransform;
    }

    // Starts the framework and runs frames until its start-up has ended.
    void Start() {
        framework = &host->Create<DIDadezazev::Framework>();
        // Set before any frame runs: the framework gets its time only through the host's Update,
        // so without this RunUntil would wait on a framework that is never driven.
        host->Driven = framework;
        const platform::engine::Routine init =
            framework->Init(context, host, DIDadezazev::RegisterFrameworkModules);
        RunUntil(init);
    }
    void Frame(float seconds = 0.016f) { world.RunFrame(seconds); }
    void Frames(int count, float seconds = 0.016f) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // Frames until the routine has ended (fails the test after max_frames).
    void RunUntil(const platform::engine::Routine& routine, int max_frames = 300) {
        // Done is checked before each frame, so a routine that has already ended costs none. The
        // default limit of 300 frames is 4.8 seconds of game time.
        for (int i = 0; i < max_frames && !routine.Done(); ++i)
            Frame();
        // EXPECT lets the caller go on after a failure, so later errors in the same test may only
        // follow from this one.
        EXPECT_TRUE(routine.Done());
    }
    RecordingBIHub& RegisterBIHub() {
        // Registration is a routine that may take several frames, so it has to end before the hub
        // is looked up and dereferenced.
        RunUntil(framework->SubsystemContainer()->RegisterSubsystem<RecordingBIHub>());
        return *framework->SubsystemContainer()->Subsystem<RecordingBIHub>();
    }

    // This and the three accessors after it dereference the framework, which is null until Start
    // has run.
    DIDadezazev::UIManager& UI() const { return *framework->UIManager(); }
    DIDadezazev::AudioManager& Audio() const { return *framework->AudioManager(); }
    DIDadezazev::SceneManager& Scenes() const { return *framework->SceneManager(); }
    DIDadezazev::GameObjectPoolManager& Pool() const { return *framework->GameObjectPoolManager(); }
    platform::engine::Transform& LayerRoot(DIDadezazev::UILayer layer) const {
        // Reads the context and not the framework, so the layer roots can be used even before
        // Start.
        return *context.UIContext.WindowUILayerDict.at(layer);
    }

    // Declared first and so destroyed last, after the context. The raw pointers below only refer
    // to objects and do not own them.
    platform::engine::World world;
    DIDadezazev::FrameworkContext context;
    GameWorldHost* host = nullptr;
    platform::engine::Transform* audio_carrier = nullptr;
    DIDadezazev::Framework* framework = nullptr;
};

}  // namespace tarvane_test_support
