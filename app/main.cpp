/*
 * Parses the command line, points the engine at its data and asset folders, builds the start scene
 * and drives frames until the run ends. Control goes from main through parse to run, and Options
 * carries the choices unchanged the whole way. The order in run matters: folders first, then the
 * window, then the world, since building the scene starts the game. Extra behaviours are added to
 * the world after the root one and work by polling it each frame.
 */
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "app/startup/GameServices.h"
#include "app/startup/PveBattleEntry.h"
#include "app/startup/StartupReport.h"
#include "framework/core/Logger.h"
#include "framework/game/StartScene.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/FrameHost.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/AdMediationService.h"

namespace tarvane_app {

struct Options {
    bool headless = false;
    std::uint64_t frames = 0;  // 0: until interrupted
    std::string data_dir;
    std::string assets_dir;
    std::int32_t battle_pve_level = 0;  // 0: the normal start
    bool battle_robot = false;
};

constexpr const char* kUsage =
    "usage: tarvane [--headless] [--frames N] [--data-dir DIR] [--assets-dir DIR] [--battle-pve LEVEL "
    "[--robot]]\n"
    "  --headless        no window; with --frames, fixed 16 ms frames without sleeping\n"
    "  --frames N        run N frames, then quit\n"
    "  --data-dir DIR    folder of the preferences store and the downloaded files\n"
    "  --assets-dir DIR  folder of the packaged assets (default: <build>/packaged)\n"
    "  --battle-pve LEVEL  after start-up, play the PVE battle of that level\n"
    "  --robot           with --battle-pve: a robot plays the local side too\n";

// Walks the arguments once and stops at the first bad one, leaving options partly filled, so the
// caller must not use them after false. An option whose value is missing fails its own test,
// matches no later branch and ends in the final else, just as an unknown word does.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the shared index i, so the loop does not read the value again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && value(text)) {
            char* end = nullptr;
            options.frames = std::strtoull(text.c_str(), &end, 10);
            // The whole text must be a number: "12x" stops at x and is refused, and an empty text
            // converts nothing.
            if (end == text.c_str() || *end != '\0') return false;
        } else if (arg == "--data-dir" && value(options.data_dir)) {
        } else if (arg == "--assets-dir" && value(options.assets_dir)) {
        } else if (arg == "--robot") {
            options.battle_robot = true;
        } else if (arg == "--battle-pve" && value(text)) {
            char* end = nullptr;
            const long level = std::strtol(text.c_str(), &end, 10);
            // The bounds keep the cast below lossless and keep 0 free to mean the normal start:
            // "12" gives level 12, while "0" and "1000001" are refused.
            if (end == text.c_str() || *end != '\0' || level <= 0 || level > 1000000) return false;
            options.battle_pve_level = static_cast<std::int32_t>(level);
        } else {
            return false;
        }
    }
    return true;
}

// A variable that is set but empty counts as no display.
bool has_display() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void request_quit(int) {
    platform::engine::Application::RequestQuit();
}

void configure_folders(const Options& options) {
    using platform::engine::Application;
    using platform::engine::Prefs;
    const std::filesystem::path data_dir =
        options.data_dir.empty() ? Prefs::DefaultFolder() : std::filesystem::path(options.data_dir);
    // The preferences store and the persistent data path share one folder, so both must be set
    // from the same value.
    Prefs::SetFolder(data_dir);
    Application::SetPersistentDataPath(data_dir.string());
    // The packaged assets: --assets-dir, else $TARVANE_ASSETS_DIR, else the build's "packaged" folder
    // beside the executable's folder.
    const std::filesystem::path packaged = platform::engine::PackagedAssets::Locate(options.assets_dir);
    // Missing assets are logged but do not stop the run.
    if (packaged.empty())
        DIDadezazev::Logger::Error("tarvane: no packaged assets found; give --assets-dir <build>/packaged");
    else
        platform::engine::PackagedAssets::Use(packaged);
}

// Logs the registrations once the start-up has ended.
class StartupWatcher : public platform::engine::Behaviour {
public:
    const DIDadezazev::Game* game = nullptr;
    void Update(float) override {
        // Polls each frame, because the start-up routine spans several frames and its
        // registrations are complete only at its end.
        if (game == nullptr || !game->InitGameRoutine().Done()) return;
        for (const std::string& line : DIDadezazev::DescribeRegistrations(*game))
            DIDadezazev::Logger::Log(line);
        // Switches itself off so that the report is logged once.
        SetEnabled(false);
    }
};

int run(const Options& options) {
    configure_folders(options);
    // No advert network exists on the desktop: the stand-in always has an advert to show.
    platform::services::AdMediationService::Instance().SetDesktopFill(true);
    std::signal(SIGINT, request_quit);
    std::signal(SIGTERM, request_quit);

    // The window opens before the scene is built, so the scene sees the window's screen size.
    platform::sdl::SdlWindow window;
    bool windowed = false;
    if (!options.headless && has_display()) {
        std::string error;
        windowed = window.TryOpen("Tarvane", error);
        if (!windowed) DIDadezazev::Logger::Warning("tarvane: no window (" + error + "); running headless");
    }

    platform::engine::World world;
    DIDadezazev::Game& game = DIDadezazev::BuildStartScene(world, DIDadezazev::MakeGameStartup());
    world.CreateGameObject("StartupWatcher").AddComponent<StartupWatcher>().game = &game;
    // The entry only waits here; it starts the battle itself once start-up is done.
    if (options.battle_pve_level > 0) {
        auto& entry = world.CreateGameObject("PveBattleEntry").AddComponent<DIDadezazev::PveBattleEntry>();
        entry.GameRoot = &game;
        entry.LevelId = options.battle_pve_level;
        entry.WithRobot = options.battle_robot;
    }

    platform::engine::FrameHost host(world);
    // A window that failed to open falls through to the real-time loop even with a frame count.
    // With --headless --frames 100 the fixed loop plays 100 frames of 16 ms, or 1.6 seconds of
    // game time, without sleeping.
    if (windowed) {
        window.Run(world, options.frames);
    } else if (options.headless && options.frames > 0) {
        host.RunFixed(options.frames);
    } else {
        host.RunRealtime(options.frames);
    }
    return 0;
}

}  // namespace tarvane_app

int main(int argc, char** argv) {
    tarvane_app::Options options;
    if (!tarvane_app::parse(argc, argv, options)) {
        std::cerr << tarvane_app::kUsage;
        return 2;
    }
    return tarvane_app::run(options);
}
