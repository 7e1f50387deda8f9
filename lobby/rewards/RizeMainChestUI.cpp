/*
 * Shows one treasure chest's picture and switches its animation between available and none; both
 * component pointers are fetched once in on_create and checked for null before use.
 */
#include "lobby/rewards/RizeMainChestUI.h"

#include "framework/core/Logger.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

void RizeMainChestUI::on_create() {
    _icon = gameObject().GetComponent<platform::engine::Image>();
    _animator = gameObject().GetComponent<platform::engine::Animator>();
}

void RizeMainChestUI::Init(const std::shared_ptr<const TarvaneTreasureChestConfig>& config) {
    if (!config) return;
    // Picture names run one ahead of the config level: Level 0 asks for reward_box_1.
    const std::string sprite_name = "reward_box_" + std::to_string(config->Level + 1);
    auto sprite = UIManager() ? UIManager()->FindSprite(Atlas, sprite_name, false) : nullptr;
    if (!sprite) {
        // The old picture stays.
        Logger::Error(platform::text::Format("Not find sprite {0} in atlas {1}: ", sprite_name, Atlas));
        return;
    }
    if (_icon) _icon->SetSprite(sprite);
}

void RizeMainChestUI::Refresh(bool available) {
    // A call on an inactive object is dropped, not remembered, so Refresh must be repeated once it
    // is active.
    if (!gameObject().IsActiveInHierarchy() || _animator == nullptr) return;
    _animator->Play(available ? "CommonChest_Available" : "CommonChest_None");
}

}  // namespace DIDadezazev
