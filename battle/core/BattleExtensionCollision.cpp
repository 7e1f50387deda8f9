/*
 * Applies one hit of a unit's affect to a list of targets and books the result. ApplyCollision
 * first fetches the attacker's statistics entry, then hands entry and targets to the damage or the
 * healing pass, which change each target's hit points, status and attached effects. The chained
 * product and the collision event come after that pass, so both see the targets as the hit left
 * them. Totals gather in the battle's Statistics, keyed by camp and then by config id, so units of
 * one camp with the same config id share an entry.
 */
#include "battle/core/BattleExtensionCollision.h"
#include "battle/common/CommonExtension.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionAttachEffect.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using UnitPtr = BattleExtension::UnitPtr;

// The last decimal digit of ClassifyId is taken as the camp: a value of 21 would give 21 % 10 = 1.
// Units without a SrcConfigReference are gathered under config id 0.
std::shared_ptr<BattleStatisticsUnit> statistics_entry(Battle& battle, const BattleUnit& unit) {
    if (!battle.Statistics) battle.Statistics = std::make_shared<BattleStatistics>();
    const std::int32_t camp = static_cast<std::int32_t>(unit.ClassifyId) % 10;
    const auto camp_statistics = CommonExtension::EnsureGetValue(battle.Statistics->CampDict, camp);
    camp_statistics->BattleCamp = static_cast<Common::BattleCamp>(camp);
    const std::int32_t config_id = unit.SrcConfigReference ? unit.SrcConfigReference->ConfigId : 0;
    const auto entry = CommonExtension::EnsureGetValue(camp_statistics->UnitDict, config_id);
    entry->UnitId = config_id;
    return entry;
}

void attach_effects(const BattleUnit& unit, const BattleAffect& affect, const UnitPtr& target,
                    BattleContext& context) {
    for (const auto& effect : affect.AttachEffectList) {
        if (!effect) continue;
        BattleExtension::OnAttach(target, effect);
        context.AddInfoLog("ApplyCollision [{0}-{1}]: damage attach effect {2}", EnumText(unit.ClassifyId),
                           unit.Id, effect->Id);
    }
}

// A target that fails this test is logged and skipped by the caller's loop; the other targets of
// the same hit are still resolved.
bool has_hp(const UnitPtr& target, const BattleUnit& unit, BattleContext& context) {
    if (target && target->Property && target->Property->Hp) return true;
    context.AddEventLog("ApplyCollision [{0}-{1}] error, target without hit points",
                        EnumText(unit.ClassifyId), unit.Id);
    return false;
}

void apply_hurt(const UnitPtr& unit, const BattleAffect& affect, const BattleExtension::UnitList& targets,
                BattleStatisticsUnit& statistics, BattleContext& context) {
    // Power is read once, before the loop, so each target of this hit faces the same value even if
    // an earlier target's effects change something.
    const Fix64 power = BattlePropertyExtension::GetValue(affect.Power);
    for (const auto& target : targets) {
        if (!has_hp(target, *unit, context)) continue;
        const Fix64 defence = BattlePropertyExtension::GetValue(target->Property->Defence);
        // Defence is a percentage taken off the power: power 200 against defence 25 gives 200 * (1
        // - 0.25) = 150, and defence 100 leaves no damage.
        const Fix64 damage = power * (Fix64::One - defence / Fix64(100));
        // The total is stored as a raw fixed-point number, so it has to be wrapped, added to and
        // unwrapped again. It grows by the computed damage, not by the hit points the target had
        // left.
        statistics.HurtValue = (Fix64::FromRaw(statistics.HurtValue) + damage).Raw();
        BattlePropertyExtension::Sub(target->Property->Hp, damage);
        // Death is tested after the subtraction and comes before the effects, so a target killed
        // by this hit gets none attached.
        if (BattlePropertyExtension::IsMinValue(target->Property->Hp)) {
            BattleExtension::SetStatus(target, BattleUnitStatus_WaitRemoveByDeath, nullptr, context);
            // The kill is credited to the unit behind the attacker, its SrcUnit, and not to the
            // attacking unit itself.
            target->KillerUnit = unit->SrcUnit;
        } else if (!affect.AttachEffectList.empty() &&
                   !BattleExtension::IsValueContain(BattleUnitSpecialAdvanced_ImmunityDebuff,
                                                    target->Property->SpecialAdvancedValue)) {
            attach_effects(*unit, affect, target, context);
        }
        context.AddInfoLog("ApplyCollision [{0}-{1}]: damage {2}, IsDeath {3}", EnumText(unit->ClassifyId),
                           unit->Id, damage, target->Status == BattleUnitStatus_WaitRemoveByDeath);
    }
}

void apply_cure(const UnitPtr& unit, const BattleAffect& affect, const BattleExtension::UnitList& targets,
                BattleStatisticsUnit& statistics, BattleContext& context) {
    const Fix64 power = BattlePropertyExtension::GetValue(affect.Power);
    for (const auto& target : targets) {
        if (!has_hp(target, *unit, context)) continue;
        // Taken before healing. A target that is no longer alive regains nothing and adds nothing
        // to CureValue.
        const bool alive = BattleExtension::IsAlive(target);
        if (alive) {
            BattlePropertyExtension::Add(target->Property->Hp, power);
            statistics.CureValue = (Fix64::FromRaw(statistics.CureValue) + power).Raw();
        }
        // Effects are attached whether or not the target is alive, and the debuff immunity that
        // the damage pass checks plays no part here.
        if (!affect.AttachEffectList.empty()) attach_effects(*unit, affect, target, context);
        context.AddInfoLog("ApplyCollision [{0}-{1}]: cure {2}, IsAlive {3}", EnumText(unit->ClassifyId),
                           unit->Id, power, alive);
    }
}

// The chained affect comes from the unit's own AffectDict, not from the affect that caused this
// hit, so a damaging and a healing hit can both set it off.
void produce_chained(const UnitPtr& unit, const UnitPtr& first_target, BattleContext& context) {
    const auto* chained = unit->AffectDict.Find(BattleAffectType_Produce);
    // Find returns a pointer to the stored value, so a missing key and a null entry are two
    // separate cases; both mean that nothing is chained.
    if (!chained || !*chained) return;
    const auto& affect = *chained;
    if (!affect->ProduceInfo) {
        context.AddEventLog("ApplyCollision [{0}-{1}] error, chained product without produce info",
                            EnumText(unit->ClassifyId), unit->Id);
        return;
    }
    BattleExtension::ProduceProduct(context, affect->ProduceInfo->ConfigId, affect->Power, affect, unit,
                                    first_target);
}

}  // namespace

void BattleExtension::ApplyCollision(const UnitPtr& unit, const std::shared_ptr<BattleAffect>& affect,
                                     const UnitList& target_unit_list, BattleContext& context) {
    // The empty-list test also protects the call to front() below.
    if (!unit || !affect || target_unit_list.empty() || !context.Battle) return;
    const auto statistics = statistics_entry(*context.Battle, *unit);
    switch (affect->Type) {
        case BattleAffectType_Hurt:
            apply_hurt(unit, *affect, target_unit_list, *statistics, context);
            break;
        case BattleAffectType_Cure:
            apply_cure(unit, *affect, target_unit_list, *statistics, context);
            break;
        // Other affect types leave the targets unchanged here but still go on to the chained
        // product and the event.
        default:
            break;
    }
    produce_chained(unit, target_unit_list.front(), context);
    context.OnApplyCollision.Invoke(unit, affect, target_unit_list);
}

}  // namespace DIDadezazev::Battle
