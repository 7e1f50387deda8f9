/*
 * Turns a player's hit points into active child cells and counts the active ones back.
 */
#include "battle_client/windows/BattleHpCells.h"

#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev {

void BattleHpCells::Sync(const std::shared_ptr<Battle::BattlePlayer>& player) {
    if (!player) return;
    const float hp = player->RizeHp ? Battle::BattlePropertyExtension::CurrentValue(player->RizeHp) : 0.0f;
    // With 2.5 hit points cells 0, 1 and 2 show, as 2.5 > 2 but not > 3; a missing RizeHp counts
    // as 0.
    for (std::size_t i = 0; i < transform().ChildCount(); ++i)
        transform().GetChild(i)->gameObject().SetActive(hp > static_cast<float>(i));
}

int BattleHpCells::ShownCells() const {
    int shown = 0;
    for (std::size_t i = 0; i < transform().ChildCount(); ++i)
        shown += transform().GetChild(i)->gameObject().IsActiveSelf() ? 1 : 0;
    return shown;
}

}  // namespace DIDadezazev
