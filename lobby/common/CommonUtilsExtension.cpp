/*
 * Picks icon and map sprites by names built from ids, and breaks label text into lines. The
 * functions keep no state and work directly on the widget they are given, doing nothing when it is
 * null. Icons and maps differ on a failed lookup: the icon is cleared, the map picture is kept.
 */
#include "lobby/common/CommonUtilsExtension.h"

#include <algorithm>

#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

// Id 1001 gives "1001", or "1001_r" for the red card.
std::string CommonUtilsExtension::IconSpriteName(std::int32_t resource_id, bool use_red_card) {
    return std::to_string(resource_id) + (use_red_card ? "_r" : "");
}

void CommonUtilsExtension::SetIconSprite(platform::engine::Image* image, std::int32_t resource_id,
                                         UIManager* ui_manager, bool use_red_card) {
    if (image == nullptr) return;
    std::shared_ptr<platform::engine::Sprite> sprite;
    if (ui_manager != nullptr)
        sprite = ui_manager->FindSprite(IconAtlasName, IconSpriteName(resource_id, use_red_card), true);
    // A missing icon clears the image rather than leaving another resource's icon in it.
    image->SetSprite(sprite);
}

void CommonUtilsExtension::SetMapSprite(platform::engine::Image* image, std::int32_t map_id,
                                        UIManager* ui_manager) {
    if (image == nullptr || ui_manager == nullptr) return;
    const std::string name = "map_" + std::to_string(map_id);
    if (auto sprite = ui_manager->FindSprite("ArtAtlas", name, true))
        image->SetSprite(sprite, "ArtAtlas/" + name);
}

// Builds lines greedily and uses the label itself to measure them. If "aa bb" fits but "aa bb cc"
// does not, the result is "aa bb", a line break, then "cc".
void CommonUtilsExtension::SetWrappedText(platform::engine::Text* label, const std::string& text,
                                          float max_width) {
    if (label == nullptr) return;
    std::string wrapped;
    std::string line;
    std::size_t start = 0;
    // The bound includes text.size(), so an empty text still makes one pass; the last word sets
    // start past the end and stops the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        label->SetText(candidate);
        // The empty-line test lets an overlong word stand alone instead of putting a blank line
        // before it.
        if (!line.empty() && label->PreferredSize().x > max_width) {
            wrapped += line + "\n";
            line = word;
        } else {
            line = candidate;
        }
        // A line break in the text ends the current line whatever its width.
        if (end < text.size() && text[end] == '\n') {
            wrapped += line + "\n";
            line.clear();
        }
        start = end + 1;
    }
    // Replaces the last measured candidate, which would otherwise stay on screen.
    label->SetText(wrapped + line);
}

}  // namespace DIDadezazev
