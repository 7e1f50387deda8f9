/*
 * Starts the whole game in a test world and checks what start-up leaves behind: the registered
 * modules, the framework context, the fitted camera, the frame clock, the guest id, and how reset
 * and quit end the connections. The fixture holds the start back, so a test first sets the screen,
 * environment or start-up record it needs and then calls StartGame, or BuildGame to look at the
 * game before a frame has run. A few tests build a world of their own instead. Analytics are
 * followed both in the sender's queue and over HTTP to a local server.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/GameServices.h"
#include "app/startup/StartupReport.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/game/FrameMilliseconds.h"
#include "framework/game/Game.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/BISendManager.h"
#include "services/analytics/FTEData.h"
#include "services/kit/OstrelProtocolManager.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/http/KitTestServer.h"

namespace DIDadezazev {
namespace {

using platform::engine::Prefs;
using platform::engine::Screen;
using platform::engine::World;
using tarvane_test_support::LogCapture;

// Accepts the 8-4-4-4-12 form with lowercase hex digits; an uppercase letter, braces or a missing
// dash make it false.
bool is_guid_text(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // The cast matters because isdigit is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The start is left to the tests, since several must prepare something before the game exists. The
// fixed device id is the value the first-run test looks for and the reset test must no longer
// find.
class StartUpTest : public tarvane_test_support::WholeGameFixture {
protected:
    StartUpTest()
        : WholeGameFixture(Options::InFolder("app")
                               .PreferencesOnly()
                               .Device("device-unique-id")
                               .Screen(1080, 1920)
                               .StartIn(tarvane_test_support::WholeGameStart::Later)) {}

    // Both helpers ask the framework anew on each call, so they need a built game, and a test can
    // call them again after a reset instead of keeping an old pointer.
    std::shared_ptr<CommonStorage> common() const {
        return framework().StorageManager()->Storage<CommonStorage>();
    }
    NetManager& net() const { return *NetManager::Of(&framework()); }
};

TEST_F(StartUpTest, RegistersEveryModuleAndServiceInOrder) {
    // The capture must exist before StartGame, or the lines logged during start-up would be missed
    // and the zero counts below would prove nothing.
    LogCapture capture;
    StartGame();
    // Neighbouring literals without a comma join into one string, so the expected vector has three
    // entries: modules, subsystems, game modules. The order within each is compared too, so moving
    // a registration fails here.
    EXPECT_EQ(
        DescribeRegistrations(*game),
        (std::vector<std::string>{
            "start-up: framework modules: NativeManager, DownloadManager, VersionManager, ResourcesManager, "
            "AudioManager, GameObjectPoolManager, EventManager, SceneManager, UIManager, ConfigManager, "
            "StorageManager, NetManager, ShareDataManager, SubsystemContainer",
            "start-up: subsystems: OstrelProtocolManager, BISendManager, BIManager, AdsManager, "
            "GuideManager, "
            "CommonManager, BattleLobbyServices, LobbySceneFlow, LoginManager, AppleLoginManager, "
            "LobbyManager, DevtoolsManager",
            "start-up: game modules: ProtocolReceiver"}));
    EXPECT_TRUE(capture.Contains("[I]> framework on_init_finished"));
    EXPECT_EQ(capture.CountOf(platform::engine::LogChannel::Error), 0u);
    EXPECT_EQ(capture.CountOf(platform::engine::LogChannel::Warning), 0u);
}

TEST_F(StartUpTest, CreationSetsTheContextBeforeTheFirstFrame) {
    // BuildGame rather than StartGame, so the values are seen as creation left them.
    BuildGame();
    ASSERT_NE(game->Framework(), nullptr);
    EXPECT_EQ(&game->Framework()->gameObject(), &game->gameObject());
    const FrameworkContext& context = framework().Context();
    EXPECT_EQ(context.ProjectName, "Tarvane");
    EXPECT_EQ(context.TickScale, 1);
    EXPECT_EQ(context.ProtocolWaitTime, 10.0f);
    EXPECT_EQ(context.ProtocolMapConfigPath, "Config/Common/ProtocolMap");
    EXPECT_EQ(context.DefaultScenePath, "Prefab/Tarvane/Scene/TarvaneEmptyScene");
    EXPECT_EQ(context.DefaultLoadingScenePath, "Prefab/Tarvane/Scene/TarvaneEmptyScene");
    EXPECT_EQ(context.MainCamera, game->MainCamera);
    EXPECT_EQ(context.AudioContext.MusicResourceRootPath, "Audio/Music");
    EXPECT_EQ(context.AudioContext.DefaultAudioSourceTransform, game->DefaultAudioSourceTransform);
    ASSERT_EQ(context.UIContext.WindowUILayerDict.size(), 8u);
    EXPECT_EQ(context.UIContext.WindowUILayerDict.at(UILayer::Block), game->BlockUIRoot);
    EXPECT_EQ(context.UIContext.AudioContext.ToggleSelected, "Common_ButtonClick");
    // back() on an empty list is undefined, so the test stops here if nothing was registered.
    ASSERT_FALSE(context.ConfigRegistry->RegisteredConfigList().empty());
    EXPECT_EQ(context.ConfigRegistry->RegisteredConfigList().back().Path, "Config/Common/BattleMap");
    EXPECT_FALSE(platform::engine::Input::MultiTouchEnabled());
}

// The sizes lie on a straight line over height divided by width, from 5.4 at 4/3 to 7.2 at 2.2,
// and are held at the ends. For 1080x1920 the ratio is 1.778, which is 0.513 of the way, so 5.4 +
// 0.513 * 1.8 = 6.323. 1080x2640 gives 2.444 and stays at 7.2; a zero height gives 0 and stays at
// 5.4.
TEST_F(StartUpTest, MainCameraIsFittedToTheScreenAspect) {
    const struct {
        int width;
        int height;
        float size;
    } cases[] = {
        {1920, 1080, 5.4f},                        // landscape, far wider than 4:3
        {1536, 2048, 5.4f},                        // 3:4 portrait, at the narrow design end
        {1080, 1920, 6.323f}, {1080, 2376, 7.2f},  // 2.2
        {1080, 2640, 7.2f},   {1000, 0, 5.4f},
    };
    for (const auto& c : cases) {
        // The screen is set before the scene is built, and each size gets a fresh world, so no
        // case starts from a camera that an earlier one has fitted.
        Screen::SetSize(c.width, c.height);
        World local_world;
        Game& local = BuildStartScene(local_world, MakeGameStartup());
        EXPECT_NEAR(local.MainCamera->OrthographicSize(), c.size, 1e-3f) << c.width << "x" << c.height;
    }
}

// With no width there is no height-to-width ratio to fit to, so the camera must be left alone
// rather than given an infinite or NaN size.
TEST_F(StartUpTest, ZeroWidthScreenKeepsTheCameraSize) {
    Screen::SetSize(0, 1920);
    BuildGame();
    EXPECT_EQ(game->MainCamera->OrthographicSize(), 5.0f);  // the camera's own default, untouched
}

// Cut, not rounded: 0.03399 s is 33.99 ms and gives 33. Each case uses a new clock, because a
// fraction carried over from the case before could add a millisecond.
TEST_F(StartUpTest, AFrameTimeIsTruncatedToWholeMilliseconds) {
    const struct {
        float seconds;
        std::int64_t ms;
    } cases[] = {{0.0009f, 0}, {0.03399f, 33}, {0.0167f, 16}, {0.016f, 16}, {0.0f, 0}, {2.5f, 2500}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameMilliseconds().Next(c.seconds), c.ms) << c.seconds;
    // One clock takes both bad values in turn. They must give 0 and also leave the carry at 0,
    // since a NaN kept there would spoil every later frame.
    FrameMilliseconds clock;
    EXPECT_EQ(clock.Next(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(clock.Next(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(clock.Carry(), 0.0);
}

// The fractions left over by the truncation are carried, so the milliseconds the module tree
// gets add up to the frames' time (cut away, 60 frames of 16.67 ms would make 960 ms a second).
TEST_F(StartUpTest, TheMillisecondsOfManyFramesAddUpToTheirTime) {
    const struct {
        float seconds;
        int frames;
    } cases[] = {{1.0f / 60.0f, 600}, {1.0f / 30.0f, 300}, {0.0009f, 1000}, {0.0167f, 599}, {0.25f, 8}};
    for (const auto& c : cases) {
        FrameMilliseconds clock;
        std::int64_t sum = 0;
        for (int i = 0; i < c.frames; ++i) {
            const std::int64_t ms = clock.Next(c.seconds);
            EXPECT_GE(ms, 0);
            sum += ms;
        }
        // The sum may lag the real time by less than one millisecond and may not run ahead of it,
        // apart from 1e-3 for floating-point error. For 599 frames of 16.7 ms the time is about
        // 10003.3, so 10003 passes, while dropping the fractions would give 599 * 16 = 9584.
        const double wall = static_cast<double>(c.seconds) * 1000.0 * c.frames;
        EXPECT_LE(static_cast<double>(sum), wall + 1e-3) << c.seconds;
        EXPECT_GT(static_cast<double>(sum), wall - 1.0) << c.seconds;
    }
}

// The frame rate the framework measures over the milliseconds it was given: 60, not 62.5.
TEST_F(StartUpTest, TheFrameworkClockKeepsPaceWithTheFrames) {
    StartGame();
    for (int i = 0; i < 300; ++i)  // the second measuring window holds 60 fps frames only
        world.RunFrame(1.0f / 60.0f);
    // Frames cut to 16 ms would measure as 1000 / 16 = 62.5, far outside the tolerance of 0.1.
    EXPECT_NEAR(framework().FPS(), 60.0f, 0.1f);
}

// One id has to reach three places: the common storage, the saved preference and the analytics
// context. If they differed, the same guest would be known under two names.
TEST_F(StartUpTest, FirstRunTakesTheDeviceIdAsGuestIdAndHandsItToAnalytics) {
    StartGame();
    EXPECT_EQ(common()->UUID(), "device-unique-id");
    EXPECT_EQ(Prefs::GetString("Tarvane_DeviceID"), "device-unique-id");
    EXPECT_EQ(framework().SubsystemContainer()->Subsystem<BIManager>()->Context().TelemetryUserID,
              "device-unique-id");
    EXPECT_FALSE(game->Splash->gameObject().IsActiveSelf());
    EXPECT_TRUE(framework().AudioManager()->IsMusicOpen());
}

TEST_F(StartUpTest, StartUpExemptsTheFrameSyncAndHeartbeatMessages) {
    StartGame();
    // Compared as a whole set, so an extra exempted message fails as well as a missing one.
    EXPECT_EQ(
        net().ProtocolManager()->LogExceptProtocolType,
        (std::set<std::string>{"C2S_SyncFrameCmd", "S2C_SyncFrameCmd", "C2S_Heartbeat", "S2C_Heartbeat"}));
}

TEST_F(StartUpTest, ResetMakesANewGuestFromAFreshGuid) {
    StartGame();
    // Music is switched off and the preferences are filled first, so that the checks after Reset
    // can tell a real clearing from values that were at their defaults anyway.
    common()->SetMusicOpen(false);
    Prefs::SetString("Storage", "{}");
    Prefs::SetString("BI", "[]");
    game->Reset();
    const std::string device_id = Prefs::GetString("Tarvane_DeviceID");
    EXPECT_TRUE(is_guid_text(device_id)) << device_id;
    // Checked before another frame runs, so Reset itself must have removed the key. The new UUID
    // is read from the storage after five more frames.
    EXPECT_FALSE(Prefs::HasKey("BI"));
    EXPECT_EQ(net().LastCloseCode(), 1000);
    EXPECT_EQ(net().LastCloseReason(), "OnGameReset");
    EXPECT_TRUE(common()->MusicOpen());
    frames(5);
    EXPECT_EQ(common()->UUID(), device_id);
    EXPECT_NE(device_id, "device-unique-id");
    EXPECT_TRUE(framework().AudioManager()->IsMusicOpen());
    EXPECT_TRUE(framework().AudioManager()->IsSoundOpen());
}

TEST_F(StartUpTest, QuitClosesTheConnectionsWithOnGameQuit) {
    StartGame();
    world.Quit();
    EXPECT_EQ(net().LastCloseCode(), 1000);
    EXPECT_EQ(net().LastCloseReason(), "OnGameQuit");
}

// Both the module and its init step are taken out of the start-up record. The net() helper
// dereferences its result and cannot be used here, so the test asks the framework directly. Quit
// and Reset must both cope with the missing module.
TEST_F(StartUpTest, QuitWithoutANetworkModuleDoesNothing) {
    GameStartup startup = MakeGameStartup();
    startup.NetModule = {};
    startup.InitNet = nullptr;
    LogCapture capture;
    StartGame(std::move(startup));
    EXPECT_EQ(framework().NetManager(), nullptr);
    world.Quit();
    game->Reset();
    EXPECT_EQ(capture.CountOf(platform::engine::LogChannel::Error), 0u);
}

TEST_F(StartUpTest, QuitBeforeTheFrameworkExistsDoesNothing) {
    World local_world;
    platform::engine::GameObject& object = local_world.CreateGameObject("Game");
    // Made inactive before the component is added, so that Game is never created; in the other
    // order it could start up at once.
    object.SetActive(false);
    object.AddComponent<Game>();
    local_world.Quit();  // never created: no framework, nothing to close
    SUCCEED();
}

// With a kit host named for the run, the game's analytics reach that server.
TEST_F(StartUpTest, AnalyticsReachAConfiguredKitServer) {
    std::ifstream table(tarvane_test_support::SourceDir() + "/assets/Config/Server/TarvaneLobbyServer.json");
    // The test server gets the secret the config table holds, so the two sides agree without a
    // copy in the test. A missing entry makes get throw, which fails the test here.
    const std::string secret = nlohmann::json::parse(table)["201"]["BISecret"].get<std::string>();
    tarvane_test_support::KitTestServer server(secret);
    ::setenv(OstrelProtocolManager::HostEnvironmentVariable, server.Host().c_str(), 1);
    // The variable has to be set while the game starts, and it is removed directly afterwards so
    // that later tests in this process do not send to this server.
    StartGame();
    ::unsetenv(OstrelProtocolManager::HostEnvironmentVariable);
    BISendManager* sender = framework().SubsystemContainer()->Subsystem<BISendManager>();
    ASSERT_NE(sender, nullptr);
    sender->SendFTEEvent(FTEData::PveWin);
    // The limit is in real time because the request crosses a real connection. Each turn advances
    // the game by 0.1 s and then sleeps briefly, which gives the server time to answer; the loop
    // ends at the first request or after 20 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.RequestCount() == 0 && std::chrono::steady_clock::now() < until) {
        world.RunFrame(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto requests = server.KitRequests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].Parsed);
    // The login window's own events may travel in the same batch; the step sent here is the last.
    ASSERT_GE(requests[0].Events->BiEvents.size(), 1u);
    EXPECT_EQ(requests[0].Events->BiEvents.back()->PayloadType, "BiEventDrumlane");
}

// Item changes against the game's own resource table: only configured resources are reported,
// costs negative, with the player's counts after the change.
TEST_F(StartUpTest, ItemChangesFollowTheResourceTable) {
    StartGame();
    BISendManager* sender = framework().SubsystemContainer()->Subsystem<BISendManager>();
    ASSERT_NE(sender, nullptr);
    // Start-up may have queued events already, so the test counts from here instead of expecting
    // an empty queue.
    const std::size_t before = sender->QueueSize();
    Common::PlayerData player;
    auto diamonds = std::make_shared<Common::ResourceData>();
    diamonds->Id = Common::CurrencyID_Diamond;
    diamonds->Count = 80;
    player.ResourceDict.Set(diamonds->Id, diamonds);
    auto cost = std::make_shared<Common::RewardData>();
    cost->Id = Common::CurrencyID_Diamond;
    cost->Count = 20;
    // The unconfigured reward is passed first, which also shows that skipping it does not stop the
    // ones after it.
    auto unknown = std::make_shared<Common::RewardData>();
    unknown->Id = 987654;
    unknown->Count = 1;
    sender->SendItemChange(
        {unknown, cost}, player,
        OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types::ITEM_CHANGE_REASON_PVP_TREASURE, true);
    const auto queued = sender->QueuedEvents();
    ASSERT_EQ(queued.size(), before + 1);
    // The event is read back from its serialized bytes, so the encoding is tested along with the
    // values.
    auto payload =
        OstrelSDK::Network::API::Protocol::BiEventDrumlane::Parser().ParseFrom(queued.back()->Payload.Span());
    ASSERT_NE(payload, nullptr);
    ASSERT_NE(payload->ItemChange(), nullptr);
    const auto& change = *payload->ItemChange();
    EXPECT_EQ(change.Item, OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types::ITEM_CURRENCY);
    EXPECT_EQ(change.ItemId, 2);
    // The cost goes in as 20 and is reported as -20, while Current stays at the 80 the player
    // holds, not 60. The sender does no subtraction, so a caller must change the player before
    // reporting.
    EXPECT_EQ(change.Amount, -20);
    EXPECT_EQ(change.Current, 80);
    EXPECT_EQ(change.Reason,
              OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types::ITEM_CHANGE_REASON_PVP_TREASURE);
    EXPECT_FALSE(player.ResourceDict.ContainsKey(987654));  // a skipped reward adds no entry
}

}  // namespace
}  // namespace DIDadezazev
