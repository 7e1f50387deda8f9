#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/engine/canvas/RichText.h"
#include "platform/engine/canvas/Text.h"

namespace platform::sdl {

// DejaVu Sans faces opened on demand, one per pixel size and style, and WenQuanYi Micro Hei for
// text with CJK characters (the developer labels). Without the font files the cache stays empty
// and text is simply not drawn (the engine's measuring guess is kept).
class FontCache {
public:
    static constexpr const char* DefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* CjkFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit FontCache(std::string folder = DefaultFolder);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool IsUsable() const { return _usable; }
    // Null when the face cannot be opened.
    TTF_Font* Font(int pixel_size, bool bold, bool italic);
    // The face for this text: the CJK face when the text holds CJK characters and it is installed.
    TTF_Font* FontFor(const std::string& utf8, int pixel_size, bool bold, bool italic);
    static bool HasCjk(const std::string& utf8);
    // Width and height in pixels of one line of a run drawn at pixel_size.
    engine::Vector2 MeasureLine(const std::string& utf8, int pixel_size, bool bold, bool italic);
    // The label's size in its own units (font sizes as given), for Text::SetMeasurer.
    engine::Vector2 Measure(const engine::Text& text);

private:
    std::string face_path(bool bold, bool italic) const;

    std::string _folder;
    bool _usable = false;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> _fonts;
    std::map<int, TTF_Font*> _cjk_fonts;
    bool _cjk_usable = false;
};

}  // namespace platform::sdl
