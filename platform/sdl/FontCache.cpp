#include "platform/sdl/FontCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

FontCache::FontCache(std::string folder) : _folder(std::move(folder)) {
    _usable = (TTF_WasInit() > 0 || TTF_Init() == 0) && std::filesystem::exists(face_path(false, false));
}

FontCache::~FontCache() {
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
}

std::string FontCache::face_path(bool bold, bool italic) const {
    const char* name = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                       : bold         ? "DejaVuSans-Bold.ttf"
                       : italic       ? "DejaVuSans-Oblique.ttf"
                                      : "DejaVuSans.ttf";
    return _folder + "/" + name;
}

TTF_Font* FontCache::Font(int pixel_size, bool bold, bool italic) {
    if (!_usable) return nullptr;
    pixel_size = std::clamp(pixel_size, 1, 512);
    const auto key = std::make_tuple(pixel_size, bold, italic);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(face_path(bold, italic).c_str(), pixel_size);
    // A missing style falls back to the regular face.
    if (font == nullptr && (bold || italic)) font = TTF_OpenFont(face_path(false, false).c_str(), pixel_size);
    _fonts.emplace(key, font);
    return font;
}

engine::Vector2 FontCache::MeasureLine(const std::string& utf8, int pixel_size, bool bold, bool italic) {
    TTF_Font* font = Font(pixel_size, bold, italic);
    if (font == nullptr) return {};
    int width = 0;
    int height = TTF_FontLineSkip(font);
    if (!utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Vector2 FontCache::Measure(const engine::Text& text) {
    engine::Vector2 size;
    for (const TextLine& line : LayOutLines(text.Runs(), *this, 1.0f)) {
        size.x = std::max(size.x, line.Width);
        size.y += line.Height;
    }
    return size;
}

}  // namespace platform::sdl
