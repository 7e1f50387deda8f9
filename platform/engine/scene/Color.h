#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::engine {

// A colour with float channels 0..1 (not clamped: tweens may overshoot).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    static Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static Color LerpUnclamped(const Color& from, const Color& to, float t);
    // 0xRRGGBBAA.
    static Color FromRgba32(std::uint32_t rgba);
    std::uint32_t ToRgba32() const;

    // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBBAA" (upper case, no '#').
    std::string ToHtmlStringRGBA() const;

    // Hue, saturation and value all 0..1.
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
};

}  // namespace platform::engine
