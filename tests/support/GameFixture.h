#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/ModuleFactory.h"
#include "framework/game/FrameworkModules.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"
#include "schemas/Login.msg.h"
#include "tests/support/DrivingHost.h"
#include "tests/support/PackagedGameFolder.h"

namespace tarvane_test_support {

// How a test's game is started.
struct GameStartOptions {
    // Names the test's own data folder (preferences, persistent data).
    std::string FolderTag = "game";
    int ScreenWidth = 540;
    int ScreenHeight = 960;
    // The network module, so that a lobby server stand-in or the in-process host can be attached.
    bool WithNet = false;
    // Seconds a request waits for its reply; unset keeps the framework's own.
    std::optional<float> ProtocolWaitTime;
    // The root behaviour stays off in these tests; this does its camera fit for the screen's aspect.
    bool FitMainCamera = false;

    static GameStartOptions InFolder(std::string tag) {
        GameStartOptions options;
        options.FolderTag = std::move(tag);
        return options;
    }
    GameStartOptions& Net(std::optional<float> wait_seconds = std::nullopt) {
        WithNet = true;
        ProtocolWaitTime = wait_seconds;
        return *this;
    }
    GameStartOptions& Screen(int width, int height) {
        ScreenWidth = width;
        ScreenHeight = height;
        return *this;
    }
    GameStartOptions& FitCamera() {
        FitMainCamera = true;
        return *this;
    }
};

// A framework started on the game's start scene, as the root behaviour would start it.
template <class THost>
struct StartedFramework {
    const DIDadezazev::Game* Game = nullptr;
    DIDadezazev::FrameworkContext Context;
    THost* Host = nullptr;
    DIDadezazev::Framework* Framework = nullptr;
    // Its start-up ended within the frames given.
    bool Started = false;
};

// The root behaviour stays off in these tests; this is its camera fit for the screen's aspect.
inline void FitMainCamera(const DIDadezazev::Game& game) {
    if (game.MainCamera == nullptr) return;
    const float aspect = static_cast<float>(platform::engine::Screen::Height()) /
                         static_cast<float>(platform::engine::Screen::Width());
    const float t = std::clamp(
        (aspect - game.DesignMinFactor) / (game.DesignMaxFactor - game.DesignMinFactor), 0.0f, 1.0f);
    game.MainCamera->SetOrthographicSize(game.CameraMinSize + (game.CameraMaxSize - game.CameraMinSize) * t);
}

// Builds the start scene in `world` and starts a framework on a host object of its own (which drives
// the framework from its per-frame call), running `frame` until the start-up has ended or
// max_frames have run. The screen is left as it is: a test on a real window has sized it.
template <class THost = DrivingHost>
StartedFramework<THost> StartFrameworkIn(platform::engine::World& world, const GameStartOptions& options,
                                         const std::function<void()>& frame, int max_frames = 600) {
    using namespace DIDadezazev;
    StartedFramework<THost> started;
    started.Host = &world.CreateGameObject("Host").AddComponent<THost>();
    started.Game = &BuildStartScene(world, {}, {.WithSplash = false, .ActivateGame = false});
    started.Context = started.Game->BuildContext();
    if (options.WithNet) started.Context.NetModule = ModuleFactory::Of<NetManager>();
    if (options.ProtocolWaitTime) started.Context.ProtocolWaitTime = *options.ProtocolWaitTime;
    if (options.FitMainCamera) FitMainCamera(*started.Game);
    started.Framework = &started.Host->template Create<Framework>();
    started.Host->Driven = started.Framework;
    const platform::engine::Routine init =
        started.Framework->Init(started.Context, started.Host, DIDadezazev::RegisterFrameworkModules);
    for (int i = 0; i < max_frames && !init.Done(); ++i)
        frame();
    started.Started = init.Done();
    return started;
}

// The game's start scene and framework on the build's packed assets, started by a test host in the
// root behaviour's place. SetUp opens the test's data folder and sizes the screen; StartGame builds
// the scene and runs frames until the framework's start-up has ended. Frames are 16 ms.
class GameFixture : public ::testing::Test {
protected:
    using Options = GameStartOptions;

    explicit GameFixture(GameStartOptions options) : start_options(std::move(options)) {}

    void SetUp() override {
        std::string folder_error;
        ASSERT_TRUE(game_folder.TryOpen(start_options.FolderTag, folder_error)) << folder_error;
        folder = game_folder.Folder();
        platform::engine::Screen::SetSize(start_options.ScreenWidth, start_options.ScreenHeight);
    }

    void StartGame() {
        const auto started = StartFrameworkIn(world, start_options, [this] { Frame(); });
        host = started.Host;
        framework = started.Framework;
        ASSERT_TRUE(started.Started);
    }

    // Registers a service on the started framework and hands it back.
    template <class S>
    S* RegisterService() {
        RunUntil(framework->SubsystemContainer()->RegisterSubsystem<S>());
        return framework->SubsystemContainer()->Subsystem<S>();
    }
    // Attaches a lobby server stand-in (or the in-process host) in the network's place.
    template <class TServer>
    TServer* ConnectServer() {
        RunUntil(game_dispatcher().ConnectFakeProtocolServer<TServer>());
        return game_dispatcher().GetFakeProtocolServer<TServer>();
    }
    // Logs `uuid` in on the in-process host and makes the reply's record the client's shared one.
    // `wait` runs frames until its condition holds (a fixture may advance its clock meanwhile).
    ::testing::AssertionResult LogInOnHost(const std::string& uuid,
                                           const std::function<bool(const std::function<bool()>&)>& wait) {
        using namespace DIDadezazev;
        auto reply = std::make_shared<std::shared_ptr<Protocol::S2C_Login>>();
        game_dispatcher().RegisterProtocolListener<Protocol::S2C_Login>(
            std::function<void(const std::shared_ptr<Protocol::S2C_Login>&)>(
                [reply](const std::shared_ptr<Protocol::S2C_Login>& m) { *reply = m; }));
        auto login = std::make_shared<Protocol::C2S_Login>();
        login->Uuid = uuid;
        game_dispatcher().Send(login);
        if (!wait([&] { return *reply != nullptr; }))
            return ::testing::AssertionFailure() << "no login reply for " << uuid;
        game_dispatcher().TokenPropertyName = "Token";
        game_dispatcher().InsertToken = (*reply)->Token;
        framework->ShareDataManager()->Data<CommonShareData>()->SetPlayerData((*reply)->PlayerData->Clone());
        return ::testing::AssertionSuccess();
    }

    void Frame(float seconds = 0.016f) { world.RunFrame(seconds); }
    void Frames(int count, float seconds = 0.016f) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    void RunUntil(const platform::engine::Routine& routine, int max_frames = 600) {
        for (int i = 0; i < max_frames && !routine.Done(); ++i)
            Frame();
        ASSERT_TRUE(routine.Done());
    }
    bool FramesUntil(const std::function<bool()>& condition, int max_frames = 300) {
        for (int i = 0; i < max_frames && !condition(); ++i)
            Frame();
        return condition();
    }

    GameStartOptions start_options;
    PackagedGameFolder game_folder;
    std::filesystem::path folder;
    platform::engine::World world;
    DrivingHost* host = nullptr;
    DIDadezazev::Framework* framework = nullptr;

private:
    DIDadezazev::ProtocolManager& game_dispatcher() const {
        return *framework->NetManager()->ProtocolManager();
    }
};

}  // namespace tarvane_test_support
