/*
 * Turns element configs into attach effects and puts them on units or takes them off.
 * CreateAttachEffect copies the config into an effect whose value list holds the non-zero
 * modifiers, and OnAttach stores a copy on the unit and hands each value to the property it
 * modifies. OnDetach walks that stored copy, resolves the same targets again through
 * try_get_effect_target and takes the modifiers away. The effect id ties both halves together, as
 * it is the key of the unit's dictionary and of the modifiers.
 */
#include "battle/core/BattleExtensionAttachEffect.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/records/TarvaneBattleElementConfig.h"
#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace BattleExtension {
namespace {
void fill_effect_value(BattleAttachEffect& attach_effect, const TarvaneBattleElementConfig& element_config);
bool try_get_effect_target(const UnitPtr& battle_unit, const BattleAttachEffectValue& value,
                           std::shared_ptr<BattleProperty>& target);
}  // namespace
}  // namespace BattleExtension

namespace {

using platform::fix64::Fix64;
using Property = BattlePropertyExtension;

void append_value(BattleAttachEffect& effect, float value, Common::PropertyName property_name,
                  Common::CastPropertyName cast_property_name, BattleAttachEffectValueStyle value_style) {
    // Zero in the config means that the element does not touch this property, so no entry is made.
    // An element with just AttackPV set to 0.2 ends up with a list of one value.
    if (value == 0.0f) return;
    auto effect_value = std::make_shared<BattleAttachEffectValue>();
    effect_value->PropertyName = property_name;
    effect_value->CastPropertyName = cast_property_name;
    effect_value->ValueStyle = value_style;
    // Value holds the raw fixed-point bits, not a plain number, so code that reads it has to go
    // through Fix64::FromRaw.
    effect_value->Value = Fix64(value).Raw();
    effect.EffectValueList.Add(effect_value);
}

// A timer is modified through its period, the scheduler's Value. A missing scheduler and a
// scheduler without a period both give false and a null target.
bool period_of(const std::shared_ptr<BattleSchedulerProperty>& scheduler,
               std::shared_ptr<BattleProperty>& target) {
    target = scheduler ? scheduler->Value : nullptr;
    return target != nullptr;
}

std::shared_ptr<BattleUnitAttachProperty> attach_property_of(const BattleExtension::UnitPtr& battle_unit) {
    if (!battle_unit || !battle_unit->Property) {
        Logger::Error("BattleExtension attach effect error, unit has no property record");
        return nullptr;
    }
    // The record is created on the first attach. OnDetach does not create it and treats a unit
    // without one as having no effects.
    if (!battle_unit->Property->AttachProperty)
        battle_unit->Property->AttachProperty = std::make_shared<BattleUnitAttachProperty>();
    return battle_unit->Property->AttachProperty;
}

}  // namespace

std::shared_ptr<BattleAttachEffect> BattleExtension::CreateAttachEffect(
    const TarvaneBattleElementConfig& element_config, const IConfigSource&) {
    auto effect = std::make_shared<BattleAttachEffect>();
    effect->Type = static_cast<BattleAttachEffectType>(element_config.Type);
    effect->Id = CommonExtension::ParseMainID(element_config.ID);
    effect->Level = element_config.Level;
    effect->SpecialAdvanceType = static_cast<BattleUnitSpecialAdvanced>(element_config.SpecialAdvanceType);
    // Kept as raw fixed-point bits, like the Value of the list entries.
    effect->SpecialAdvanceParam = Fix64(element_config.SpecialAdvanceParam).Raw();
    fill_effect_value(*effect, element_config);
    return effect;
}

namespace BattleExtension {
namespace {
void fill_effect_value(BattleAttachEffect& attach_effect, const TarvaneBattleElementConfig& element_config) {
    // The duration is set even when it is zero, unlike the modifiers below, which are left out
    // then.
    attach_effect.Duration =
        Property::Init(std::make_shared<BattleSchedulerProperty>(), element_config.Duration);
    using enum Common::PropertyName;
    using enum Common::CastPropertyName;
    // Each property has two config fields, PV for a percentage of the base and EV for a fixed
    // amount. They become separate entries, so both can act on one property at once.
    append_value(attach_effect, element_config.AttackPV, PropertyName_Attack, CastPropertyName_Power,
                 BattleAttachEffectValueStyle_BasePercent);
    append_value(attach_effect, element_config.AttackEV, PropertyName_Attack, CastPropertyName_Power,
                 BattleAttachEffectValueStyle_BaseFixed);
    // Interval names a cast timer, so these two entries reach the timer's period by way of
    // period_of.
    append_value(attach_effect, element_config.AttackIntervalPV, PropertyName_Attack,
                 CastPropertyName_Interval, BattleAttachEffectValueStyle_BasePercent);
    append_value(attach_effect, element_config.AttackIntervalEV, PropertyName_Attack,
                 CastPropertyName_Interval, BattleAttachEffectValueStyle_BaseFixed);
    // Move speed belongs to no cast. The cast name is just a filler here, since
    // try_get_effect_target does not read it for this property.
    append_value(attach_effect, element_config.MoveSpeedPV, PropertyName_MoveSpeed, CastPropertyName_Power,
                 BattleAttachEffectValueStyle_BasePercent);
    append_value(attach_effect, element_config.MoveSpeedEV, PropertyName_MoveSpeed, CastPropertyName_Power,
                 BattleAttachEffectValueStyle_BaseFixed);
}
}  // namespace
}  // namespace BattleExtension

// The property that takes the value's modifier: a cast's power or range, the period of a cast
// timer or of the life and deploy timers, or defence, move speed or death energy.
namespace BattleExtension {
namespace {
bool try_get_effect_target(const UnitPtr& battle_unit, const BattleAttachEffectValue& value,
                           std::shared_ptr<BattleProperty>& target) {
    target = nullptr;
    std::shared_ptr<BattleSchedulerProperty> scheduler;
    switch (value.PropertyName) {
        case Common::PropertyName_Attack:
        case Common::PropertyName_Skill_1:
        case Common::PropertyName_Skill_2:
            // The type of the out argument selects the overload. Plain cast properties such as
            // power are tried first. A timer such as the interval is not found that way, so the
            // second lookup asks for a scheduler and takes its period.
            if (Property::TryGetProperty(battle_unit, value.PropertyName, value.CastPropertyName, target))
                return true;
            return Property::TryGetProperty(battle_unit, value.PropertyName, value.CastPropertyName,
                                            scheduler) &&
                   period_of(scheduler, target);
        case Common::PropertyName_Defence:
        case Common::PropertyName_MoveSpeed:
        case Common::PropertyName_DeathEnergy:
            return Property::TryGetProperty(battle_unit, value.PropertyName, target);
        case Common::PropertyName_LifeDuration:
        case Common::PropertyName_DeployDuration:
            return Property::TryGetProperty(battle_unit, value.PropertyName, scheduler) &&
                   period_of(scheduler, target);
        // Other property names have no target, and OnAttach and OnDetach skip such a value without
        // logging.
        default:
            return false;
    }
}
}  // namespace
}  // namespace BattleExtension

void BattleExtension::OnAttach(const UnitPtr& battle_unit,
                               const std::shared_ptr<BattleAttachEffect>& attach_effect) {
    if (!attach_effect) return;
    const auto attach_property = attach_property_of(battle_unit);
    if (!attach_property) return;
    const std::int32_t id = attach_effect->Id;
    // Must come before the new record is stored. Set would otherwise replace the old value list,
    // and OnDetach could no longer tell which properties still carry the old modifiers. For an id
    // the unit does not hold, this call does nothing.
    OnDetach(battle_unit, id);
    attach_property->AttachEffectDict.Set(id, attach_effect->Clone());
    for (const auto& value : attach_effect->EffectValueList) {
        std::shared_ptr<BattleProperty> target;
        // A value without a target stays in the stored list but modifies nothing.
        if (try_get_effect_target(battle_unit, *value, target)) Property::Attach(target, id, value);
    }
}

void BattleExtension::OnDetach(const UnitPtr& battle_unit, std::int32_t affect_id) {
    if (!battle_unit || !battle_unit->Property || !battle_unit->Property->AttachProperty) return;
    auto& effects = battle_unit->Property->AttachProperty->AttachEffectDict;
    std::shared_ptr<BattleAttachEffect> stored;
    // An unknown id is not an error, which lets OnAttach call this method unconditionally.
    if (!effects.TryGetValue(affect_id, stored)) return;
    for (const auto& value : stored->EffectValueList) {
        std::shared_ptr<BattleProperty> target;
        if (try_get_effect_target(battle_unit, *value, target)) Property::Detach(target, affect_id, value);
    }
    // The record goes last, once its value list has been walked.
    effects.Remove(affect_id);
}

bool BattleExtension::IsValueContain(BattleUnitSpecialAdvanced special_advance, std::int32_t value) {
    // True when the two share at least one bit, not when they are equal: 2 against 6 gives 2 and
    // is true, 2 against 5 gives 0 and is false. A zero on either side gives false.
    return (static_cast<std::int32_t>(special_advance) & value) != 0;
}

bool BattleExtension::IsValueContain(BattleLevelModuleValue module_value, std::int32_t value) {
    return (static_cast<std::int32_t>(module_value) & value) != 0;
}

// Every part is allocated here, so the pointers are not null, but period_of finds no target in the
// three timers until they are given a Value.
std::shared_ptr<BattleUnitCastProperty> BattleExtension::CreateCastProperty(
    const std::shared_ptr<BattleUnitProperty>&) {
    auto cast = std::make_shared<BattleUnitCastProperty>();
    cast->Power = std::make_shared<BattleProperty>();
    cast->Range = std::make_shared<BattleProperty>();
    cast->TargetCount = std::make_shared<BattleProperty>();
    cast->Interval = std::make_shared<BattleSchedulerProperty>();
    cast->FrontSwing = std::make_shared<BattleSchedulerProperty>();
    cast->BackSwing = std::make_shared<BattleSchedulerProperty>();
    return cast;
}

}  // namespace DIDadezazev::Battle
