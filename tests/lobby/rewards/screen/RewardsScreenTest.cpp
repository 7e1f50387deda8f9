/*
 * Runs the reward screens in an SDL window on a virtual X server, clicks them with a simulated
 * mouse and counts pixels of known colours in the captured picture. Setup starts the server, then
 * the window and the mouse, and the framework last; teardown goes the other way. Where no server
 * or window can be had, the tests are skipped and do not fail. Pixel checks and saved pictures use
 * the last capture, so a capturing run has to come before them.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "lobby/giftpack/RizeMainGiftPackInShopUI.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/XServer.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

using platform::engine::Vector2;

class RewardsScreenTest : public RewardsGame {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which would otherwise start the framework before
        // there is a window.
        defer_start = true;
        RewardsGame::SetUp();
        std::string error;
        if (!xvfb.TryStart(error)) GTEST_SKIP() << error << "; the window test needs an X server";
        ::setenv("DISPLAY", xvfb.Display().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        // SDL reads the display and driver variables when it initialises, so they have to be in
        // the environment by now.
        window = std::make_unique<platform::sdl::SdlWindow>();
        if (!window->TryOpen("Tarvane rewards", error)) {
            window.reset();
            GTEST_SKIP() << "no SDL window under Xvfb: " << error;
        }
        mouse = std::make_unique<tarvane_test_support::SdlPointer>(*window);
        StartFramework();
    }
    void TearDown() override {
        // The mouse was built on the window and the window lives on the X server, so they go in
        // that order. This also runs after a skipped SetUp, when either pointer may be null; reset
        // accepts that.
        mouse.reset();
        window.reset();
        xvfb.Stop();
        RewardsGame::TearDown();
    }
    // Each frame advances 0.05 seconds, so Run(90) covers 4.5 seconds. Only the last frame is
    // captured, and only on request.
    void Run(int frames, bool capture = false) {
        for (int i = 0; i < frames; ++i)
            window->Frame(world, 0.05f, capture && i == frames - 1);
    }
    // A mouse click at a screen point (pixels from the lower left), or on a widget.
    void Tap(Vector2 at) { pointer().TapAt(at); }
    ::testing::AssertionResult Tap(const platform::engine::Transform* widget) {
        if (widget == nullptr) return ::testing::AssertionFailure() << "tap on a missing widget";
        return pointer().Tap(*widget);
    }
    // The driver advances the game through Run(1), which takes no capture. After a tap, call Run
    // with capture before using Count or Save.
    tarvane_test_support::PointerDriver pointer() {
        return tarvane_test_support::PointerDriver(world, *mouse, [this] { Run(1); });
    }
    // Pixels within a tolerance of a colour in the last capture.
    int Count(int r, int g, int b, int tolerance = 12) const {
        // Pixels are read as ARGB with red in bits 16 to 23, and alpha is ignored. All three
        // channels must lie within the tolerance for a pixel to count.
        int n = 0;
        for (std::uint32_t p : window->LastCapture().Pixels) {
            const int pr = static_cast<int>((p >> 16) & 0xFF);
            const int pg = static_cast<int>((p >> 8) & 0xFF);
            const int pb = static_cast<int>(p & 0xFF);
            n += std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance &&
                 std::abs(pb - b) <= tolerance;
        }
        return n;
    }
    void Save(const std::string& name) const {
        const char* folder = std::getenv("TARVANE_WINDOW_SHOTS");
        // Pictures are written only when the variable names a folder; unset and empty both mean no
        // output.
        if (folder == nullptr || *folder == '\0') return;
        const auto& capture = window->LastCapture();
        // The surface borrows the capture's pixels without copying them, hence the const_cast.
        // Freeing it later leaves the capture intact.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(capture.Pixels.data()), capture.Width, capture.Height, 32,
            capture.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SaveBMP(surface, (std::string(folder) + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(surface);
    }

    tarvane_test_support::XServer xvfb;
    std::unique_ptr<platform::sdl::SdlWindow> window;
    std::unique_ptr<tarvane_test_support::SdlPointer> mouse;
};

TEST_F(RewardsScreenTest, TheChestOpensRevealsByTapsAndSummarises) {
    SetCard(1001, 1, 1);
    auto* chest = Ui().OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath, UILayer::Common);
    ASSERT_NE(chest, nullptr);
    chest->Init({Reward(1, 300), Reward(2, 20), Reward(1001, 3), Reward(1003, 1), Reward(2002, 2)},
                player->Clone(), 12, 3, false);
    Run(6, true);
    Save("chest_closed");
    EXPECT_GT(Count(0xe0, 0xa0, 0x20), 2000) << "the level-4 chest picture";
    // Centred only across the width: the height is 15 percent up from the lower edge.
    const Vector2 centre{static_cast<float>(window->LastCapture().Width) / 2.0f,
                         static_cast<float>(window->LastCapture().Height) * 0.15f};
    Tap(centre);
    Run(4, true);
    Save("chest_first_reward");
    // Five rewards have indices 0 to 4. The first tap shows the last one and leaves the index one
    // below it.
    EXPECT_EQ(chest->CurrentIndex(), 3);
    // The second and third taps reach index 2, the card 1001, whose bar needs the long run that
    // follows.
    for (int i = 0; i < 2; ++i)
        Tap(centre);
    Run(90, true);  // the card bar has run
    Save("chest_card_reward");
    // Two taps reveal the remaining currencies and the third opens the summary.
    for (int i = 0; i < 3; ++i)
        Tap(centre);
    Run(4, true);
    Save("chest_summary");
    EXPECT_TRUE(chest->AlreadyInComplete());
}

TEST_F(RewardsScreenTest, TheSingleRewardWindowShowsACard) {
    SetCard(1002, 2, 1);
    auto* reward =
        Ui().OpenWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath, UILayer::Common);
    ASSERT_NE(reward, nullptr);
    reward->Init(Reward(1002, 6), player->Clone(), 1);
    // Lets the card's bar animation run out before the picture is taken.
    Run(90, true);
    Save("reward_card");
    EXPECT_GT(Count(0x1c, 0x22, 0x33), 5000) << "the card panel";
}

TEST_F(RewardsScreenTest, TheMedalRoadShowsMapsRewardsAndTheBars) {
    // Set before the window opens, so that it has medals to draw a bar for.
    player->BattleData->MedalCount = 120;
    player->BattleData->MaxMedalCount = 250;
    auto* road = Ui().OpenWindow<RizeMainMapMainUI>(RizeMainMapMainUI::WindowPath, UILayer::Common);
    ASSERT_NE(road, nullptr);
    Run(8, true);
    Save("medal_road");
    EXPECT_GT(Count(0x2a, 0x4f, 0x8c), 3000) << "a map card";
    // Uses a wider tolerance than the default of 12.
    EXPECT_GT(Count(0xff, 0xd2, 0x4a, 20), 100) << "the medal bar";
}

TEST_F(RewardsScreenTest, TheGiftPackBlockAndItsCardWindowRead) {
    auto* block = RizeMainGiftPackInShopUI::CreateInSlot(Ui(), Ui().LayerRoot(UILayer::Common));
    ASSERT_NE(block, nullptr);
    Run(4, true);
    Save("gift_pack_block");
    EXPECT_GT(Count(0xc0, 0x40, 0x40), 1000) << "the bonus tags";
    // The button is looked up by name among the active objects; if the lookup yields null, Tap
    // reports a failure and does not crash.
    ASSERT_TRUE(
        Tap(tarvane_test_support::LobbyFlowDriver::FindActive(block->transform(), "InformationButton")));
    Run(6, true);
    Save("gift_card_info");
    EXPECT_NE(block->CardWindow(), nullptr);
}

}  // namespace
}  // namespace tarvane_rewards_test
