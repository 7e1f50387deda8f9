/*
 * Runs a world under a frame host with a set number of fixed frames or in real time, and checks
 * how many frames ran and what ended them. A counting behaviour inside the world records each
 * update and can ask to quit from within one. That request goes through static Application calls
 * and outlasts a run, so it is cleared around each test and between two runs in one test.
 */
#include "platform/engine/scene/FrameHost.h"

#include <gtest/gtest.h>

#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Time.h"

namespace platform::engine {
namespace {

class FrameCounter : public Behaviour {
public:
    int updates = 0;
    int quits = 0;
    // The count is 1 at its first comparison and grows, so -1 means that this behaviour does not
    // ask to quit.
    int quit_after = -1;
    float last_dt = 0.0f;
    void Update(float dt) override {
        last_dt = dt;
        if (++updates == quit_after) Application::RequestQuit();
    }
    void OnApplicationQuit() override { ++quits; }
};

class FrameHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences saved during a test go to a temporary folder, which TearDown removes.
        Prefs::SetFolder(std::filesystem::temp_directory_path() / "tarvane-framehost-test");
        Application::ClearQuitRequest();
    }
    void TearDown() override {
        Application::ClearQuitRequest();
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tarvane-framehost-test");
    }
};

TEST_F(FrameHostTest, FixedModeRunsExactFramesOfSixteenMilliseconds) {
    World world;
    FrameCounter& counter = world.CreateGameObject("c").AddComponent<FrameCounter>();
    FrameHost host(world);
    host.RunFixed(120);
    EXPECT_EQ(counter.updates, 120);
    // Exact equality holds because fixed mode passes the constant itself, not a measured time.
    EXPECT_EQ(counter.last_dt, 0.016f);
    EXPECT_EQ(counter.quits, 1);
    EXPECT_EQ(world.FrameCount(), 120u);
}

TEST_F(FrameHostTest, QuitRequestEndsEitherModeAfterTheCurrentFrame) {
    {
        World world;
        FrameCounter& counter = world.CreateGameObject("c").AddComponent<FrameCounter>();
        counter.quit_after = 3;
        // 100 is just the upper bound; the request made in the third update ends the run after
        // that frame.
        FrameHost(world).RunFixed(100);
        EXPECT_EQ(counter.updates, 3);
        EXPECT_EQ(counter.quits, 1);
    }
    Application::ClearQuitRequest();
    {
        World world;
        FrameCounter& counter = world.CreateGameObject("c").AddComponent<FrameCounter>();
        counter.quit_after = 2;
        // No frame limit is passed, so the quit request has to end this run.
        FrameHost(world).RunRealtime();
        EXPECT_EQ(counter.updates, 2);
        // Real frame time varies, so the test asks just for a positive value.
        EXPECT_GT(counter.last_dt, 0.0f);
    }
}

TEST_F(FrameHostTest, RealtimeModeStopsAtTheFrameLimit) {
    World world;
    FrameCounter& counter = world.CreateGameObject("c").AddComponent<FrameCounter>();
    FrameHost host(world);
    host.RunRealtime(3);
    EXPECT_EQ(counter.updates, 3);
    EXPECT_EQ(host.FramesRun(), 3u);
}

}  // namespace
}  // namespace platform::engine
