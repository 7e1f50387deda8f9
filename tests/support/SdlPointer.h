#pragma once

// The pointer driver's sink for window tests: each event becomes a synthetic SDL mouse event in
// the window's queue, which the window's next step pumps into the event system like a real mouse.
//
//   SdlPointer mouse(window);
//   PointerDriver pointer(world, mouse, [&] { window.Step(world, 1.0f / 60.0f); });

#include <SDL.h>

#include "platform/sdl/SdlWindow.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/WindowMouse.h"

namespace tarvane_test_support {

class SdlPointer : public PointerSink {
public:
    explicit SdlPointer(platform::sdl::SdlWindow& window) : _window(window) {}

    void Down(platform::engine::Vector2 screen) override { PushMouse(_window, SDL_MOUSEBUTTONDOWN, screen); }
    void Up(platform::engine::Vector2 screen) override { PushMouse(_window, SDL_MOUSEBUTTONUP, screen); }
    void Move(platform::engine::Vector2 screen) override { PushMouse(_window, SDL_MOUSEMOTION, screen); }
    void Wheel(platform::engine::Vector2 screen, float clicks) override {
        const platform::engine::Vector2 at = _window.ScreenToWindow(screen);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.y = static_cast<Sint32>(clicks);
        event.wheel.preciseY = clicks;
        event.wheel.mouseX = static_cast<Sint32>(at.x);
        event.wheel.mouseY = static_cast<Sint32>(at.y);
        SDL_PushEvent(&event);
    }

private:
    platform::sdl::SdlWindow& _window;
};

}  // namespace tarvane_test_support
