#include <vector>

#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionAttachEffect.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/geometry/BattleCollisionExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle/tick/BattleTickExtension.h"
#include "framework/config/records/TarvaneBattleProductConfig.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using UnitPtr = BattleTickExtension::UnitPtr;
using CastPtr = std::shared_ptr<BattleUnitCastProperty>;
using Geometry = BattleCollisionExtension;
using Property = BattlePropertyExtension;

// What one cast step of one unit works with.
struct CastStep {
    const UnitPtr& unit;
    const CastPtr& cast;
    BattleContext& context;
    bool enable_moving;
    const platform::proto::Repeated<BattleClassifyID>* filter = nullptr;
    bool heal_only = false;

    UnitPtr resolve_lock() const {
        UnitPtr locked;
        if (context.UnitCache) context.UnitCache->TryGetUnit(cast->LockUnit, locked);
        return locked;
    }

    // The locked unit, without taking a share of it; null when it does not resolve.
    const BattleUnit* find_lock() const {
        const auto& lock = cast->LockUnit;
        return lock && context.UnitCache ? context.UnitCache->FindUnit(lock->ClassifyId, lock->UnitId)
                                         : nullptr;
    }

    // The previous target is not passed: the choice does not depend on it.
    bool search(UnitPtr& target) const {
        static const platform::proto::Repeated<BattleClassifyID> no_filter;
        return context.TryGetNearestUnit(filter ? *filter : no_filter, Property::GetValue(cast->Range), unit,
                                         nullptr, heal_only, target);
    }

    void set_status(BattleUnitStatus status, const CastPtr& with_cast = nullptr) const {
        BattleExtension::SetStatus(unit, status, with_cast, context);
    }

    // Walks on when allowed and not already walking.
    void walk_on() const {
        if (enable_moving && unit->Status != BattleUnitStatus_Moving) set_status(BattleUnitStatus_Moving);
    }
};

void pay_energy(const CastStep& step, Fix64 dt) {
    if (!Property::Tick(step.cast->Interval, dt)) return;
    const std::int32_t amount = Property::GetValue(step.cast->Power).ToInt();
    const auto player = BattleExtension::FindPlayer(*step.context.Battle, camp_of(*step.unit));
    if (player)
        BattleExtension::EarnEnergy(player, amount);
    else
        step.context.AddEventLog("tick_cast error, no player of camp {0} for unit {1}",
                                 static_cast<std::int32_t>(camp_of(*step.unit)), step.unit->Id);
    step.context.OnDropEnergy.Invoke(step.unit, amount);
    Property::Reset(step.cast->Interval);
}

void wait_other_cast(const CastStep& step, Fix64 dt) {
    switch (step.cast->IntevalType) {
        case BattleUnitCastIntervalType_Reset:
            CommonExtension::Reset(step.cast);
            break;
        case BattleUnitCastIntervalType_Independent:
            Property::Tick(step.cast->Interval, dt);
            break;
        default:
            break;
    }
}

void step_waiting(const CastStep& step, Fix64 dt) {
    UnitPtr target;
    if (Property::Tick(step.cast->Interval, dt)) {
        if (step.search(target)) {
            step.cast->InActive = true;
            BattleExtension::SetLockTarget(step.unit, step.cast, target);
            step.set_status(BattleUnitStatus_FrontSwing, step.cast);
        } else {
            step.walk_on();
        }
        return;
    }
    const BattleUnit* locked = step.find_lock();
    if (locked && (!step.heal_only || !(locked->Property && Property::IsMaxValue(locked->Property->Hp))))
        return;
    if (step.search(target)) {
        BattleExtension::SetLockTarget(step.unit, step.cast, target);
        if (step.unit->Status != BattleUnitStatus_Idle) step.set_status(BattleUnitStatus_Idle);
    } else {
        step.walk_on();
    }
}

bool has_product_row(const CastStep& step) {
    const IConfigSource* config = nullptr;
    if (!step.context.TryGetConfigManager("tick_cast", config)) return false;
    if (config->Config<TarvaneBattleProductConfig>(step.cast->ProductId)) return true;
    step.context.AddEventLog("tick_cast error, not found product_config: {0}, unit {1}", step.cast->ProductId,
                             step.unit->Id);
    return false;
}

// Without a product row nothing is released, but the target is still searched and locked: the
// lock steers the unit's next swings like any other.
void release(const CastStep& step, const std::shared_ptr<BattleAffect>& affect) {
    const bool can_produce = has_product_row(step);
    UnitPtr target = step.resolve_lock();
    if (!target && step.search(target)) BattleExtension::SetLockTarget(step.unit, step.cast, target);
    if (target && can_produce)
        BattleExtension::ProduceProduct(step.context, step.cast->ProductId, step.cast->Power, affect,
                                        step.unit, target);
    const std::int32_t extra = Property::GetValue(step.cast->TargetCount).ToInt() - 1;
    if (!can_produce || extra < 1 || !step.filter) return;
    const auto others = step.context.GetUnitListInRange(*step.filter, Property::GetValue(step.cast->Range),
                                                        step.unit, {step.cast->LockUnit});
    for (std::size_t i = 0; i < others.size() && i < static_cast<std::size_t>(extra); ++i)
        BattleExtension::ProduceProduct(step.context, step.cast->ProductId, step.cast->Power, affect,
                                        step.unit, others[i]);
}

void step_front_swing(const CastStep& step, const std::shared_ptr<BattleAffect>& affect, Fix64 dt) {
    if (!Property::Tick(step.cast->FrontSwing, dt)) return;
    release(step, affect);
    Property::Reset(step.cast->Interval);
    Property::Reset(step.cast->FrontSwing);
    step.set_status(BattleUnitStatus_BackSwing, step.cast);
}

void step_back_swing(const CastStep& step, Fix64 dt) {
    UnitPtr target;
    if (Property::Tick(step.cast->Interval, dt) && step.search(target)) {
        BattleExtension::SetLockTarget(step.unit, step.cast, target);
        step.set_status(BattleUnitStatus_FrontSwing, step.cast);
    }
    if (step.unit->Status != BattleUnitStatus_BackSwing) {
        Property::Reset(step.cast->BackSwing);
        return;
    }
    if (!Property::Tick(step.cast->BackSwing, dt)) return;
    step.cast->InActive = false;
    if (step.search(target)) {
        BattleExtension::SetLockTarget(step.unit, step.cast, target);
        step.set_status(BattleUnitStatus_Idle);
    } else {
        step.set_status(step.enable_moving ? BattleUnitStatus_Moving : BattleUnitStatus_Idle);
    }
    Property::Reset(step.cast->BackSwing);
}

// Out of line: inlined into the pass, its many steps would have every unit's pass save and
// restore the registers they need, also for the units without a cast to step.
[[gnu::noinline]] void cast_step(const UnitPtr& unit, const CastPtr& cast, bool other_cast_active,
                                 bool enable_moving, Fix64 dt, BattleContext& context) {
    CastStep step{unit, cast, context, enable_moving};
    if (cast->AffectType == BattleAffectType_Energy) return pay_energy(step, dt);
    const auto* found = unit->AffectDict.Find(cast->AffectType);
    if (!found || !*found) return;
    // The caster's own affects are not changed by its cast step.
    const std::shared_ptr<BattleAffect>& affect = *found;
    if (other_cast_active) return wait_other_cast(step, dt);
    if (unit->ClassifyFilter) {
        step.heal_only = cast->AffectType == BattleAffectType_Cure;
        step.filter = step.heal_only ? &unit->ClassifyFilter->Cure : &unit->ClassifyFilter->Attack;
    }
    switch (unit->Status) {
        case BattleUnitStatus_Idle:
        case BattleUnitStatus_Moving:
            return step_waiting(step, dt);
        case BattleUnitStatus_FrontSwing:
            return step_front_swing(step, affect, dt);
        case BattleUnitStatus_BackSwing:
            return step_back_swing(step, dt);
        default:
            return;
    }
}

// Pushes the unit back along its path, away from the point it heads for, never past the point
// it came from.
void knock_back(const UnitPtr& unit, const BattleAttachEffect& effect, Fix64 dt) {
    BattleTickExtension::VectorPtr target;
    BattleTickExtension::VectorPtr previous;
    if (!BattleTickExtension::TryFindMovementTargetPosition(unit, target, previous)) return;
    if (!unit->ColliderInfo || !unit->ColliderInfo->Collider || !unit->ColliderInfo->Collider->Rect ||
        !unit->ColliderInfo->Collider->Rect->Position)
        return;
    auto& position = *unit->ColliderInfo->Collider->Rect->Position;
    const Fix64 step = Fix64::FromRaw(effect.SpecialAdvanceParam) * dt;
    const FixVector from = FixVector::Of(position);
    const FixVector toward = FixVector::Of(*target);
    const FixVector away = from - toward;
    Fix64 room = (FixVector::Of(*previous) - toward).Length() - away.Length();
    if (room < Fix64::Zero) room = Fix64::Zero;
    const Fix64 move = step > room ? room : step;
    (from + Geometry::Normalize(away) * move).StoreIn(position);
}

bool tick_effect(const UnitPtr& unit, const BattleAttachEffect& effect, Fix64 dt) {
    const bool ended = effect.Type != BattleAttachEffectType_Forever && Property::Tick(effect.Duration, dt);
    if (effect.SpecialAdvanceType == BattleUnitSpecialAdvanced_BeatBack) knock_back(unit, effect, dt);
    return ended;
}

// The effects end after the walk over them, so the walk never sees its dictionary change. Out of
// line, as the cast step, so that the units without effects pay nothing for it.
[[gnu::noinline]] void tick_effects(const UnitPtr& unit, const BattleUnitAttachProperty& attach, Fix64 dt) {
    std::vector<std::int32_t> ended_ids;
    for (const auto& [id, effect] : attach.AttachEffectDict) {
        if (effect && tick_effect(unit, *effect, dt)) ended_ids.push_back(id);
    }
    for (const std::int32_t id : ended_ids)
        BattleExtension::OnDetach(unit, id);
}

// The three casts in their order, each told whether another one is under way. Out of line, so
// that the units without casts pay nothing for it.
[[gnu::noinline]] void step_casts(const UnitPtr& unit, const BattleUnitProperty& property, Fix64 dt,
                                  BattleContext& context, bool enable_moving) {
    const CastPtr* const casts[] = {&property.Skill2, &property.Skill1, &property.Attack};
    const BattleUnitCastProperty* active = nullptr;
    for (const CastPtr* cast : casts) {
        if (*cast && (*cast)->InActive) {
            active = cast->get();
            break;
        }
    }
    for (const CastPtr* cast : casts) {
        if (*cast) cast_step(unit, *cast, active && active != cast->get(), enable_moving, dt, context);
    }
}

}  // namespace

void BattleTickExtension::tick_life_duration(const UnitPtr& unit, Fix64 dt, BattleContext& context) {
    if (!unit->Property || !unit->Property->LifeDuration) return;
    if (Property::Tick(unit->Property->LifeDuration, dt))
        BattleExtension::SetStatus(unit, BattleUnitStatus_WaitRemoveByLifeDuration, nullptr, context);
}

void BattleTickExtension::tick_produce(const UnitPtr& unit, Common::BattleCamp battle_camp, Fix64 dt,
                                       BattleContext& context) {
    if (!unit->Property || !unit->Property->ProduceInterval) return;
    if (!Property::Tick(unit->Property->ProduceInterval, dt)) return;
    BattleExtension::Produce(unit, context);
    Property::Reset(unit->Property->ProduceInterval);
    context.OnTriggerProduce.Invoke(battle_camp, unit, unit->FixedLocationId);
}

void BattleTickExtension::tick_attach(const UnitPtr& unit, Fix64 dt, BattleContext&) {
    // Most units carry no effect: they leave here, before the work list of the others is made.
    if (!unit->Property || !unit->Property->AttachProperty) return;
    if (unit->Property->AttachProperty->AttachEffectDict.empty()) return;
    tick_effects(unit, *unit->Property->AttachProperty, dt);
}

void BattleTickExtension::tick_cast(const UnitPtr& unit, Fix64 dt, BattleContext& context,
                                    bool enable_moving) {
    if (!unit->Property) return;
    // The casts are read in place without taking a share of the property record: a unit's
    // property record and its casts are set when the unit is made and never replaced, and the
    // caller's share of the unit keeps them alive.
    const BattleUnitProperty& property = *unit->Property;
    // Most units have no cast at all: they leave here.
    if (!property.Skill2 && !property.Skill1 && !property.Attack) return;
    step_casts(unit, property, dt, context, enable_moving);
}

}  // namespace DIDadezazev::Battle
