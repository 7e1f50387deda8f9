/*
 * Keeps a current value beside a maximum and an optional minimum that are properties themselves.
 * Bounds are read through GetValue when an operation needs them, so modifiers on them count at
 * once, but the stored value moves only in Init, Add and Sub.
 */
#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

using Fix64 = platform::fix64::Fix64;
using RangePtr = BattlePropertyExtension::RangePtr;

// The explicit zero matches what GetValue answers for a missing property.
Fix64 BattlePropertyExtension::lower_bound(const BattleRangeProperty& range) {
    return range.Min ? GetValue(range.Min) : Fix64::Zero;
}

RangePtr BattlePropertyExtension::Init(const RangePtr& range, Fix64 v) {
    if (!range) return range;
    // A fresh maximum drops all modifiers of the old one, and anyone still holding the old record
    // no longer affects this range. Min is left as it was.
    range->Max = std::make_shared<BattleProperty>();
    SetBaseValue(range->Max, v);
    range->Value = v.Raw();
    return range;
}

RangePtr BattlePropertyExtension::Init(const RangePtr& range, float v) {
    return Init(range, Fix64(v));
}

RangePtr BattlePropertyExtension::Add(const RangePtr& range, Fix64 v) {
    if (!range) return range;
    const Fix64 sum = Fix64::FromRaw(range->Value) + v;
    const Fix64 max = GetValue(range->Max);
    // With 90 of 100, adding 25 stores 100, not 115.
    range->Value = (sum > max ? max : sum).Raw();
    return range;
}

RangePtr BattlePropertyExtension::Add(const RangePtr& range, float v) {
    return Add(range, Fix64(v));
}

RangePtr BattlePropertyExtension::Sub(const RangePtr& range, Fix64 v) {
    if (!range) return range;
    const Fix64 rest = Fix64::FromRaw(range->Value) - v;
    const Fix64 low = lower_bound(*range);
    // With 30 left and no minimum, subtracting 50 stores 0, not -20.
    range->Value = (rest < low ? low : rest).Raw();
    return range;
}

RangePtr BattlePropertyExtension::Sub(const RangePtr& range, float v) {
    return Sub(range, Fix64(v));
}

// Compares raw bits for exact equality; a missing range answers false.
bool BattlePropertyExtension::IsMinValue(const RangePtr& range) {
    return range && range->Value == lower_bound(*range).Raw();
}

bool BattlePropertyExtension::IsMaxValue(const RangePtr& range) {
    return range && range->Value == GetRawValue(range->Max);
}

float BattlePropertyExtension::CurrentValue(const RangePtr& range) {
    return range ? Fix64::FromRaw(range->Value).ToFloat() : 0.0f;
}

float BattlePropertyExtension::Percent(const RangePtr& range) {
    if (!range) return 0.0f;
    const Fix64 max = GetValue(range->Max);
    if (max == Fix64::Zero) return 0.0f;
    // Divides in Fix64 and converts last: 30 of 120 gives 0.25.
    return (Fix64::FromRaw(range->Value) / max).ToFloat();
}

// Modifies the maximum and leaves the current value alone: at 100 of 100, an extra fixed 25 makes
// it 100 of 125.
RangePtr BattlePropertyExtension::Attach(const RangePtr& range, std::int32_t id,
                                         const EffectValuePtr& value) {
    if (range) Attach(range->Max, id, value);
    return range;
}

RangePtr BattlePropertyExtension::Detach(const RangePtr& range, std::int32_t id,
                                         const EffectValuePtr& value) {
    if (range) Detach(range->Max, id, value);
    return range;
}

}  // namespace DIDadezazev::Battle
