#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/XServer.h"

namespace tarvane_test_support {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A window test's screen: an Xvfb of the test's own, SDL with no sound device and software
// drawing, and the game's window on it; and what the tests read back from the window's last
// capture. The window closes before the server stops.
class TestScreen {
public:
    // False with the reason (for GTEST_SKIP) when no X server starts or no window opens.
    bool TryOpen(std::string& why, const std::string& screen = XServer::DefaultScreen) {
        if (!_x.TryStart(why, 140, 180, screen)) {
            why = "window test skipped: " + why;
            return false;
        }
        ::setenv("DISPLAY", _x.Display().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string error;
        if (!_window.TryOpen("Tarvane", error)) {
            why = "no SDL window under Xvfb: " + error;
            return false;
        }
        return true;
    }
    platform::sdl::SdlWindow& Window() { return _window; }

    // The centre of a widget in window pixels (origin upper left), against the last capture's
    // height (the default window's before the first capture).
    platform::engine::Vector2 WindowPoint(const platform::engine::Component& ui) const {
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&ui.transform());
        EXPECT_NE(rect, nullptr);
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(ui.gameObject());
        EXPECT_NE(canvas, nullptr);
        platform::engine::Vector2 sum{0.0f, 0.0f};
        if (rect == nullptr || canvas == nullptr) return sum;
        for (const auto& corner : rect->GetWorldCorners()) {
            const platform::engine::Vector2 p = canvas->WorldToScreen(corner);
            sum = {sum.x + p.x / 4.0f, sum.y + p.y / 4.0f};
        }
        const int height = _window.LastCapture().Height > 0 ? _window.LastCapture().Height : 960;
        return {sum.x, static_cast<float>(height) - sum.y};
    }
    // A pixel of the last capture; {-1, -1, -1} (and a failure) outside it.
    Rgb Pixel(platform::engine::Vector2 at) const {
        const auto& capture = _window.LastCapture();
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (!(x >= 0 && y >= 0 && x < capture.Width && y < capture.Height)) {
            ADD_FAILURE() << "outside the capture: " << x << "," << y;
            return {-1, -1, -1};
        }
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
        const auto& capture = _window.LastCapture();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(capture.Pixels.data()), capture.Width, capture.Height, 32,
            capture.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SaveBMP(surface, (std::string(folder) + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(surface);
    }

private:
    XServer _x;
    platform::sdl::SdlWindow _window;
};

}  // namespace tarvane_test_support
