#pragma once

#include <cstdint>
#include <string>

namespace platform::engine {
class Image;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class UIManager;

// Small shared steps of the lobby windows.
class CommonUtilsExtension {
public:
    static constexpr const char* IconAtlasName = "IconAtlas";

    // The icon sprite's name of a resource: its id in decimal, "_r" appended for the red card.
    static std::string IconSpriteName(std::int32_t resource_id, bool use_red_card);
    // Puts the resource's icon into the image (none when the atlas has no such sprite).
    static void SetIconSprite(platform::engine::Image* image, std::int32_t resource_id, UIManager* ui_manager,
                              bool use_red_card = false);
    // Puts a battle map's picture ("map_<id>" of the art atlas) into the image; a map without one
    // keeps the picture the image has.
    static void SetMapSprite(platform::engine::Image* image, std::int32_t map_id, UIManager* ui_manager);
    // Shows a text in the label with line breaks put between words wherever a line would grow
    // wider than max_width as drawn (the labels do not wrap by themselves). A single word wider
    // than the label keeps its own line.
    static void SetWrappedText(platform::engine::Text* label, const std::string& text, float max_width);
};

}  // namespace DIDadezazev
