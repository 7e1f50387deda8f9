#include "lobby/common/CommonUtilsExtension.h"

#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/Graphic.h"

namespace DIDadezazev {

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

}  // namespace DIDadezazev
