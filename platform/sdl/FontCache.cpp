/*
 * Opens fonts on demand, keeps them by size and style, and measures text with them. FontFor picks
 * between the DejaVu faces and a separate CJK face by looking at the characters, and falls back to
 * Font when the CJK face cannot serve. The cache owns the handles it returns and closes them in
 * its destructor, so callers must neither close them nor use them after it is gone.
 */
#include "platform/sdl/FontCache.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

FontCache::FontCache(std::string folder) : _folder(std::move(folder)) {
    // The regular face decides whether the cache is usable, since it is the fallback for the other
    // styles. If it is absent, Font returns null.
    _usable = (TTF_WasInit() > 0 || TTF_Init() == 0) && std::filesystem::exists(face_path(false, false));
    _cjk_usable = _usable && std::filesystem::exists(CjkFace);
}

FontCache::~FontCache() {
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
    for (auto& [key, font] : _cjk_fonts)
        if (font != nullptr) TTF_CloseFont(font);
}

bool FontCache::HasCjk(const std::string& utf8) {
    // CJK characters are all three-byte sequences; only those need decoding.
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if ((lead & 0xF0) != 0xE0) continue;
        const std::uint32_t cp = ((lead & 0x0Fu) << 12) |
                                 ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        // Bytes E4 B8 AD decode to 0x4E2D and match; the euro sign, E2 82 AC, decodes to 0x20AC
        // and does not. The later ranges cover Hangul, compatibility ideographs and full-width
        // forms.
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
            (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
        // Together with the loop's own increment this steps over the whole three-byte sequence.
        i += 2;
    }
    return false;
}

TTF_Font* FontCache::FontFor(const std::string& utf8, int pixel_size, bool bold, bool italic) {
    if (!_cjk_usable || !HasCjk(utf8)) return Font(pixel_size, bold, italic);
    pixel_size = std::clamp(pixel_size, 1, 512);
    auto found = _cjk_fonts.find(pixel_size);
    // A null entry records an earlier failure, so the file is not tried again and the regular
    // lookup answers instead.
    if (found != _cjk_fonts.end()) return found->second ? found->second : Font(pixel_size, bold, italic);
    TTF_Font* font = TTF_OpenFont(CjkFace, pixel_size);
    if (font != nullptr && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    _cjk_fonts.emplace(pixel_size, font);
    return font ? font : Font(pixel_size, bold, italic);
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
    // Clamping before the key is built lets out-of-range sizes share an entry: 0 is stored as 1,
    // and 900 as 512.
    pixel_size = std::clamp(pixel_size, 1, 512);
    const auto key = std::make_tuple(pixel_size, bold, italic);
    auto found = _fonts.find(key);
    if (found != _fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(face_path(bold, italic).c_str(), pixel_size);
    // A missing style falls back to the regular face.
    if (font == nullptr && (bold || italic)) font = TTF_OpenFont(face_path(false, false).c_str(), pixel_size);
    // A fallback handle is opened separately and stored under the requested style, so no handle
    // appears under two keys and each is closed once. A failure is stored too, which avoids
    // retrying on each call.
    _fonts.emplace(key, font);
    return font;
}

engine::Vector2 FontCache::MeasureLine(const std::string& utf8, int pixel_size, bool bold, bool italic) {
    TTF_Font* font = FontFor(utf8, pixel_size, bold, italic);
    if (font == nullptr) return {};
    int width = 0;
    int height = TTF_FontLineSkip(font);
    // Empty text keeps width 0 but still has the height of a line, so blank lines take up space.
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
