#pragma once

#include <cstdint>
#include <memory>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// The modifiable numbers of a unit: a property's effective value from its base and four
// insertion-ordered modifier dictionaries (cached until something changes), a current value
// between bounds (hit points), a timer whose period is a property, and the lookup of a unit's
// property by name. All arithmetic is Fix64, summed in dictionary order, so every party computes
// the same bits. Float arguments are converted to Fix64 first (x 2^32, truncated). Operations
// returning a record return the one passed in; a missing record is left alone and reads as 0.
class BattlePropertyExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using PropertyPtr = std::shared_ptr<BattleProperty>;
    using RangePtr = std::shared_ptr<BattleRangeProperty>;
    using SchedulerPtr = std::shared_ptr<BattleSchedulerProperty>;
    using EffectValuePtr = std::shared_ptr<BattleAttachEffectValue>;
    using UnitPtr = std::shared_ptr<BattleUnit>;

    // BattleProperty. The effective value is recomputed only when dirty.
    static Fix64 GetValue(const PropertyPtr& property);
    static std::int64_t GetRawValue(const PropertyPtr& property);
    static PropertyPtr SetBaseValue(const PropertyPtr& property, Fix64 v);
    static PropertyPtr SetBaseValue(const PropertyPtr& property, std::int32_t v);
    static PropertyPtr SetBaseValue(const PropertyPtr& property, float v);
    // Insert or replace the modifier under id.
    static PropertyPtr AddBaseFixed(const PropertyPtr& property, std::int32_t id, Fix64 v);
    static PropertyPtr AddBaseFixed(const PropertyPtr& property, std::int32_t id, float v);
    static PropertyPtr AddBasePercent(const PropertyPtr& property, std::int32_t id, Fix64 v);
    static PropertyPtr AddBasePercent(const PropertyPtr& property, std::int32_t id, float v);
    static PropertyPtr AddExtraFixed(const PropertyPtr& property, std::int32_t id, Fix64 v);
    static PropertyPtr AddExtraFixed(const PropertyPtr& property, std::int32_t id, float v);
    static PropertyPtr AddExtraPercent(const PropertyPtr& property, std::int32_t id, Fix64 v);
    static PropertyPtr AddExtraPercent(const PropertyPtr& property, std::int32_t id, float v);
    // Marks the property dirty whether or not id was there.
    static PropertyPtr RemoveBaseFixed(const PropertyPtr& property, std::int32_t id);
    static PropertyPtr RemoveBasePercent(const PropertyPtr& property, std::int32_t id);
    static PropertyPtr RemoveExtraFixed(const PropertyPtr& property, std::int32_t id);
    static PropertyPtr RemoveExtraPercent(const PropertyPtr& property, std::int32_t id);
    // The value's style picks the dictionary; Modify changes nothing.
    static PropertyPtr Attach(const PropertyPtr& property, std::int32_t id, const EffectValuePtr& value);
    static PropertyPtr Detach(const PropertyPtr& property, std::int32_t id, const EffectValuePtr& value);

    // BattleRangeProperty: an absent lower bound counts as 0.
    static RangePtr Init(const RangePtr& range, Fix64 v);
    static RangePtr Init(const RangePtr& range, float v);
    // Never above the maximum.
    static RangePtr Add(const RangePtr& range, Fix64 v);
    static RangePtr Add(const RangePtr& range, float v);
    // Never below the lower bound (only that bound is applied).
    static RangePtr Sub(const RangePtr& range, Fix64 v);
    static RangePtr Sub(const RangePtr& range, float v);
    static bool IsMinValue(const RangePtr& range);
    static bool IsMaxValue(const RangePtr& range);
    static float CurrentValue(const RangePtr& range);
    // value / maximum, not clamped; a zero maximum has nothing to fill and answers 0.
    static float Percent(const RangePtr& range);
    static RangePtr Attach(const RangePtr& range, std::int32_t id, const EffectValuePtr& value);
    static RangePtr Detach(const RangePtr& range, std::int32_t id, const EffectValuePtr& value);

    // BattleSchedulerProperty: a timer whose period is a property. A negative period never
    // arrives; a period of 0 (or none yet) arrives at once. The timer stops at its period and
    // stays arrived until Reset.
    static SchedulerPtr InitRaw(const SchedulerPtr& scheduler, std::int64_t raw_period);
    static SchedulerPtr Init(const SchedulerPtr& scheduler, float seconds);
    static bool Tick(const SchedulerPtr& scheduler, Fix64 dt);
    // current_frame_end_tick is true only on the call that made the timer arrive.
    static bool Tick(const SchedulerPtr& scheduler, Fix64 dt, bool& current_frame_end_tick);
    static SchedulerPtr Reset(const SchedulerPtr& scheduler);
    // elapsed / period, not clamped; a zero period answers 1 once arrived (0 otherwise).
    static float Percent(const SchedulerPtr& scheduler);
    static bool IsArrived(const SchedulerPtr& scheduler);
    static SchedulerPtr Attach(const SchedulerPtr& scheduler, std::int32_t id, const EffectValuePtr& value);
    static SchedulerPtr Detach(const SchedulerPtr& scheduler, std::int32_t id, const EffectValuePtr& value);

    // Lookups of a unit's property by name; false with a null result when the name is not handled
    // by the overload or the record is absent. Hp is the range overload's only name and is
    // reported found even when the unit has no hp (the result is then null).
    static bool TryGetProperty(const UnitPtr& battle_unit, Common::PropertyName property_name,
                               RangePtr& property);
    static bool TryGetProperty(const UnitPtr& battle_unit, Common::PropertyName property_name,
                               PropertyPtr& property);
    static bool TryGetProperty(const UnitPtr& battle_unit, Common::PropertyName property_name,
                               SchedulerPtr& property);
    // Attack, Skill_1 or Skill_2 with Power or Range.
    static bool TryGetProperty(const UnitPtr& battle_unit, Common::PropertyName property_name,
                               Common::CastPropertyName cast_property_name, PropertyPtr& property);
    // Attack, Skill_1 or Skill_2 with Interval, FrontSwing or BackSwing.
    static bool TryGetProperty(const UnitPtr& battle_unit, Common::PropertyName property_name,
                               Common::CastPropertyName cast_property_name, SchedulerPtr& property);

private:
    static Fix64 calculate_value(const BattleProperty& property);
    static Fix64 refresh_value(BattleProperty& property);
    static Fix64 lower_bound(const BattleRangeProperty& range);
    static Fix64 period(const BattleSchedulerProperty& scheduler);
    static std::shared_ptr<BattleUnitCastProperty> cast_of(const BattleUnitProperty& property,
                                                           Common::PropertyName property_name);
};

// Inline: movement, casts and timers read clean values every frame; only a changed one is worked
// out again, out of line.
inline platform::fix64::Fix64 BattlePropertyExtension::GetValue(const PropertyPtr& property) {
    if (!property) return Fix64::Zero;
    if (property->Dirty) return refresh_value(*property);
    return Fix64::FromRaw(property->Value);
}

// Inline: every unit's timers are ticked every frame.
// The period is read on every call, so an effect that changes a running timer's period counts at
// the next tick.
inline platform::fix64::Fix64 BattlePropertyExtension::period(const BattleSchedulerProperty& scheduler) {
    return GetValue(scheduler.Value);
}

inline bool BattlePropertyExtension::Tick(const SchedulerPtr& scheduler, Fix64 dt,
                                          bool& current_frame_end_tick) {
    current_frame_end_tick = false;
    if (!scheduler) return false;
    const Fix64 length = period(*scheduler);
    if (length < Fix64::Zero) return false;
    const Fix64 escape = Fix64::FromRaw(scheduler->EscapeValue);
    if (escape >= length) return true;
    const Fix64 elapsed = escape + dt;
    if (elapsed >= length) {
        scheduler->EscapeValue = length.Raw();
        current_frame_end_tick = true;
        return true;
    }
    scheduler->EscapeValue = elapsed.Raw();
    return false;
}

inline bool BattlePropertyExtension::Tick(const SchedulerPtr& scheduler, Fix64 dt) {
    bool current_frame_end_tick = false;
    return Tick(scheduler, dt, current_frame_end_tick);
}

}  // namespace DIDadezazev::Battle
