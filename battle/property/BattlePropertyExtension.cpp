/*
 * Keeps a property's base value and its four modifier dictionaries, and works out the effective
 * value from them on demand. Setters, removals, Attach and Detach change the inputs and set Dirty;
 * they compute nothing themselves. The next GetValue sees the flag and goes through refresh_value,
 * which stores the result and clears it. Code that writes BaseValue or a dictionary directly must
 * set Dirty too, or readers keep getting the cached number.
 */
#include "battle/property/BattlePropertyExtension.h"

#include "platform/proto/OrderedMap.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;
using ModifierDict = platform::proto::OrderedMap<std::int32_t, std::int64_t>;

// Adds each term to the running total in dictionary order, one saturating addition at a time.
void add_terms(Fix64& total, const ModifierDict& dict) {
    for (const auto& [id, value] : dict)
        total += Fix64::FromRaw(value);
}

// The scale is a copy that stays fixed during the loop, so fractions add up instead of
// compounding: 0.5 and 0.5 at scale 100 add 50 twice, not 50 and then 75.
void add_fractions(Fix64& total, const ModifierDict& dict, Fix64 scale) {
    for (const auto& [id, value] : dict)
        total += Fix64::FromRaw(value) * scale;
}

// The pointer leads into the property itself and is valid only as long as that record lives. A
// style without a dictionary gives null, which Attach and Detach take as nothing to do.
ModifierDict* dictionary_of(BattleProperty& property, BattleAttachEffectValueStyle style) {
    switch (style) {
        case BattleAttachEffectValueStyle_BaseFixed:
            return &property.BaseFixedDict;
        case BattleAttachEffectValueStyle_BasePercent:
            return &property.BasePercentDict;
        case BattleAttachEffectValueStyle_ExtraFixed:
            return &property.ExtraFixedDict;
        case BattleAttachEffectValueStyle_ExtraPercent:
            return &property.ExtraPercentDict;
        default:
            return nullptr;
    }
}

using PropertyPtr = BattlePropertyExtension::PropertyPtr;

// The member pointer names which of the four dictionaries to write, so one body serves all the Add
// methods. The same id can sit in several dictionaries at once; within one it holds a single
// value, so adding 10 and then 15 under id 7 counts as 15.
PropertyPtr set_modifier(const PropertyPtr& property, ModifierDict BattleProperty::*dict, std::int32_t id,
                         Fix64 v) {
    if (!property) return property;
    ((*property).*dict).Set(id, v.Raw());
    property->Dirty = true;
    return property;
}

// Takes id out of the named dictionary alone; entries under the same id in the other three stay in
// effect.
PropertyPtr remove_modifier(const PropertyPtr& property, ModifierDict BattleProperty::*dict,
                            std::int32_t id) {
    if (!property) return property;
    ((*property).*dict).Remove(id);
    property->Dirty = true;
    return property;
}

}  // namespace

// The base percentages scale base_value alone; the extra percentages scale the whole base part.
// Each term is added on its own, so saturation happens in dictionary order.
Fix64 BattlePropertyExtension::calculate_value(const BattleProperty& property) {
    // base stays apart from base_total because the base percentages must not see the fixed terms.
    // With base 100, base fixed 20, base percent 0.5, extra fixed 10 and extra percent 0.5, the
    // base part is 100 + 20 + 50 = 170, the extra part is 10 + 85 = 95, and the result is 265.
    const Fix64 base = Fix64::FromRaw(property.BaseValue);
    Fix64 base_total = base;
    add_terms(base_total, property.BaseFixedDict);
    add_fractions(base_total, property.BasePercentDict, base);
    Fix64 extra = Fix64::Zero;
    add_terms(extra, property.ExtraFixedDict);
    add_fractions(extra, property.ExtraPercentDict, base_total);
    return base_total + extra;
}

// Reached from GetValue when the property is dirty. Value and Dirty are updated together, so a
// clear flag means that Value matches the current inputs.
Fix64 BattlePropertyExtension::refresh_value(BattleProperty& property) {
    property.Value = calculate_value(property).Raw();
    property.Dirty = false;
    return Fix64::FromRaw(property.Value);
}

// Goes through GetValue rather than reading the Value field, which may be stale while the property
// is dirty.
std::int64_t BattlePropertyExtension::GetRawValue(const PropertyPtr& property) {
    return GetValue(property).Raw();
}

// Replaces the base and keeps the modifiers, so percentages already present apply to the new base
// at the next read.
PropertyPtr BattlePropertyExtension::SetBaseValue(const PropertyPtr& property, Fix64 v) {
    if (!property) return property;
    property->BaseValue = v.Raw();
    property->Dirty = true;
    return property;
}

PropertyPtr BattlePropertyExtension::SetBaseValue(const PropertyPtr& property, std::int32_t v) {
    return SetBaseValue(property, Fix64(v));
}

// The float becomes Fix64 here, before any arithmetic: 1.5 is stored as raw 6442450944, which is
// 1.5 x 2^32.
PropertyPtr BattlePropertyExtension::SetBaseValue(const PropertyPtr& property, float v) {
    return SetBaseValue(property, Fix64(v));
}

PropertyPtr BattlePropertyExtension::AddBaseFixed(const PropertyPtr& property, std::int32_t id, Fix64 v) {
    return set_modifier(property, &BattleProperty::BaseFixedDict, id, v);
}

PropertyPtr BattlePropertyExtension::AddBaseFixed(const PropertyPtr& property, std::int32_t id, float v) {
    return AddBaseFixed(property, id, Fix64(v));
}

// The value is a fraction, not a number of percent: 0.25 adds a quarter of the base value.
PropertyPtr BattlePropertyExtension::AddBasePercent(const PropertyPtr& property, std::int32_t id, Fix64 v) {
    return set_modifier(property, &BattleProperty::BasePercentDict, id, v);
}

PropertyPtr BattlePropertyExtension::AddBasePercent(const PropertyPtr& property, std::int32_t id, float v) {
    return AddBasePercent(property, id, Fix64(v));
}

PropertyPtr BattlePropertyExtension::AddExtraFixed(const PropertyPtr& property, std::int32_t id, Fix64 v) {
    return set_modifier(property, &BattleProperty::ExtraFixedDict, id, v);
}

PropertyPtr BattlePropertyExtension::AddExtraFixed(const PropertyPtr& property, std::int32_t id, float v) {
    return AddExtraFixed(property, id, Fix64(v));
}

// Scales the finished base part, so its effect grows with base modifiers as well as with the base
// value.
PropertyPtr BattlePropertyExtension::AddExtraPercent(const PropertyPtr& property, std::int32_t id, Fix64 v) {
    return set_modifier(property, &BattleProperty::ExtraPercentDict, id, v);
}

PropertyPtr BattlePropertyExtension::AddExtraPercent(const PropertyPtr& property, std::int32_t id, float v) {
    return AddExtraPercent(property, id, Fix64(v));
}

PropertyPtr BattlePropertyExtension::RemoveBaseFixed(const PropertyPtr& property, std::int32_t id) {
    return remove_modifier(property, &BattleProperty::BaseFixedDict, id);
}

PropertyPtr BattlePropertyExtension::RemoveBasePercent(const PropertyPtr& property, std::int32_t id) {
    return remove_modifier(property, &BattleProperty::BasePercentDict, id);
}

PropertyPtr BattlePropertyExtension::RemoveExtraFixed(const PropertyPtr& property, std::int32_t id) {
    return remove_modifier(property, &BattleProperty::ExtraFixedDict, id);
}

PropertyPtr BattlePropertyExtension::RemoveExtraPercent(const PropertyPtr& property, std::int32_t id) {
    return remove_modifier(property, &BattleProperty::ExtraPercentDict, id);
}

PropertyPtr BattlePropertyExtension::Attach(const PropertyPtr& property, std::int32_t id,
                                            const EffectValuePtr& value) {
    if (!property || !value) return property;
    if (ModifierDict* dict = dictionary_of(*property, value->ValueStyle)) {
        // The effect's number is already raw Fix64 and goes in without conversion. It is copied,
        // so a later change to the effect record does not reach the property until it is attached
        // again.
        dict->Set(id, value->Value);
        property->Dirty = true;
    }
    return property;
}

// The dictionary is chosen by the style that the value has now, so pass the same style as at
// Attach; otherwise the entry stays where it was put. The effect's number is not read.
PropertyPtr BattlePropertyExtension::Detach(const PropertyPtr& property, std::int32_t id,
                                            const EffectValuePtr& value) {
    if (!property || !value) return property;
    if (ModifierDict* dict = dictionary_of(*property, value->ValueStyle)) {
        dict->Remove(id);
        property->Dirty = true;
    }
    return property;
}

}  // namespace DIDadezazev::Battle
