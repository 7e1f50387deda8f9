#pragma once

// The whole game as the executable runs it headless: the start scene built with the game's own
// start-up, the root behaviour starting the framework, fixed 16 ms frames.
//
//   class MyTest : public WholeGameFixture {
//   protected:
//       MyTest() : WholeGameFixture(WholeGameOptions::InFolder("my").Device("my-device")) {}
//   };
//
// Window tests drive their own worlds on a real window; they share only the data (WholeGameData)
// and the start of a command-line battle (StartPveBattleIn).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/startup/GameServices.h"
#include "app/startup/PveBattleEntry.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle_client/driver/BattleManager.h"
#include "framework/game/Game.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/ui/CommonNetBlockWindow.h"
#include "framework/ui/CommonWindow.h"
#include "framework/ui/UIManager.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/FrameHost.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Device.h"
#include "platform/engine/system/Screen.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Login.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/support/PackagedGameFolder.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/WindowTaps.h"

namespace tarvane_test_support {

// What SetUp does with the game.
enum class WholeGameStart {
    // Nothing: the test writes its files first and calls StartGame (or BuildGame) itself.
    Later,
    // The start scene is built; no frame has run.
    Built,
    // The start scene is built and frames run until the start-up has ended.
    Started,
};

struct WholeGameOptions {
    // Names the test's own data folder.
    std::string FolderTag = "game";
    // The folder holds the preferences and the persistent data (the archives copied from the
    // build's packed assets). Off, it holds only the preferences, and the program's packaged-assets
    // environment (PackagedAssetsEnvironment.h) gives the assets and one persistent folder.
    bool OwnPersistentData = true;
    // The device's unique identifier; empty keeps the device's own.
    std::string DeviceId;
    // The in-process server's clock stands still at this time (ms), so the times it answers are known.
    std::optional<std::int64_t> ServerNow;
    // Unset leaves the screen as it is.
    std::optional<std::pair<int, int>> ScreenSize;
    // Changes the game's start-up before the scene is built.
    std::function<void(DIDadezazev::GameStartup&)> AdjustStartup;
    WholeGameStart Start = WholeGameStart::Started;
    // Frames a start runs at most, waiting for the start-up to end.
    int StartFrames = 300;
    // A start runs all StartFrames even when the start-up ends sooner.
    bool RunAllStartFrames = false;

    static WholeGameOptions InFolder(std::string tag) {
        WholeGameOptions options;
        options.FolderTag = std::move(tag);
        return options;
    }
    WholeGameOptions& PreferencesOnly() {
        OwnPersistentData = false;
        return *this;
    }
    WholeGameOptions& Device(std::string id) {
        DeviceId = std::move(id);
        return *this;
    }
    WholeGameOptions& StillServerClock(std::int64_t now_ms) {
        ServerNow = now_ms;
        return *this;
    }
    WholeGameOptions& Screen(int width, int height) {
        ScreenSize = std::make_pair(width, height);
        return *this;
    }
    WholeGameOptions& Adjust(std::function<void(DIDadezazev::GameStartup&)> adjust) {
        AdjustStartup = std::move(adjust);
        return *this;
    }
    WholeGameOptions& StartIn(WholeGameStart start) {
        Start = start;
        return *this;
    }
    // SetUp starts the game and runs exactly `frames` frames, its start-up ended within them.
    WholeGameOptions& StartedAfter(int frames) {
        Start = WholeGameStart::Started;
        StartFrames = frames;
        RunAllStartFrames = true;
        return *this;
    }
};

// The data a whole-game test stands on: a data folder of its own, emptied first, the stored
// preferences gone, the device's values reset (its identifier set when the options give one), the
// server's clock stilled and the screen sized when asked. Restore undoes all but the folder, which
// is removed when this goes.
class WholeGameData {
public:
    WholeGameData() = default;
    WholeGameData(const WholeGameData&) = delete;
    WholeGameData& operator=(const WholeGameData&) = delete;
    ~WholeGameData() { Restore(); }

    // False with the reason when the build's packed assets are missing.
    bool TryOpen(const WholeGameOptions& options, std::string& why) {
        if (options.OwnPersistentData) {
            if (!_folder.TryOpen(options.FolderTag, why)) return false;
        } else {
            _folder.OpenPreferences(options.FolderTag);
        }
        platform::engine::Prefs::DeleteAll();
        platform::engine::Device::ResetOverrides();
        if (!options.DeviceId.empty()) platform::engine::Device::SetUniqueIdentifier(options.DeviceId);
        if (options.ServerNow) {
            const std::int64_t now = *options.ServerNow;
            DIDadezazev::Progression::ServerEnvironment::SetClock([now] { return now; });
            _clock_stilled = true;
        }
        if (options.ScreenSize) {
            _screen_before =
                std::make_pair(platform::engine::Screen::Width(), platform::engine::Screen::Height());
            platform::engine::Screen::SetSize(options.ScreenSize->first, options.ScreenSize->second);
        }
        return true;
    }
    // Undoes what TryOpen changed but the folder, which goes with this object (after the world that
    // may still write to it).
    void Restore() {
        if (_clock_stilled) {
            DIDadezazev::Progression::ServerEnvironment::SetClock({});
            DIDadezazev::Progression::ServerEnvironment::ResumeTimestamp();
            _clock_stilled = false;
        }
        if (_screen_before) {
            platform::engine::Screen::SetSize(_screen_before->first, _screen_before->second);
            _screen_before.reset();
        }
        platform::engine::Device::ResetOverrides();
    }
    const std::filesystem::path& Folder() const { return _folder.Folder(); }
    const std::filesystem::path& PrefsFolder() const { return _folder.PrefsFolder(); }

private:
    PackagedGameFolder _folder;
    bool _clock_stilled = false;
    std::optional<std::pair<int, int>> _screen_before;
};

// The game's start-up as the options change it.
inline DIDadezazev::GameStartup MakeTestStartup(const WholeGameOptions& options) {
    DIDadezazev::GameStartup startup = DIDadezazev::MakeGameStartup();
    if (options.AdjustStartup) options.AdjustStartup(startup);
    return startup;
}

// The command line's direct PVE battle of the level (tarvane --battle-pve LEVEL): the start scene
// and the entry that enters the battle once the game has started. The entry's Driver() answers
// once the battle runs.
inline DIDadezazev::PveBattleEntry& StartPveBattleIn(platform::engine::World& world, DIDadezazev::Game*& game,
                                                     std::int32_t level_id) {
    game = &DIDadezazev::BuildStartScene(world, DIDadezazev::MakeGameStartup());
    auto& entry = world.CreateGameObject("PveBattleEntry").AddComponent<DIDadezazev::PveBattleEntry>();
    entry.GameRoot = game;
    entry.LevelId = level_id;
    return entry;
}

// A card the battle's player can pay for bought, as the card panel would; nothing without a battle.
inline void BuyFirstAffordableCard(DIDadezazev::BattleManager* driver) {
    namespace Battle = DIDadezazev::Battle;
    const auto& player = driver ? driver->BattlePlayer() : nullptr;
    if (!player) return;
    for (const auto& current : player->CurrentCardList) {
        if (!current || !current->Card || current->IsSellOut) continue;
        if (Battle::BattleExtension::CalculateCardPrice(player, current->Card) > player->Energy) continue;
        driver->RequireBuyCard(player, current, Battle::BattleFixedLocationType_None, 0);
        return;
    }
}

// The whole game on a world of the test's own (see the top of this file). TearDown restores what
// SetUp changed; the world goes before the folder does.
class WholeGameFixture : public ::testing::Test {
protected:
    using Options = WholeGameOptions;

    explicit WholeGameFixture(WholeGameOptions options) : start_options(std::move(options)) {}

    void SetUp() override {
        std::string why;
        ASSERT_TRUE(game_data.TryOpen(start_options, why)) << why;
        folder = game_data.Folder();
        if (start_options.Start == WholeGameStart::Built) BuildGame();
        if (start_options.Start == WholeGameStart::Started) {
            ASSERT_NO_FATAL_FAILURE(StartGame());
        }
    }
    void TearDown() override { game_data.Restore(); }

    // Builds the start scene; the root behaviour starts the framework in the first frame.
    DIDadezazev::Game& BuildGame() { return BuildGame(MakeTestStartup(start_options)); }
    DIDadezazev::Game& BuildGame(DIDadezazev::GameStartup startup) {
        game = &DIDadezazev::BuildStartScene(world, std::move(startup));
        return *game;
    }
    // Builds the start scene and runs frames until the start-up has ended (see the options).
    void StartGame() { StartGame(MakeTestStartup(start_options)); }
    void StartGame(DIDadezazev::GameStartup startup) {
        BuildGame(std::move(startup));
        for (int i = 0; i < start_options.StartFrames &&
                        (start_options.RunAllStartFrames || !game->InitGameRoutine().Done());
             ++i)
            frames(1);
        ASSERT_TRUE(game->InitGameRoutine().Done());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(platform::engine::FrameHost::FixedFrameSeconds);
    }
    // False when the condition has not come within max_frames.
    bool frames_until(const std::function<bool()>& condition, int max_frames) {
        for (int i = 0; i < max_frames && !condition(); ++i)
            frames(1);
        return condition();
    }
    // Frames with a pause between them, so that the network threads can deliver; false when the
    // condition has not come within max_frames.
    bool network_frames_until(const std::function<bool()>& condition, int max_frames) {
        for (int i = 0; i < max_frames && !condition(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    DIDadezazev::Framework& framework() const { return *game->Framework(); }
    DIDadezazev::UIManager& ui() const { return *framework().UIManager(); }
    DIDadezazev::ProtocolManager& dispatcher() const { return *framework().NetManager()->ProtocolManager(); }

    // A finger on the screen, a frame after each press and release.
    PointerDriver pointer() {
        return PointerDriver(world, [this] { frames(1); });
    }
    // A tap on a widget where it is on screen; false when something else is topmost there.
    ::testing::AssertionResult tap(const platform::engine::Transform& widget) {
        return pointer().Tap(widget);
    }
    // A tap once no window is still popping open or closing, as a player waits for them.
    ::testing::AssertionResult tap_settled(const platform::engine::Component* widget) {
        return TapWindowWidget(
            ui(), world, [this] { frames(1); }, widget);
    }
    bool settle_windows() {
        return SettleWindows(ui(), [this] { frames(1); });
    }

    // Attaches the in-process host in the network's place and logs `uuid` in on it: the reply, or
    // null (with a failure) when the host did not attach or answer within max_frames.
    std::shared_ptr<DIDadezazev::Protocol::S2C_Login> log_in_on_host(const std::string& uuid,
                                                                     int max_frames = 100) {
        using DIDadezazev::Protocol::S2C_Login;
        const platform::engine::Routine attaching =
            dispatcher().ConnectFakeProtocolServer<DIDadezazev::TarvaneFakeProtocolServer>();
        if (!frames_until([&] { return attaching.Done(); }, max_frames)) {
            ADD_FAILURE() << "the in-process host did not attach";
            return nullptr;
        }
        // Shared, so that a reply after the wait has nothing dangling to write to.
        auto reply = std::make_shared<std::shared_ptr<S2C_Login>>();
        auto c2s = std::make_shared<DIDadezazev::Protocol::C2S_Login>();
        c2s->Uuid = uuid;
        dispatcher().Send<S2C_Login>(c2s, [reply](const std::shared_ptr<S2C_Login>& s2c) { *reply = s2c; });
        if (!frames_until([&] { return *reply != nullptr; }, max_frames))
            ADD_FAILURE() << "no login reply for " << uuid;
        return *reply;
    }

    // The open dialog, once no waiting block covers it.
    DIDadezazev::CommonWindow* usable_dialog() const {
        using DIDadezazev::WindowUI;
        auto* dialog = ui().FindWindow<DIDadezazev::CommonWindow>("Common/CommonWindow");
        const bool blocked =
            ui().FindWindow<DIDadezazev::CommonNetBlockWindow>("Common/CommonWaitingBlock") != nullptr;
        return dialog && dialog->State() == WindowUI::WindowState::Opened && !blocked ? dialog : nullptr;
    }
    // The text at the path below a window; "(none)" when it has none.
    static std::string text_of(const DIDadezazev::WindowUI& window, const std::string& path) {
        const platform::engine::Transform* node = window.transform().Find(path);
        const auto* text = node ? node->gameObject().GetComponent<platform::engine::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }

    WholeGameOptions start_options;
    WholeGameData game_data;
    std::filesystem::path folder;
    platform::engine::World world;
    DIDadezazev::Game* game = nullptr;
};

}  // namespace tarvane_test_support
