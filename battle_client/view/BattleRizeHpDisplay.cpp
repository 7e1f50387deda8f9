/*
 * Takes the child objects as cells in their order, and switches them by the player's hit points on
 * each Sync.
 */
#include "battle_client/view/BattleRizeHpDisplay.h"

#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev {

void BattleRizeHpDisplay::on_create() {
    _cell_list.clear();
    for (platform::engine::Transform* child : transform().Children())
        _cell_list.emplace_back(&child->gameObject());
}

void BattleRizeHpDisplay::Sync(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (!player) return;
    const float hp = player->RizeHp ? Battle::BattlePropertyExtension::CurrentValue(player->RizeHp) : 0.0f;
    // 2.5 points show cells 0, 1 and 2; a missing RizeHp counts as zero and hides them all.
    for (std::size_t i = 0; i < _cell_list.size(); ++i)
        if (platform::engine::GameObject* cell = _cell_list[i].Get())
            cell->SetActive(hp > static_cast<float>(i));
}

}  // namespace DIDadezazev
