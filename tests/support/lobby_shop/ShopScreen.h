#pragma once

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

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"
#include "tests/support/lobby_shop/ShopGame.h"

namespace tarvane_shop_test {

// The shop game drawn into an SDL window under its own X server.
class ShopScreen : public ShopGame {
protected:
    void SetUp() override {
        ShopGame::SetUp();
        std::string why;
        if (!screen.TryOpen(why)) GTEST_SKIP() << why;
        window = &screen.Window();
    }

    // Frames through the window: events, the game's frame, drawing, 50 ms each.
    void Run(int frames, bool capture = false) {
        for (int i = 0; i < frames; ++i) {
            clock_ms += 50;
            window->Frame(world, 0.05f, capture && i == frames - 1);
        }
    }
    // A mouse click on the middle of a widget, which must be the topmost there.
    void Tap(const platform::engine::Component* ui) {
        ASSERT_NE(ui, nullptr);
        tarvane_test_support::SdlPointer mouse(*window);
        ASSERT_TRUE(tarvane_test_support::PointerDriver(world, mouse, [this] { Run(1); }).Tap(ui));
    }

    tarvane_test_support::TestScreen screen;
    platform::sdl::SdlWindow* window = nullptr;
};

}  // namespace tarvane_shop_test
