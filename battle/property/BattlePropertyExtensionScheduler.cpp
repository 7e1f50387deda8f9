/*
 * Sets up, resets and reads timers that store elapsed time beside a period property. Tick advances
 * the elapsed time; the functions here compare it with the period as it is at the call.
 */
#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {

using Fix64 = platform::fix64::Fix64;
using SchedulerPtr = BattlePropertyExtension::SchedulerPtr;

SchedulerPtr BattlePropertyExtension::InitRaw(const SchedulerPtr& scheduler, std::int64_t raw_period) {
    if (!scheduler) return scheduler;
    // A new period property discards modifiers attached to the old one, so effects still running
    // must be attached again.
    scheduler->Value = std::make_shared<BattleProperty>();
    SetBaseValue(scheduler->Value, Fix64::FromRaw(raw_period));
    scheduler->EscapeValue = 0;
    return scheduler;
}

SchedulerPtr BattlePropertyExtension::Init(const SchedulerPtr& scheduler, float seconds) {
    return InitRaw(scheduler, Fix64(seconds).Raw());
}

// Clears the elapsed time but keeps the period and its modifiers.
SchedulerPtr BattlePropertyExtension::Reset(const SchedulerPtr& scheduler) {
    if (scheduler) scheduler->EscapeValue = 0;
    return scheduler;
}

float BattlePropertyExtension::Percent(const SchedulerPtr& scheduler) {
    if (!scheduler) return 0.0f;
    const Fix64 length = period(*scheduler);
    // Handled before the division, which has no answer for a zero period.
    if (length == Fix64::Zero) return IsArrived(scheduler) ? 1.0f : 0.0f;
    return (Fix64::FromRaw(scheduler->EscapeValue) / length).ToFloat();
}

bool BattlePropertyExtension::IsArrived(const SchedulerPtr& scheduler) {
    return scheduler && Fix64::FromRaw(scheduler->EscapeValue) >= period(*scheduler);
}

// Changes the period, not the elapsed time: 3 s of 4 s with an extra fixed 2 s becomes 3 s of 6 s,
// so Percent falls from 0.75 to 0.5.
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
