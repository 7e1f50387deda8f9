/*
 * Takes the framework through start-up, ticking and cleanup, and checks what a caller can observe
 * at each stage. Tests that need the modules call started_framework(); tests of the early state
 * call start_framework(), which returns while start-up is still suspended. Context fields such as
 * NetModule and TickScale are set before either call, because start-up acts on them. Two tests
 * need one framework per table row, so they build their own world and host instead of using the
 * fixture's. Time is fed in through TickDrive in whole milliseconds, while coroutines move on as
 * frames are run.
 */
#include "framework/game/FrameworkModules.h"
#include "framework/root/Framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/event/EventManager.h"
#include "framework/native/NativeManager.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/resources/DownloadManager.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/resources/VersionManager.h"
#include "framework/root/BaseNetManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/Subsystem.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Device;
using platform::engine::RuntimePlatform;
using tarvane_test_support::LogCapture;

// Smallest concrete network module: it exists so that the optional registration step has something
// to create.
class FakeNetManager : public BaseNetManager {
public:
    void ClearAllConnection(std::int32_t, std::string) override {}
    // The lone co_return makes the body a coroutine, so the caller gets a Routine with no work to
    // wait for.
    Routine DisconnectFakeProtocolServer(std::type_index) override { co_return; }
    DIDadezazev::ProtocolManager* ProtocolManager() const override { return nullptr; }
};

// Records the times of its passes.
class TickProbe : public Subsystem {
public:
    // Both vectors gain one entry per pass, so their length shows how often a tick was repeated
    // and their values which time each repeat received.
    std::vector<float> seconds;
    std::vector<std::int64_t> milliseconds;

protected:
    void on_tick(float dt) override { seconds.push_back(dt); }
    void on_millisecond_tick(std::int64_t ms_dt) override { milliseconds.push_back(ms_dt); }
};

class FrameworkTest : public tarvane_test_support::FrameworkFixture {
protected:
    // typeid on the dereferenced pointer yields the dynamic type, so the list shows FakeNetManager
    // and not BaseNetManager.
    std::vector<std::string> module_names() const {
        std::vector<std::string> names;
        for (BaseModule* module : framework->Submodules())
            names.push_back(ShortTypeName(typeid(*module)));
        return names;
    }
    TickProbe& add_probe() {
        Routine registering = framework->SubsystemContainer()->RegisterSubsystem<TickProbe>();
        run_until(registering);
        return *framework->SubsystemContainer()->Subsystem<TickProbe>();
    }
};

TEST_F(FrameworkTest, StartUpRegistersTheBuiltInModulesInOrderAndLogsTheEnd) {
    // Must be set before start-up, which puts the network module between StorageManager and
    // ShareDataManager. With it the list has 14 names, without it 13.
    context.NetModule = ModuleFactory::Of<FakeNetManager>();
    // Created before start-up so that it is already listening when the closing log line is
    // written.
    LogCapture capture;
    started_framework();
    EXPECT_EQ(module_names(),
              (std::vector<std::string>{
                  "NativeManager", "DownloadManager", "VersionManager", "ResourcesManager", "AudioManager",
                  "GameObjectPoolManager", "EventManager", "SceneManager", "UIManager", "ConfigManager",
                  "StorageManager", "FakeNetManager", "ShareDataManager", "SubsystemContainer"}));
    EXPECT_TRUE(capture.Contains("[I]> framework on_init_finished"));
    EXPECT_EQ(Framework::Instance(), framework);
    EXPECT_NE(framework->NetManager(), nullptr);
    EXPECT_EQ(framework->SubsystemContainer()->Framework(), framework);
    for (BaseModule* module : framework->Submodules())
        EXPECT_TRUE(module->IsEnabled());
}

// Each accessor reads a slot filled at registration: a slot filled with another module, or one
// that outlives the tree, would hand out the wrong object.
TEST_F(FrameworkTest, EachAccessorAnswersItsOwnModuleUntilTheTreeIsCleanedUp) {
    context.NetModule = ModuleFactory::Of<FakeNetManager>();
    started_framework();
    // Calls the accessors afresh on each use. Pointers saved from the first round would say
    // nothing about the slots after cleanup.
    const auto accessors = [&]() -> std::vector<std::pair<std::string, BaseModule*>> {
        return {{"NativeManager", framework->NativeManager()},
                {"DownloadManager", framework->DownloadManager()},
                {"VersionManager", framework->VersionManager()},
                {"ResourcesManager", framework->ResourcesManager()},
                {"AudioManager", framework->AudioManager()},
                {"GameObjectPoolManager", framework->GameObjectPoolManager()},
                {"EventManager", framework->EventManager()},
                {"SceneManager", framework->SceneManager()},
                {"UIManager", framework->UIManager()},
                {"ConfigManager", framework->ConfigManager()},
                {"StorageManager", framework->StorageManager()},
                {"FakeNetManager", framework->NetManager()},
                {"ShareDataManager", framework->ShareDataManager()},
                {"SubsystemContainer", framework->SubsystemContainer()}};
    };
    for (const auto& [name, module] : accessors()) {
        // Has to stop the test on null, since typeid of a dereferenced null pointer throws
        // std::bad_typeid on the next line.
        ASSERT_NE(module, nullptr) << name;
        EXPECT_EQ(ShortTypeName(typeid(*module)), name);
    }
    // Cleanup is a coroutine, so it is run to its end before the slots are read again. The
    // framework object itself outlives it and still answers the accessors.
    Routine cleanup = framework->Cleanup();
    run_until(cleanup);
    for (const auto& [name, module] : accessors())
        EXPECT_EQ(module, nullptr) << name;
    LogCapture capture;
    // The static call now meets an emptied event slot and must take the logging path instead of
    // reaching the module that was cleaned up.
    Framework::DispatchEvent("AfterCleanup", {});
    EXPECT_TRUE(capture.Contains("[E]> Framework DispatchEvent: no event bus for [AfterCleanup]"));
}

TEST_F(FrameworkTest, DispatchEventQueuesOnTheRegisteredBus) {
    started_framework();
    Framework::DispatchEvent("Queued", {});
    // No frame runs between the dispatch and this check, so the event is still waiting in the
    // queue.
    EXPECT_EQ(framework->EventManager()->QueuedCount(), 1u);
}

TEST_F(FrameworkTest, WithoutANetworkModuleTheStepIsLeftOut) {
    started_framework();
    // Without a factory in the context no placeholder is registered: the accessor answers null and
    // the other 13 modules remain.
    EXPECT_EQ(framework->NetManager(), nullptr);
    EXPECT_EQ(framework->Submodules().size(), 13u);
}

TEST_F(FrameworkTest, ContextAndQualityAreSetWithinTheFirstCall) {
    context.TickScale = 4;
    // Runs start-up as far as its first suspension. The context is already readable there, but no
    // module is registered and the framework is not enabled until a frame has passed.
    start_framework();
    EXPECT_EQ(framework->Context().ProjectName, "Tarvane");
    EXPECT_EQ(framework->Context().TickScale, 4);
    EXPECT_FALSE(framework->IsEnabled());
    EXPECT_TRUE(framework->Submodules().empty());
    frame();
    EXPECT_TRUE(framework->IsEnabled());
}

TEST_F(FrameworkTest, QualityLevelFollowsProcessorAndMemoryOnAndroidOnly) {
    // Each row sits on or beside a limit. On Android a clock below 1250 or a memory size below
    // 1200 gives Low and 30 fps: 1249 fails, 1250 passes, 1199 fails, 1200 passes. A reading of 0
    // does not count as low, so 0 and 0 give High. The last two rows show that other platforms
    // ignore both readings.
    const struct {
        RuntimePlatform platform;
        int mhz;
        int mb;
        DeviceQualityLevel level;
        int fps;
    } cases[] = {
        {RuntimePlatform::Android, 1249, 2048, DeviceQualityLevel::Low, 30},
        {RuntimePlatform::Android, 1250, 2048, DeviceQualityLevel::High, 60},
        {RuntimePlatform::Android, 0, 0, DeviceQualityLevel::High, 60},
        {RuntimePlatform::Android, 2000, 1199, DeviceQualityLevel::Low, 30},
        {RuntimePlatform::Android, 0, 1200, DeviceQualityLevel::High, 60},
        {RuntimePlatform::LinuxPlayer, 100, 100, DeviceQualityLevel::High, 60},
        {RuntimePlatform::IPhonePlayer, 100, 100, DeviceQualityLevel::High, 60},
    };
    for (const auto& c : cases) {
        // The device values are shared by all frameworks, so each row sets all three before Init
        // reads them.
        Device::SetPlatform(c.platform);
        Device::SetProcessorFrequency(c.mhz);
        Device::SetSystemMemorySize(c.mb);
        LogCapture capture;
        platform::engine::World world;
        auto& host = world.CreateGameObject("Game").AddComponent<tarvane_test_support::FrameworkHost>();
        Framework& fw = host.Create<Framework>();
        // No frame is run after this call, so the level, the frame rate and the log line must all
        // come from the part of Init before its first suspension.
        Routine r = fw.Init(context, &host, RegisterFrameworkModules);
        EXPECT_EQ(fw.DeviceQualityLevel(), c.level) << c.mhz << " " << c.mb;
        EXPECT_EQ(Device::TargetFrameRate(), c.fps);
        EXPECT_TRUE(capture.Contains("[I]> Framework targetFrameRate: " + std::to_string(c.fps)));
    }
}

TEST_F(FrameworkTest, TickScaleRepeatsBothPassesWithTheSameTime) {
    // Scales below 1 act as 1: both 0 and -2 still give one pass, so a bad setting can not stop
    // the ticks.
    for (const auto& [scale, repeats] :
         std::vector<std::pair<int, std::size_t>>{{0, 1}, {-2, 1}, {1, 1}, {3, 3}}) {
        context.TickScale = scale;
        platform::engine::World local_world;
        auto& local_host =
            local_world.CreateGameObject("Game").AddComponent<tarvane_test_support::FrameworkHost>();
        framework = &local_host.Create<Framework>();
        Routine r = framework->Init(context, &local_host, RegisterFrameworkModules);
        // The limit of 200 rounds turns a start-up that never ends into a failed assertion instead
        // of a hang.
        for (int i = 0; i < 200 && !r.Done(); ++i) {
            framework->TickDrive(16);
            local_world.RunFrame(0.016f);
        }
        ASSERT_TRUE(r.Done());
        // Registered only after start-up, so the TickDrive calls above leave no entries in the
        // probe. The loop below runs world frames without TickDrive for the same reason.
        Routine registering = framework->SubsystemContainer()->RegisterSubsystem<TickProbe>();
        for (int i = 0; i < 10 && !registering.Done(); ++i)
            local_world.RunFrame(0.016f);
        TickProbe& probe = *framework->SubsystemContainer()->Subsystem<TickProbe>();
        // One measured call. With scale 3 the probe gets three entries of 0.033 s and three of 33
        // ms: the time is repeated, not divided.
        framework->TickDrive(33);
        EXPECT_EQ(probe.seconds, std::vector<float>(repeats, 0.033f)) << scale;
        EXPECT_EQ(probe.milliseconds, std::vector<std::int64_t>(repeats, 33)) << scale;
        // The framework belongs to a host in local_world, which is destroyed at the end of this
        // round, so the fixture's pointer is cleared before it can dangle.
        framework = nullptr;
    }
}

TEST_F(FrameworkTest, FpsMeterClosesTwoSecondWindows) {
    started_framework();
    EXPECT_EQ(framework->FPS(), 0.0f);
    // 124 x 16 = 1984 ms, just short of the window, so the meter still shows its starting value.
    for (int i = 0; i < 124; ++i)
        framework->TickDrive(16);
    EXPECT_EQ(framework->FPS(), 0.0f);
    framework->TickDrive(16);  // 125 x 16 = 2000 ms
    // 125 frames in 2.0 s give 62.5.
    EXPECT_EQ(framework->FPS(), 62.5f);
    // The overshoot is not carried: 0 ms frames count, and one long frame closes the next window.
    framework->TickDrive(0);
    framework->TickDrive(0);
    // Third frame of the window: 3 frames in 2.5 s give 1.2.
    framework->TickDrive(2500);
    EXPECT_EQ(framework->FPS(), 3.0f / 2.5f);
}

TEST_F(FrameworkTest, FpsMeterBeforeTheEndOfStartUpMeasuresEveryFrameButNeverDividesByZero) {
    start_framework();
    // A frame of 0 ms leaves no time to divide by, so the value stays 0, but the frame is still
    // counted.
    framework->TickDrive(0);
    EXPECT_EQ(framework->FPS(), 0.0f);
    // Closes a window with the frame before it: 2 frames in 0.02 s give 100.
    framework->TickDrive(20);
    EXPECT_EQ(framework->FPS(), 2.0f / 0.02f);
    // The count restarted after the last result: 1 frame in 0.05 s gives 20.
    framework->TickDrive(50);
    EXPECT_EQ(framework->FPS(), 20.0f);
}

TEST_F(FrameworkTest, DispatchEventWithoutAnEventBusIsLoggedNotFatal) {
    // Start-up is still suspended before any module exists, so there is no event bus to find.
    start_framework();
    LogCapture capture;
    Framework::DispatchEvent("Anything", {});
    EXPECT_TRUE(capture.Contains("[E]> Framework DispatchEvent: no event bus for [Anything]"));
}

}  // namespace
}  // namespace DIDadezazev
