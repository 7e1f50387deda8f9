#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"
#include "framework/root/FrameworkContext.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev {
class NetManager;
class ProtocolManager;
class TarvaneFakeProtocolServer;
class FakeServerDataBaseStorage;
}  // namespace DIDadezazev

namespace DIDadezazev::Fuzz {

// Stands in for the root behaviour: the owner of the framework.
class FuzzGameHost : public Module<platform::engine::Component> {};

// A framework started headless with the network module, the shipped tables and message ids from
// the build's packaged assets, and a private preferences folder; optionally the in-process host of
// single mode under the dispatcher. The server clock is scripted and advances with the frames, and
// the host's seeds are fixed, so that a run repeats.
class FuzzGame {
public:
    explicit FuzzGame(std::string name);
    // A game that is never destroyed: the engine's process-wide tables may be gone before the
    // statics of a target would end it. Only its preferences folder is removed at exit.
    static FuzzGame& ForProcess(std::string name);
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    // Starts the framework over the preferences folder as it is; false (with a reason on stderr)
    // when it does not start.
    bool Start();
    bool Started() const { return _framework != nullptr; }
    void Stop();
    // Stops the game and puts these bytes in place of its preferences file, for the next start.
    void ReplacePrefsFile(const std::string& bytes);

    void Frame(std::int64_t ms = 16);
    bool FramesUntil(const std::function<bool()>& condition, int max_frames, std::int64_t ms = 16);
    bool RunUntil(const platform::engine::Routine& routine, int max_frames = 200);

    DIDadezazev::Framework& Game() { return *_framework; }
    FuzzGameHost& Host() { return *_host; }
    platform::engine::World& World() { return *_world; }
    NetManager& Net();
    ProtocolManager& Dispatcher();
    const std::filesystem::path& PrefsFolder() const { return _prefs_folder; }

    // A fresh in-process host (the previous one, if any, is detached first): new rooms, pools and
    // sessions; the player table is the storage record and stays. Reseeds the host.
    TarvaneFakeProtocolServer* AttachHost();
    void DetachHost();
    TarvaneFakeProtocolServer* InProcessHost();
    FakeServerDataBaseStorage& PlayerTable();

    std::int64_t ClockMs = 1'800'000'000'000;

private:
    std::string _name;
    std::filesystem::path _prefs_folder;
    std::unique_ptr<platform::engine::World> _world;
    FrameworkContext _context;
    FuzzGameHost* _host = nullptr;
    DIDadezazev::Framework* _framework = nullptr;
    platform::engine::Routine _init;
};

}  // namespace DIDadezazev::Fuzz
