#pragma once

#include "platform/engine/scene/Vector2.h"

namespace platform::sdl {

// Window coordinates (points, origin upper left) to the engine's screen pixels (origin lower
// left). The drawable may have more pixels than the window has points (high-density displays).
struct PointerMapping {
    int WindowWidth = 1;
    int WindowHeight = 1;
    int PixelWidth = 1;
    int PixelHeight = 1;

    engine::Vector2 WindowToScreen(float x, float y) const;
    // Touch coordinates are 0..1 of the window.
    engine::Vector2 TouchToScreen(float x, float y) const;
};

}  // namespace platform::sdl
