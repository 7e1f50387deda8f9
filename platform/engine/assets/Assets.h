#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetArchive.h"

namespace platform::engine {

// The kinds of asset an archive serves. Each kind says which archive entry types it can be made
// from (`Accepts`, by the source file's extension) and makes itself from an entry (`Decode`; null
// with `error` when the bytes are not of that kind).
class Asset {
public:
    explicit Asset(std::string name) : _name(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

// Any entry as text (configuration tables, word lists, message-id tables).
class TextAsset : public Asset {
public:
    static constexpr const char* KindName = "text";
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name)), _bytes(std::move(bytes)) {}

    std::string_view Text() const { return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()}; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    static bool Accepts(std::string_view type);
    static std::shared_ptr<TextAsset> Decode(const AssetArchiveEntry& entry, std::string& error);

private:
    std::vector<std::uint8_t> _bytes;
};

// Encoded sound data ("wav", "ogg", "mp3"); the audio backend decodes it.
class AudioClip : public Asset {
public:
    static constexpr const char* KindName = "audio clip";
    AudioClip(std::string name, std::string encoding, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name)), _encoding(std::move(encoding)), _bytes(std::move(bytes)) {}

    const std::string& Encoding() const { return _encoding; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    static bool Accepts(std::string_view type);
    static std::shared_ptr<AudioClip> Decode(const AssetArchiveEntry& entry, std::string& error);

private:
    std::string _encoding;
    std::vector<std::uint8_t> _bytes;
};

// One picture: a plain rectangle of a colour (RGBA, from an atlas), or a PNG image of its own
// (a ".png" entry). Headless code reads only the size; a drawing backend decodes the PNG bytes.
class Sprite : public Asset {
public:
    static constexpr const char* KindName = "sprite";
    Sprite(std::string name, std::int32_t width, std::int32_t height, std::uint32_t rgba)
        : Asset(std::move(name)), _width(width), _height(height), _rgba(rgba) {}
    Sprite(std::string name, std::int32_t width, std::int32_t height,
           std::shared_ptr<const std::vector<std::uint8_t>> png)
        : Asset(std::move(name)), _width(width), _height(height), _rgba(0xFFFFFFFFu), _png(std::move(png)) {}

    std::int32_t Width() const { return _width; }
    std::int32_t Height() const { return _height; }
    std::uint32_t Rgba() const { return _rgba; }
    // The encoded image; null for a plain rectangle.
    const std::shared_ptr<const std::vector<std::uint8_t>>& Png() const { return _png; }

    static bool Accepts(std::string_view type);
    // The size comes from the PNG header; anything that is not a PNG is refused.
    static std::shared_ptr<Sprite> Decode(const AssetArchiveEntry& entry, std::string& error);

private:
    std::int32_t _width;
    std::int32_t _height;
    std::uint32_t _rgba;
    std::shared_ptr<const std::vector<std::uint8_t>> _png;
};

// A named list of sprites, from a ".spriteatlas" file:
//     {"Sprites": [{"Name": "btn_ok", "Width": 64, "Height": 32, "Color": "#3080ffff"},
//                  {"Name": "coin", "Png": "<Base64 of a PNG>"}, ...]}
// A "Color" sprite is a plain rectangle: Width and Height default to 1, Color to opaque white
// ("#rrggbb" or "#rrggbbaa"). A "Png" sprite is that image, at its own size unless Width/Height say
// otherwise. In the source tree an entry names its image file instead ("Image": "Sprite/Icon/coin.png",
// from the asset root); the asset packer embeds it as "Png".
class SpriteAtlas : public Asset {
public:
    static constexpr const char* KindName = "sprite atlas";
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
        : Asset(std::move(name)), _sprites(std::move(sprites)) {}

    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return _sprites; }
    std::size_t SpriteCount() const { return _sprites.size(); }
    // The sprite of that name; null when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

    static bool Accepts(std::string_view type);
    static std::shared_ptr<SpriteAtlas> Decode(const AssetArchiveEntry& entry, std::string& error);
    // The text form above; false with `error` when it is malformed.
    static bool TryParseSprites(std::string_view text, std::vector<std::shared_ptr<Sprite>>& sprites,
                                std::string& error);

private:
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace platform::engine
