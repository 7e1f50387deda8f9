/*
 * Turns archive entries into text, audio, sprite and atlas assets. Accepts decides from the
 * entry's type whether a kind may read it, and Decode builds the object or returns null with an
 * error. An atlas is JSON: TryParseSprites passes each array item to try_read_sprite, which relies
 * on the small helpers for image, dimensions and colour. Those helpers leave the caller's defaults
 * in place when an optional member is absent. Images are checked only as far as their header; no
 * pixels are decoded.
 */
#include "platform/engine/assets/Assets.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <span>

#include "platform/text/Base64.h"

namespace platform::engine {

namespace {
bool try_parse_json(std::string_view text, nlohmann::ordered_json& json, std::string& error) {
    // The last argument turns exceptions off, so bad input comes back as a discarded value to test
    // for.
    json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}

bool try_parse_color(const std::string& text, std::uint32_t& rgba) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint32_t value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    auto [last, status] = std::from_chars(begin, end, value, 16);
    // Parsing stops at the first character that is not a hex digit, so the end must be compared
    // too; otherwise "#12x456" would pass as 0x12.
    if (status != std::errc() || last != end) return false;
    // Six digits get an opaque alpha: "#ff8000" becomes 0xFF8000FF. Eight digits already carry
    // theirs and are used as they are.
    rgba = text.size() == 7 ? (value << 8) | 0xFFu : value;
    return true;
}

// A missing member counts as success and leaves value alone, which is how defaults and image sizes
// survive.
bool try_read_dimension(const nlohmann::ordered_json& item, const char* member, std::int32_t& value,
                        std::string& error) {
    auto it = item.find(member);
    if (it == item.end()) return true;
    // The range is tested at 64 bits, before the value is narrowed. A number written as 2.0 is
    // refused, as it is not an integer in JSON terms here.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 1 << 16) {
        error = std::string("sprite ") + member + " must be an integer from 1 to 65536";
        return false;
    }
    value = it->get<std::int32_t>();
    return true;
}

// The size of a PNG from its signature and IHDR chunk; false with `error` for anything else.
bool try_read_png_size(std::span<const std::uint8_t> bytes, std::int32_t& width, std::int32_t& height,
                       std::string& error) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length, "IHDR", width and height (big-endian).
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR") {
        error = "not a PNG image";
        return false;
    }
    // The bytes 00 00 01 00 give 256. Widening to 64 bits keeps a value with the top bit set
    // positive, so the upper limit below catches it.
    const auto big_endian = [&bytes](std::size_t at) {
        return static_cast<std::int64_t>((std::uint32_t(bytes[at]) << 24) |
                                         (std::uint32_t(bytes[at + 1]) << 16) |
                                         (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]));
    };
    // The width sits at offset 16, after 8 signature bytes, 4 of chunk length and 4 of chunk type;
    // the height follows at 20. This is why 24 bytes are required above.
    const std::int64_t wide = big_endian(16);
    const std::int64_t high = big_endian(20);
    if (wide <= 0 || high <= 0 || wide > 16384 || high > 16384) {
        error = "PNG size out of range";
        return false;
    }
    width = static_cast<std::int32_t>(wide);
    height = static_cast<std::int32_t>(high);
    return true;
}

// "Png": the Base64 of a PNG image (the asset packer embeds an entry's "Image" file this way).
bool try_read_sprite_png(const nlohmann::ordered_json& item,
                         std::shared_ptr<const std::vector<std::uint8_t>>& png, std::int32_t& width,
                         std::int32_t& height, std::string& error) {
    auto it = item.find("Png");
    // Leaves png null, by which try_read_sprite later knows to make a colour rectangle.
    if (it == item.end()) return true;
    std::string decoded;
    if (!it->is_string() || !platform::text::TryDecodeBase64(it->get<std::string>(), decoded)) {
        error = "sprite \"Png\" must be Base64 text";
        return false;
    }
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(decoded.begin(), decoded.end());
    if (!try_read_png_size(*bytes, width, height, error)) {
        error = "sprite \"Png\": " + error;
        return false;
    }
    png = std::move(bytes);
    return true;
}

bool try_read_sprite(const nlohmann::ordered_json& item, std::shared_ptr<Sprite>& sprite,
                     std::string& error) {
    // The order matters: the item must be known to be an object holding "Name" before it is
    // indexed, since indexing a const object by an absent key is undefined.
    if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string() ||
        item["Name"].get<std::string>().empty()) {
        error = "every sprite needs a non-empty \"Name\"";
        return false;
    }
    if (item.contains("Image")) {
        error = "sprite \"Image\" is a source file name: pack the atlas so that it is embedded";
        return false;
    }
    if (item.contains("Png") && item.contains("Color")) {
        error = "a sprite is either a \"Png\" image or a \"Color\" rectangle, not both";
        return false;
    }
    // Without any optional member the sprite is one opaque white pixel. The image is read before
    // the dimensions so that they can override it: a 64 by 32 image with "Width" 128 is shown at
    // 128 by 32.
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint32_t rgba = 0xFFFFFFFFu;
    std::shared_ptr<const std::vector<std::uint8_t>> png;
    // An image brings its own size; "Width"/"Height" may still set the size it is shown at.
    if (!try_read_sprite_png(item, png, width, height, error) ||
        !try_read_dimension(item, "Width", width, error) ||
        !try_read_dimension(item, "Height", height, error))
        return false;
    if (auto it = item.find("Color"); it != item.end() && (!it->is_string() || !try_parse_color(*it, rgba))) {
        error = "sprite \"Color\" must read \"#rrggbb\" or \"#rrggbbaa\"";
        return false;
    }
    const std::string name = item["Name"].get<std::string>();
    sprite = png ? std::make_shared<Sprite>(name, width, height, std::move(png))
                 : std::make_shared<Sprite>(name, width, height, rgba);
    return true;
}
}  // namespace

// Any entry can be read as text, so a TextAsset request gets the first entry of that name whatever
// its type.
bool TextAsset::Accepts(std::string_view) {
    return true;
}

std::shared_ptr<TextAsset> TextAsset::Decode(const AssetArchiveEntry& entry, std::string&) {
    return std::make_shared<TextAsset>(entry.Name, entry.Bytes);
}

// The match is exact and case-sensitive, relying on types being stored in lower case without the
// dot.
bool AudioClip::Accepts(std::string_view type) {
    return type == "wav" || type == "ogg" || type == "mp3";
}

// The bytes are not examined here, so decoding does not fail on unplayable data; the type goes
// along with them to tell the format.
std::shared_ptr<AudioClip> AudioClip::Decode(const AssetArchiveEntry& entry, std::string&) {
    return std::make_shared<AudioClip>(entry.Name, entry.Type, entry.Bytes);
}

// Parsing does not refuse repeated names; the first sprite listed wins.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const std::shared_ptr<Sprite>& sprite : _sprites)
        if (sprite->Name() == name) return sprite;
    return nullptr;
}

bool Sprite::Accepts(std::string_view type) {
    return type == "png";
}

// Only the signature and the size are checked, so damage later in the image goes unnoticed here.
std::shared_ptr<Sprite> Sprite::Decode(const AssetArchiveEntry& entry, std::string& error) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!try_read_png_size(entry.Bytes, width, height, error)) return nullptr;
    return std::make_shared<Sprite>(entry.Name, width, height,
                                    std::make_shared<const std::vector<std::uint8_t>>(entry.Bytes));
}

bool SpriteAtlas::Accepts(std::string_view type) {
    return type == "spriteatlas";
}

bool SpriteAtlas::TryParseSprites(std::string_view text, std::vector<std::shared_ptr<Sprite>>& sprites,
                                  std::string& error) {
    nlohmann::ordered_json root;
    if (!try_parse_json(text, root, error)) return false;
    if (!root.is_object() || !root.contains("Sprites") || !root["Sprites"].is_array()) {
        error = "a sprite atlas needs a \"Sprites\" array";
        return false;
    }
    // Cleared only once the root is known to be usable. If a later item fails, the sprites read
    // before it stay in the list, so callers must go by the return value.
    sprites.clear();
    for (const nlohmann::ordered_json& item : root["Sprites"]) {
        std::shared_ptr<Sprite> sprite;
        if (!try_read_sprite(item, sprite, error)) return false;
        sprites.push_back(std::move(sprite));
    }
    return true;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(const AssetArchiveEntry& entry, std::string& error) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    // One bad sprite fails the whole atlas; the partly filled list is discarded.
    if (!TryParseSprites(entry.Text(), sprites, error)) return nullptr;
    return std::make_shared<SpriteAtlas>(entry.Name, std::move(sprites));
}

}  // namespace platform::engine
