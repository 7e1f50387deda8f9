#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/tick/BattleTickExtension.h"

namespace DIDadezazev::Battle {

// The least bodies of the passes whose rules come later (the cast cycle, movement, collisions
// and waves): enough to keep a battle running. Products end with their life span; other units
// stand still; waves produce nothing.

void BattleTickExtension::tick_product(const GroupPtr& classify_group, Fix64 dt, BattleContext& context) {
    const auto units = classify_group->UnitList;  // a snapshot: the pass may add units
    for (const auto& unit : units) {
        if (!BattleExtension::IsAlive(unit)) continue;
        const auto& life = unit->Property ? unit->Property->LifeDuration : nullptr;
        if (life && BattlePropertyExtension::Tick(life, dt))
            BattleExtension::SetStatus(unit, BattleUnitStatus_WaitRemoveByLifeDuration, nullptr, context);
    }
}

// Filled later by the unit-tick rules.
void BattleTickExtension::tick_soldier(const GroupPtr&, Fix64, BattleContext&, bool) {}
void BattleTickExtension::tick_tower(const GroupPtr&, Fix64, BattleContext&) {}
void BattleTickExtension::tick_producer(const GroupPtr&, Fix64, BattleContext&) {}
void BattleTickExtension::tick_base(const GroupPtr&, Fix64, BattleContext&) {}

// Filled later by the collision rules.
void BattleTickExtension::tick_product_collision(const GroupPtr&, Fix64, BattleContext&) {}

// Filled later by the wave rules.
void BattleTickExtension::tick_current_wave(Battle&, Fix64, BattleContext&) {}
void BattleTickExtension::tick_next_wave(Battle&, Fix64, BattleContext&) {}

}  // namespace DIDadezazev::Battle
