#pragma once

#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

class BattleContext;

// A product hitting its targets.
namespace BattleExtension {

// Resolves a product's hit on its targets (at least one): damage against defence with death
// and kill credit, or healing; attached effects; the attacker's statistics; a chained product
// toward the first target; then the hit event.
void ApplyCollision(const UnitPtr& unit, const std::shared_ptr<BattleAffect>& affect,
                    const UnitList& target_unit_list, BattleContext& context);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
