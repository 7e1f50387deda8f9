#pragma once

#include <SDL.h>

#include "platform/engine/scene/Vector2.h"
#include "platform/sdl/SdlWindow.h"

namespace tarvane_test_support {

// Queues one left-button mouse event at a screen point (pixels from the lower left of the game's
// area) as the desktop sends it to the window: a press, a release, or a move with the button held.
inline void PushMouse(const platform::sdl::SdlWindow& window, Uint32 type, platform::engine::Vector2 screen) {
    const platform::engine::Vector2 at = window.ScreenToWindow(screen);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

}  // namespace tarvane_test_support
