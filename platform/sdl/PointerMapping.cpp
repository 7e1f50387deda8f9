/*
 * Fits the 9:16 game area into the drawable and converts points between the window and that area.
 * Letterboxed stores the result of FitPortrait in the mapping, and the conversions read it back
 * through Area, so window, touch and screen coordinates agree on one rectangle. Each conversion
 * scales between points and pixels, shifts by the area's corner and turns y over.
 */
#include "platform/sdl/PointerMapping.h"

#include <cmath>

namespace platform::sdl {

namespace {
// A window reported as zero-sized (minimised) counts as one point so nothing divides by zero.
float at_least_one(int value) {
    return value > 0 ? static_cast<float>(value) : 1.0f;
}
constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;
}  // namespace

PortraitArea FitPortrait(int width, int height) {
    // An empty size gives the all-zero area, which PointerMapping::Area later reads as the whole
    // drawable.
    if (width <= 0 || height <= 0) return {};
    PortraitArea area;
    // Integer arithmetic: the area never grows past the size by a rounding.
    if (static_cast<long long>(width) * kAspectHeight > static_cast<long long>(height) * kAspectWidth) {
        // 1920 by 1080 is too wide (30720 > 9720): the height stays 1080, the width is 607 and X
        // becomes 656.
        area.Height = height;
        area.Width = static_cast<int>(static_cast<long long>(height) * kAspectWidth / kAspectHeight);
    } else {
        area.Width = width;
        area.Height = static_cast<int>(static_cast<long long>(width) * kAspectHeight / kAspectWidth);
    }
    area.X = (width - area.Width) / 2;
    area.Y = (height - area.Height) / 2;
    return area;
}

PointerMapping PointerMapping::Letterboxed(int window_width, int window_height, int pixel_width,
                                           int pixel_height) {
    PointerMapping mapping{window_width, window_height, pixel_width, pixel_height};
    const PortraitArea area = FitPortrait(pixel_width, pixel_height);
    mapping.AreaX = area.X;
    mapping.AreaY = area.Y;
    mapping.AreaWidth = area.Width;
    mapping.AreaHeight = area.Height;
    return mapping;
}

PortraitArea PointerMapping::Area() const {
    if (AreaWidth <= 0 || AreaHeight <= 0) return {0, 0, PixelWidth, PixelHeight};
    return {AreaX, AreaY, AreaWidth, AreaHeight};
}

engine::Vector2 PointerMapping::WindowToScreen(float x, float y) const {
    const float scale_x = static_cast<float>(PixelWidth) / at_least_one(WindowWidth);
    const float scale_y = static_cast<float>(PixelHeight) / at_least_one(WindowHeight);
    const PortraitArea area = Area();
    // With 960 by 540 points on 1920 by 1080 pixels and area X 656, the window point (328, 540)
    // becomes (0, 0). Points on the bars are not clamped and fall outside the area's range.
    return {x * scale_x - static_cast<float>(area.X),
            static_cast<float>(area.Height) - (y * scale_y - static_cast<float>(area.Y))};
}

engine::Vector2 PointerMapping::TouchToScreen(float x, float y) const {
    return WindowToScreen(x * static_cast<float>(WindowWidth), y * static_cast<float>(WindowHeight));
}

engine::Vector2 PointerMapping::ScreenToWindow(engine::Vector2 screen) const {
    const float scale_x = static_cast<float>(WindowWidth) / at_least_one(PixelWidth);
    const float scale_y = static_cast<float>(WindowHeight) / at_least_one(PixelHeight);
    const PortraitArea area = Area();
    return {(screen.x + static_cast<float>(area.X)) * scale_x,
            (static_cast<float>(area.Height) - screen.y + static_cast<float>(area.Y)) * scale_y};
}

}  // namespace platform::sdl
