/*
 * Drives AdsManager through a whole advert cycle by raising the mediation service's events by hand
 * and reading back the loads and shows it recorded. The initialised event and one frame create the
 * tasks and request their loads, a loaded event makes a unit a candidate, and a show also needs
 * its key in the service's Ready set. The hidden or display-failed event then closes the advert
 * and runs the caller's callback. The service is a singleton, so each test resets it before
 * starting its own game world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/engine/assets/Resources.h"
#include "platform/services/AdMediationService.h"
#include "services/ads/AdsManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using DIDadezazev::AdsManager;
using DIDadezazev::AdsTaskStatus;
using platform::services::AdMediationService;
using tarvane_test_support::GameWorld;

// Two rewarded units, one interstitial, and units the manager must skip (another platform, a
// banner).
constexpr const char* kSettings = R"({
  "SDKKey": "sdk-key",
  "ConfigItemList": [
    {"AdsPlatform": 1, "AdsType": 2, "Key": "rv-a"},
    {"AdsPlatform": 1, "AdsType": 2, "Key": "rv-b"},
    {"AdsPlatform": 1, "AdsType": 1, "Key": "inter"},
    {"AdsPlatform": 2, "AdsType": 2, "Key": "ios-only"},
    {"AdsPlatform": 1, "AdsType": 3, "Key": "banner"}
  ]
})";

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        service().Reset();
        settings_file =
            platform::engine::Resources::Folder() / "ProjectConfiguration" / "AdsPluginConfiguration.json";
        std::filesystem::create_directories(settings_file.parent_path());
        // The file must be complete before AdsManager is registered, because the SDK key is
        // expected to have reached the service by the end of SetUp. The temporary stream closes,
        // and so flushes, at the end of this statement.
        std::ofstream(settings_file) << kSettings;
        game.Start();
        game.RunUntil(game.framework->SubsystemContainer()->RegisterSubsystem<AdsManager>());
        ads = game.framework->SubsystemContainer()->Subsystem<AdsManager>();
        // Replaces the random choice with pick, falling back to 0 when fewer candidates remain.
        // With pick at 1, two candidates give the second and a single one gives the first.
        ads->RandomRange = [this](std::int32_t count) { return pick < count ? pick : 0; };
    }
    void TearDown() override { std::filesystem::remove(settings_file); }

    static AdMediationService& service() { return AdMediationService::Instance(); }
    // The event alone is not enough: the frame after it gives the tasks the tick on which they ask
    // for their loads.
    void initialised() {
        service().Raise([](auto& l) { l.OnInitialized(); });
        game.Frame();
    }
    // Reports a load without touching Ready, so a test can have a unit that is loaded but not
    // ready to show.
    void loaded(const std::string& key, bool rewarded = true) {
        service().Raise([&](auto& l) { rewarded ? l.OnRewardedLoaded(key) : l.OnInterstitialLoaded(key); });
    }

    std::filesystem::path settings_file;
    GameWorld game;
    AdsManager* ads = nullptr;
    std::int32_t pick = 0;
};

TEST_F(Adverts, NothingExistsBeforeTheServiceHasStarted) {
    EXPECT_EQ(service().SdkKey, "sdk-key");
    EXPECT_TRUE(service().InitializeRequested);
    game.Frames(5);
    EXPECT_TRUE(ads->Tasks().empty());
    EXPECT_FALSE(ads->IsRewardedVideoLoaded());
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    // A refused show returns false and must not call back, so the callback itself counts as a
    // failure.
    EXPECT_FALSE(ads->TryShowRewardedVideo([](bool) { ADD_FAILURE(); }));
    EXPECT_FALSE(ads->TryShowInterstitial(nullptr));
    EXPECT_TRUE(service().Loads.empty());
}

TEST_F(Adverts, TasksForTheSupportedAndroidUnitsLoadOnTheirFirstTick) {
    tarvane_test_support::LogCapture log;
    initialised();
    // Three of the five settings entries become tasks, in the order of the file.
    ASSERT_EQ(ads->Tasks().size(), 3u);
    EXPECT_EQ(ads->Tasks()[0].first, "rv-a");
    EXPECT_TRUE(log.Contains("[W]> Not Support AdsType: Banner, Key=banner"));
    EXPECT_EQ(service().Loads.size(), 3u);
    for (const auto& [key, task] : ads->Tasks())
        EXPECT_EQ(task->Status, AdsTaskStatus::Loading) << key;
}

TEST_F(Adverts, ARewardThenHiddenCallsBackWithTrue) {
    initialised();
    loaded("rv-a");
    service().Ready = {"rv-a"};
    std::optional<bool> rewarded;
    ASSERT_TRUE(ads->TryShowRewardedVideo([&](bool reward) { rewarded = reward; }));
    EXPECT_EQ(ads->FindTask("rv-a")->Status, AdsTaskStatus::Showing);
    service().Raise([](auto& l) { l.OnRewardedReward("rv-a"); });
    // The reward event only notes the reward; the callback waits until the advert is hidden.
    EXPECT_FALSE(rewarded.has_value());
    service().Raise([](auto& l) { l.OnRewardedHidden("rv-a"); });
    ASSERT_TRUE(rewarded.has_value());
    EXPECT_TRUE(*rewarded);
    EXPECT_EQ(ads->FindTask("rv-a")->Status, AdsTaskStatus::None);

    // Closed without the reward event: false. The unit has loaded again first.
    game.Frame();
    loaded("rv-a");
    rewarded.reset();
    ASSERT_TRUE(ads->TryShowRewardedVideo([&](bool reward) { rewarded = reward; }));
    // The reward flag from the first show must not carry over into this one.
    service().Raise([](auto& l) { l.OnRewardedHidden("rv-a"); });
    ASSERT_TRUE(rewarded.has_value());
    EXPECT_FALSE(*rewarded);
}

TEST_F(Adverts, AChosenUnitThatIsNotReadyFailsEvenWhenAnotherIs) {
    initialised();
    loaded("rv-a");
    loaded("rv-b");
    service().Ready = {"rv-b"};
    // The unit is chosen among the loaded ones first and checked for readiness afterwards, with no
    // second choice. The refusal leaves rv-a loaded and records no show.
    pick = 0;  // rv-a
    EXPECT_FALSE(ads->TryShowRewardedVideo([](bool) { ADD_FAILURE(); }));
    EXPECT_EQ(ads->FindTask("rv-a")->Status, AdsTaskStatus::Loaded);
    EXPECT_TRUE(service().Shows.empty());

    pick = 1;  // rv-b
    ASSERT_TRUE(ads->TryShowRewardedVideo(nullptr));
    // A second request finds rv-b showing and can only pick rv-a, which is not ready.
    pick = 0;
    EXPECT_FALSE(ads->TryShowRewardedVideo(nullptr));
    EXPECT_EQ(service().Shows.size(), 1u);
}

TEST_F(Adverts, AFailedDisplayClosesWithTheCurrentRewardFlag) {
    initialised();
    loaded("inter", false);
    service().Ready = {"inter"};
    std::optional<bool> closed;
    ASSERT_TRUE(ads->TryShowInterstitial([&](bool reward) { closed = reward; }));
    // A display that fails counts as a close, so the caller is not left waiting. No reward event
    // came, hence false.
    service().Raise([](auto& l) { l.OnInterstitialDisplayFailed("inter"); });
    ASSERT_TRUE(closed.has_value());
    EXPECT_FALSE(*closed);
}

// A task loads again once its time spent waiting in all reaches its attempts since the last
// success: a unit that keeps failing reloads about a second after each failure; after a success,
// the seconds already waited let the next failures reload at once until the attempts pass them.
TEST_F(Adverts, AFailedUnitReloadsWhenItsWaitingInAllReachesItsAttempts) {
    initialised();  // first load of every unit
    auto task = ads->FindTask("rv-a");
    auto loads_of_a = [&] {
        std::size_t n = 0;
        for (const auto& [kind, key] : service().Loads)
            n += key == "rv-a" ? 1 : 0;
        return n;
    };
    // Frames of 100 ms from a failure to the next load request.
    auto fail_and_count_frames = [&] {
        service().Raise([](auto& l) { l.OnRewardedLoadFailed("rv-a"); });
        // Counted after the failure event, so only a load requested by a later frame ends the
        // loop. The limit of 1000 frames stops a task that never reloads from hanging the test.
        const std::size_t before = loads_of_a();
        int frames = 0;
        while (loads_of_a() == before && frames < 1000) {
            game.Frame(0.1f);
            ++frames;
        }
        return frames;
    };
    ASSERT_EQ(loads_of_a(), 1u);
    // Attempt n waits until the total reaches n seconds, and the total keeps what was waited
    // before, so each failure adds one second, or ten frames of 0.1 s. The margin of one frame
    // allows for float rounding.
    for (int failure = 1; failure <= 4; ++failure)
        EXPECT_NEAR(fail_and_count_frames(), 10, 1) << "failure " << failure;
    // The load made at initialisation counts too, so four failures end with five attempts.
    EXPECT_EQ(task->LoadAttemptTimes, 5);
    EXPECT_NEAR(task->EscapeTime, 4.0f, 0.1f);

    loaded("rv-a");
    // Success clears the attempts but not the time waited. The five quick reloads below take one
    // frame each, which brings the total from about 4.0 to 4.5 s and the attempts to 5.
    EXPECT_EQ(task->LoadAttemptTimes, 0);
    // About 4 s waited already: the reloads after attempts 1 to 4 come on the next frame.
    for (int failure = 1; failure <= 5; ++failure)
        EXPECT_EQ(fail_and_count_frames(), 1) << "failure " << failure << " after the success";
    EXPECT_NEAR(fail_and_count_frames(), 5, 1);  // 5 attempts against about 4.5 s waited
}

TEST_F(Adverts, AnEventForAnUnknownUnitIsLoggedOnly) {
    tarvane_test_support::LogCapture log;
    initialised();
    // The tasks exist by now, so the lookup fails because of the key and not because the list is
    // empty.
    service().Raise([](auto& l) { l.OnRewardedLoaded("nobody"); });
    EXPECT_TRUE(log.Contains("[E]> AdsManager Not Found Ads Task: nobody"));
}

TEST_F(Adverts, TheMusicSwitchedOffStaysOff) {
    // Switched off before the advert runs, so a manager that turned the music on at every close
    // would fail here.
    game.Audio().SetMusicOpen(false);
    initialised();
    loaded("rv-a");
    service().Ready = {"rv-a"};
    ASSERT_TRUE(ads->TryShowRewardedVideo(nullptr));
    service().Raise([](auto& l) { l.OnRewardedHidden("rv-a"); });
    EXPECT_FALSE(game.Audio().IsMusicOpen());
}

}  // namespace
