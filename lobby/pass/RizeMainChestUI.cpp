/*
 * Shows a chest picture chosen by config level and plays the animation state that matches its
 * availability. on_create has to run first, since Init and Refresh use the components it finds and
 * skip their work when these are null.
 */
#include "lobby/pass/RizeMainChestUI.h"

#include "framework/core/Logger.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Graphic.h"

namespace DIDadezazev {

void RizeMainChestUI::on_create() {
    _image = gameObject().GetComponent<platform::engine::Image>();
    if (_image == nullptr)
        _image = find_component<platform::engine::Image>(
            "Image", static_cast<platform::engine::Transform*>(nullptr), false);
    _animator = gameObject().GetComponent<platform::engine::Animator>();
}

void RizeMainChestUI::Init(const std::shared_ptr<const TarvaneTreasureChestConfig>& config) {
    if (config == nullptr) return;
    // Picture numbers run one above the config level: level 0 gives "reward_box_1".
    const std::string name = "reward_box_" + std::to_string(config->Level + 1);
    auto sprite = find_sprite("CommonAtlas", name, false);
    if (sprite == nullptr) {
        Logger::Error("Not find sprite " + name + " in atlas CommonAtlas: ");
        return;
    }
    if (_image != nullptr) _image->SetSprite(sprite);
}

void RizeMainChestUI::Refresh(bool available) {
    // A call made while the object is inactive is dropped, not remembered, so call again once it
    // is shown.
    if (!gameObject().IsActiveInHierarchy() || _animator == nullptr) return;
    _animator->Play(available ? "CommonChest_Available" : "CommonChest_None");
}

}  // namespace DIDadezazev
