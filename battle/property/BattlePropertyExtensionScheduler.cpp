#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

using Fix64 = platform::fix64::Fix64;
using SchedulerPtr = BattlePropertyExtension::SchedulerPtr;

// Read on every call, so an effect that changes a running timer's period counts at the next tick.
// A clean value is read in place (the timers of every unit are read every frame); a changed one is
// worked out again by GetValue.
Fix64 BattlePropertyExtension::period(const BattleSchedulerProperty& scheduler) {
    const BattleProperty* value = scheduler.Value.get();
    if (value && !value->Dirty) return Fix64::FromRaw(value->Value);
    return GetValue(scheduler.Value);
}

SchedulerPtr BattlePropertyExtension::InitRaw(const SchedulerPtr& scheduler, std::int64_t raw_period) {
    if (!scheduler) return scheduler;
    scheduler->Value = std::make_shared<BattleProperty>();
    SetBaseValue(scheduler->Value, Fix64::FromRaw(raw_period));
    scheduler->EscapeValue = 0;
    return scheduler;
}

SchedulerPtr BattlePropertyExtension::Init(const SchedulerPtr& scheduler, float seconds) {
    return InitRaw(scheduler, Fix64(seconds).Raw());
}

bool BattlePropertyExtension::Tick(const SchedulerPtr& scheduler, Fix64 dt) {
    bool current_frame_end_tick = false;
    return Tick(scheduler, dt, current_frame_end_tick);
}

bool BattlePropertyExtension::Tick(const SchedulerPtr& scheduler, Fix64 dt, bool& current_frame_end_tick) {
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

SchedulerPtr BattlePropertyExtension::Reset(const SchedulerPtr& scheduler) {
    if (scheduler) scheduler->EscapeValue = 0;
    return scheduler;
}

float BattlePropertyExtension::Percent(const SchedulerPtr& scheduler) {
    if (!scheduler) return 0.0f;
    const Fix64 length = period(*scheduler);
    if (length == Fix64::Zero) return IsArrived(scheduler) ? 1.0f : 0.0f;
    return (Fix64::FromRaw(scheduler->EscapeValue) / length).ToFloat();
}

bool BattlePropertyExtension::IsArrived(const SchedulerPtr& scheduler) {
    return scheduler && Fix64::FromRaw(scheduler->EscapeValue) >= period(*scheduler);
}

SchedulerPtr BattlePropertyExtension::Attach(const SchedulerPtr& scheduler, std::int32_t id,
                                             const EffectValuePtr& value) {
    if (scheduler) Attach(scheduler->Value, id, value);
    return scheduler;
}

SchedulerPtr BattlePropertyExtension::Detach(const SchedulerPtr& scheduler, std::int32_t id,
                                             const EffectValuePtr& value) {
    if (scheduler) Detach(scheduler->Value, id, value);
    return scheduler;
}

}  // namespace DIDadezazev::Battle
