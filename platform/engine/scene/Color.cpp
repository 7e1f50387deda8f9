/*
 * Converts colours between float channels, packed 32-bit integers, HTML-style text and
 * hue/saturation/value. The packed integer is the hub for text: parsing ends in FromRgba32 and hex
 * output starts from ToRgba32, so both directions share one byte order. Channels are clamped on
 * the way to bytes, while interpolation and the HSV conversions work on the floats as given.
 */
#include "platform/engine/scene/Color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform::engine {

namespace {
struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

constexpr std::array<NamedColor, 16> kNamedColors{{
    {"black", 0x000000FFu},
    {"blue", 0x0000FFFFu},
    {"clear", 0x00000000u},
    {"cyan", 0x00FFFFFFu},
    {"gray", 0x808080FFu},
    {"grey", 0x808080FFu},
    {"green", 0x008000FFu},
    {"lime", 0x00FF00FFu},
    {"magenta", 0xFF00FFFFu},
    {"orange", 0xFFA500FFu},
    {"purple", 0x800080FFu},
    {"red", 0xFF0000FFu},
    {"white", 0xFFFFFFFFu},
    {"yellow", 0xFFFF00FFu},
    {"brown", 0xA52A2AFFu},
    {"navy", 0x000080FFu},
}};

std::uint8_t channel_byte(float value) {
    // Clamping comes first because channels may lie outside 0..1 and would not fit a byte.
    // Rounding to nearest lets a byte that went through FromRgba32 come back unchanged; 0.5 gives
    // 127.5 and becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool try_parse_hex(std::string_view digits, std::uint32_t& value) {
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so the end pointer is checked as well: "12G456" reads as 0x12 and is refused.
    auto [last, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return status == std::errc() && last == digits.data() + digits.size();
}

// "#rgb" and "#rgba" double every digit.
std::string widen_short_form(std::string_view digits) {
    std::string wide;
    for (char c : digits) {
        wide.push_back(c);
        wide.push_back(c);
    }
    return wide;
}
}  // namespace

Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    // t is not limited to 0..1: going from 0 to 1 with t = 1.5 gives 1.5.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color Color::FromRgba32(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFFu) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgba & 0xFFu) / 255.0f};
}

std::uint32_t Color::ToRgba32() const {
    // Bytes are widened to unsigned 32 bits before shifting, so red moved up by 24 does not run
    // into the sign bit of an int.
    return (std::uint32_t{channel_byte(r)} << 24) | (std::uint32_t{channel_byte(g)} << 16) |
           (std::uint32_t{channel_byte(b)} << 8) | std::uint32_t{channel_byte(a)};
}

bool Color::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    // Text without '#' is looked up as a name and not tried as hex, so the output of
    // ToHtmlStringRGBA needs a '#' in front to be read back. On failure color keeps its old value.
    if (text[0] != '#') {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const NamedColor& named : kNamedColors) {
            if (named.name == lower) {
                color = FromRgba32(named.rgba);
                return true;
            }
        }
        return false;
    }
    std::string digits(text.substr(1));
    // Widening precedes the length check, so "f80" turns into "ff8800" and continues as an
    // ordinary six-digit colour.
    if (digits.size() == 3 || digits.size() == 4) digits = widen_short_form(digits);
    if (digits.size() != 6 && digits.size() != 8) return false;
    std::uint32_t value = 0;
    if (!try_parse_hex(digits, value)) return false;
    // Six digits carry no alpha, so the value moves up a byte and gets full opacity: 0xFF8800
    // becomes 0xFF8800FF.
    color = FromRgba32(digits.size() == 6 ? (value << 8) | 0xFFu : value);
    return true;
}

std::string Color::ToHtmlStringRGBA() const {
    // Eight digits and the terminator; the zero padding in the format keeps the length fixed when
    // red is small.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(ToRgba32()));
    return buffer;
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no dominant channel, so hue is set to 0, which also avoids dividing by zero
    // below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    // The largest channel picks the starting point on the wheel, in sixths: red 0, green 2, blue
    // 4. Pure green gives 2 and so a hue of 1/3.
    if (max == color.r)
        sixths = (color.g - color.b) / delta;
    else if (max == color.g)
        sixths = 2.0f + (color.b - color.r) / delta;
    else
        sixths = 4.0f + (color.r - color.g) / delta;
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, about -0.083, which
    // wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    // Taking off the floor wraps the hue, so 1.0 equals 0 and -0.25 equals 0.75.
    const float scaled = (h - std::floor(h)) * 6.0f;
    // A tiny negative hue can round to exactly 6 after wrapping; the remainder sends it to sector
    // 0.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    // p is the lowest channel, q falls and t rises across a sector. Hue 0.25 with s = v = 1 gives
    // sector 1, f = 0.5 and q = 0.5, hence (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace platform::engine
