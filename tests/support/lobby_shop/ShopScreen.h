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
#include "tests/support/XServer.h"
#include "tests/support/lobby_shop/ShopGame.h"

namespace tarvane_shop_test {

struct Rgb {
    int r, g, b;
};

// The shop game drawn into an SDL window under its own X server.
class ShopScreen : public ShopGame {
protected:
    void SetUp() override {
        ShopGame::SetUp();
        std::string error;
        if (!xvfb.TryStart(error)) GTEST_SKIP() << error << "; the window test needs an X server";
        ::setenv("DISPLAY", xvfb.Display().c_str(), 1);
        window = std::make_unique<platform::sdl::SdlWindow>();
        if (!window->TryOpen("Tarvane shop window test", error)) {
            window.reset();
            GTEST_SKIP() << "no SDL window under Xvfb: " << error;
        }
    }
    void TearDown() override {
        window.reset();
        xvfb.Stop();
        ShopGame::TearDown();
    }

    // Frames through the window: events, the game's frame, drawing, 50 ms each.
    void Run(int frames, bool capture = false) {
        for (int i = 0; i < frames; ++i) {
            clock_ms += 50;
            window->Frame(world, 0.05f, capture && i == frames - 1);
        }
    }
    platform::engine::Vector2 WindowPoint(const platform::engine::Component& ui) const {
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&ui.transform());
        EXPECT_NE(rect, nullptr);
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(ui.gameObject());
        EXPECT_NE(canvas, nullptr);
        platform::engine::Vector2 sum{0.0f, 0.0f};
        if (rect == nullptr || canvas == nullptr) return sum;
        for (const auto& corner : rect->GetWorldCorners()) {
            const auto p = canvas->WorldToScreen(corner);
            sum = {sum.x + p.x / 4.0f, sum.y + p.y / 4.0f};
        }
        const int height = window->LastCapture().Height > 0 ? window->LastCapture().Height : 960;
        return {sum.x, static_cast<float>(height) - sum.y};
    }
    // A mouse click on the middle of a widget, which must be the topmost there.
    void Tap(const platform::engine::Component* ui) {
        ASSERT_NE(ui, nullptr);
        tarvane_test_support::SdlPointer mouse(*window);
        ASSERT_TRUE(tarvane_test_support::PointerDriver(world, mouse, [this] { Run(1); }).Tap(ui));
    }
    Rgb Pixel(platform::engine::Vector2 at) const {
        const auto& capture = window->LastCapture();
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (!(x >= 0 && y >= 0 && x < capture.Width && y < capture.Height)) return {-1, -1, -1};
        const std::uint32_t argb = capture.Pixels[static_cast<std::size_t>(y * capture.Width + x)];
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF)};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 40) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Keeps the last capture as a BMP in $TARVANE_WINDOW_SHOTS, when that is set.
    void Save(const std::string& name) const {
        const char* folder = std::getenv("TARVANE_WINDOW_SHOTS");
        if (folder == nullptr || *folder == '\0') return;
        const auto& capture = window->LastCapture();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(capture.Pixels.data()), capture.Width, capture.Height, 32,
            capture.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SaveBMP(surface, (std::string(folder) + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(surface);
    }

    tarvane_test_support::XServer xvfb;
    std::unique_ptr<platform::sdl::SdlWindow> window;
};

}  // namespace tarvane_shop_test
