#include "platform/sdl/PointerMapping.h"

namespace platform::sdl {

namespace {
// A window reported as zero-sized (minimised) counts as one point so nothing divides by zero.
float at_least_one(int value) {
    return value > 0 ? static_cast<float>(value) : 1.0f;
}
}  // namespace

engine::Vector2 PointerMapping::WindowToScreen(float x, float y) const {
    const float scale_x = static_cast<float>(PixelWidth) / at_least_one(WindowWidth);
    const float scale_y = static_cast<float>(PixelHeight) / at_least_one(WindowHeight);
    return {x * scale_x, static_cast<float>(PixelHeight) - y * scale_y};
}

engine::Vector2 PointerMapping::TouchToScreen(float x, float y) const {
    return {x * static_cast<float>(PixelWidth), (1.0f - y) * static_cast<float>(PixelHeight)};
}

}  // namespace platform::sdl
