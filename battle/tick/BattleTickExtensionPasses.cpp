#include "battle/common/BattleRecordAccess.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/tick/BattleTickExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using UnitPtr = BattleTickExtension::UnitPtr;

// No status filter: a unit waiting for removal is still walked until the removal pass takes it,
// so a producer merged away last frame still produces and an energy cast still pays; the cast
// step does nothing else for such a status.
bool has_property(const UnitPtr& unit) {
    return unit && unit->Property;
}

// Out of line: it happens once per unit, and inlined it would make every unit's deploy check
// save and restore registers.
[[gnu::noinline]] void announce_status(const UnitPtr& unit, BattleContext& context) {
    BattleExtension::SetStatus(unit, unit->Status, nullptr, context);
}

// The deploy wait; soldiers and towers re-announce their status in the frame it ends, which
// also resumes or pauses the movement to match.
inline bool deployed(const UnitPtr& unit, Fix64 dt, BattleContext& context, bool announce) {
    bool current_frame_end_tick = false;
    if (!BattlePropertyExtension::Tick(unit->Property->DeployDuration, dt, current_frame_end_tick))
        return false;
    if (announce && current_frame_end_tick) announce_status(unit, context);
    return true;
}

}  // namespace

void BattleTickExtension::tick_product(const GroupPtr& classify_group, Fix64 dt, BattleContext& context) {
    // Units made during the step wait for the next frame.
    for (const auto& unit : context.GroupSnapshots.Take(*classify_group)) {
        if (!has_property(unit)) continue;
        tick_movement(unit, dt, context, false);
        tick_life_duration(unit, dt, context);
    }
}

void BattleTickExtension::tick_soldier(const GroupPtr& classify_group, Fix64 dt, BattleContext& context,
                                       bool remove_on_arrived) {
    for (const auto& unit : context.GroupSnapshots.Take(*classify_group)) {
        if (!has_property(unit)) continue;
        tick_attach(unit, dt, context);
        if (!deployed(unit, dt, context, true)) continue;
        tick_cast(unit, dt, context, true);
        tick_movement(unit, dt, context, remove_on_arrived);
    }
}

void BattleTickExtension::tick_tower(const GroupPtr& classify_group, Fix64 dt, BattleContext& context) {
    for (const auto& unit : context.GroupSnapshots.Take(*classify_group)) {
        if (!has_property(unit) || !deployed(unit, dt, context, true)) continue;
        tick_cast(unit, dt, context, false);
    }
}

void BattleTickExtension::tick_producer(const GroupPtr& classify_group, Fix64 dt, BattleContext& context) {
    // Production adds units to other groups only, so the list itself is walked.
    for (std::size_t i = 0; i < classify_group->UnitList.size(); ++i) {
        const auto unit = classify_group->UnitList[i];
        if (!has_property(unit) || !deployed(unit, dt, context, false)) continue;
        tick_produce(unit, camp_of(*classify_group), dt, context);
    }
}

void BattleTickExtension::tick_base(const GroupPtr& classify_group, Fix64 dt, BattleContext& context) {
    for (const auto& unit : context.GroupSnapshots.Take(*classify_group)) {
        if (has_property(unit)) tick_cast(unit, dt, context, false);
    }
}

}  // namespace DIDadezazev::Battle
