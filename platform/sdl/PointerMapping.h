#pragma once

#include "platform/engine/scene/Vector2.h"

namespace platform::sdl {

// The game keeps the phone's portrait shape, 9:16, whatever shape the window has: the largest
// 9:16 rectangle inside a width and height, centred; what is left over shows as bars.
struct PortraitArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};
PortraitArea FitPortrait(int width, int height);

// Window coordinates (points, origin upper left) to the engine's screen pixels (origin lower
// left of the game's area). The drawable may have more pixels than the window has points
// (high-density displays); the game's area is a part of the drawable (pixels, from its upper
// left), all of it when AreaWidth or AreaHeight is 0.
struct PointerMapping {
    int WindowWidth = 1;
    int WindowHeight = 1;
    int PixelWidth = 1;
    int PixelHeight = 1;
    int AreaX = 0;
    int AreaY = 0;
    int AreaWidth = 0;
    int AreaHeight = 0;

    // A mapping whose game area is the 9:16 part of the drawable.
    static PointerMapping Letterboxed(int window_width, int window_height, int pixel_width, int pixel_height);
    // The game's area (the whole drawable when none is set).
    PortraitArea Area() const;

    engine::Vector2 WindowToScreen(float x, float y) const;
    // Touch coordinates are 0..1 of the window.
    engine::Vector2 TouchToScreen(float x, float y) const;
    // The window point of a screen pixel (the inverse of WindowToScreen).
    engine::Vector2 ScreenToWindow(engine::Vector2 screen) const;
};

}  // namespace platform::sdl
