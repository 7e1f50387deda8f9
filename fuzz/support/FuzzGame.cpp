/*
 * Runs a whole game framework inside the fuzz process, one scripted frame at a time. Start builds
 * a world, puts the framework on an object in it and drives frames until the init routine is done.
 * Net, Dispatcher and PlayerTable go through the framework pointer that Stop clears, so they may
 * be used only between the two. Frame moves the clock, the framework and the world together, so a
 * wait is counted in frames. The clock and seed sources are process-wide hooks, which Stop takes
 * back.
 */
#include "fuzz/support/FuzzGame.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "framework/config/records/ConfigRegistry.h"
#include "framework/game/FrameworkModules.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/storage/StorageRegistry.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Device.h"
#include "progression/ServerEnvironment.h"
#include "server/host/TarvaneFakeProtocolServer.h"

namespace DIDadezazev::Fuzz {

FuzzGame::FuzzGame(std::string name) : _name(std::move(name)) {
    // The process id and the name keep runs side by side apart. A folder left by an earlier
    // process with the same id is cleared, so the game begins without old preferences.
    _prefs_folder =
        std::filesystem::temp_directory_path() / ("tarvane-fuzz-" + std::to_string(::getpid()) + "-" + _name);
    std::error_code error;
    std::filesystem::remove_all(_prefs_folder, error);
}

namespace {
// Removes the folders of the games that live to the end of the process.
class FolderSweeper {
public:
    ~FolderSweeper() {
        std::error_code error;
        for (const auto& folder : _folders)
            std::filesystem::remove_all(folder, error);
    }
    void Add(std::filesystem::path folder) { _folders.push_back(std::move(folder)); }

private:
    std::vector<std::filesystem::path> _folders;
};
}  // namespace

// Each call makes another game, so a target calls this once and keeps the reference: a second call
// with the same name would empty the folder the first game uses.
FuzzGame& FuzzGame::ForProcess(std::string name) {
    static FolderSweeper sweeper;
    auto* game = new FuzzGame(std::move(name));
    sweeper.Add(game->PrefsFolder());
    return *game;
}

FuzzGame::~FuzzGame() {
    Stop();
    std::error_code error;
    std::filesystem::remove_all(_prefs_folder, error);
}

bool FuzzGame::Start() {
    if (_framework != nullptr) return true;
    const auto packaged = platform::engine::PackagedAssets::Locate();
    if (packaged.empty()) {
        std::fprintf(stderr, "fuzz: the build's packaged assets are missing\n");
        return false;
    }
    platform::engine::PackagedAssets::Use(packaged);
    platform::engine::Prefs::SetFolder(_prefs_folder);
    platform::engine::Device::ResetOverrides();
    // The callback holds this game's address, so it must not outlive the game; Stop replaces it.
    Progression::ServerEnvironment::SetClock([this] { return ClockMs; });
    _context = FrameworkContext();
    _context.ProjectName = "Tarvane";
    _context.StorageRegistry = std::make_shared<StorageRegistry>();
    _context.ConfigRegistry = ConfigRegistry::CreateFull();
    _context.NetModule = ModuleFactory::Of<NetManager>();
    _context.ProtocolMapConfigPath = "Config/Common/ProtocolMap";
    _context.ProtocolWaitTime = 1.0f;
    _world = std::make_unique<platform::engine::World>();
    _host = &_world->CreateGameObject("Game").AddComponent<FuzzGameHost>();
    _framework = &_host->Create<DIDadezazev::Framework>();
    _init = _framework->Init(_context, _host, DIDadezazev::RegisterFrameworkModules);
    if (!RunUntil(_init)) {
        std::fprintf(stderr, "fuzz: the framework does not start\n");
        return false;
    }
    return true;
}

void FuzzGame::Stop() {
    if (_world == nullptr) return;
    // The world owns the framework's object: its end ends every module.
    _world.reset();
    _framework = nullptr;
    _host = nullptr;
    // Taken back only after the world has gone, so that a module reading the time while it ends
    // still gets the scripted clock.
    Progression::ServerEnvironment::SetClock({});
    Progression::ServerEnvironment::SetSeedSource({});
}

void FuzzGame::ReplacePrefsFile(const std::string& bytes) {
    Stop();
    // The open store writes its changes when another folder is chosen: park it elsewhere first,
    // so that it cannot write over the new file.
    platform::engine::Prefs::SetFolder(_prefs_folder / "parked");
    std::filesystem::create_directories(_prefs_folder);
    // The temporary stream closes at the end of the statement, so the file is closed before the
    // next Start can open it.
    std::ofstream(_prefs_folder / platform::engine::Prefs::FileName, std::ios::binary | std::ios::trunc)
        << bytes;
}

void FuzzGame::Frame(std::int64_t ms) {
    // The clock moves first, so code run in this frame reads the new time. The default 16 ms
    // reaches the world as 0.016 seconds.
    ClockMs += ms;
    if (_framework != nullptr) _framework->TickDrive(ms);
    if (_world != nullptr) _world->RunFrame(static_cast<float>(ms) / 1000.0f);
}

bool FuzzGame::FramesUntil(const std::function<bool()>& condition, int max_frames, std::int64_t ms) {
    // The condition is tested before each frame and once more after the last: one that already
    // holds costs no frame, and max_frames 0 just tests it.
    for (int i = 0; i < max_frames && !condition(); ++i)
        Frame(ms);
    return condition();
}

bool FuzzGame::RunUntil(const platform::engine::Routine& routine, int max_frames) {
    return FramesUntil([&] { return routine.Done(); }, max_frames);
}

NetManager& FuzzGame::Net() {
    return *NetManager::Of(_framework);
}

ProtocolManager& FuzzGame::Dispatcher() {
    return *Net().ProtocolManager();
}

TarvaneFakeProtocolServer* FuzzGame::AttachHost() {
    DetachHost();
    std::int32_t seed = 1000;
    // The lambda owns its counter, so every attach starts again at 1001, 1002 and so on. It is set
    // before connecting, so that a seed drawn while attaching is already a fixed one.
    Progression::ServerEnvironment::SetSeedSource([seed]() mutable { return ++seed; });
    const platform::engine::Routine attaching =
        Dispatcher().ConnectFakeProtocolServer<TarvaneFakeProtocolServer>();
    if (!RunUntil(attaching)) return nullptr;
    return InProcessHost();
}

void FuzzGame::DetachHost() {
    if (_framework == nullptr || InProcessHost() == nullptr) return;
    const platform::engine::Routine detaching =
        Dispatcher().DisconnectFakeProtocolServer<TarvaneFakeProtocolServer>();
    RunUntil(detaching);
}

TarvaneFakeProtocolServer* FuzzGame::InProcessHost() {
    return Dispatcher().GetFakeProtocolServer<TarvaneFakeProtocolServer>();
}

FakeServerDataBaseStorage& FuzzGame::PlayerTable() {
    return *_framework->StorageManager()->Storage<FakeServerDataBaseStorage>();
}

}  // namespace DIDadezazev::Fuzz
