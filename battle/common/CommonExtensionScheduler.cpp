/*
 * Advances and queries the timers, limited repeaters and list cursors kept in battle records. All
 * state lives in the record passed in, so a caller sets it up with Init, feeds elapsed time
 * through Tick or TickCount, and restarts it with Reset. Plain timers latch once arrived, whereas
 * the counter timer subtracts its period and goes on until its firings are used up. The cursor
 * works on a list instead of time: SetMax bounds it and Next moves it. A null record is accepted
 * throughout and changes nothing.
 */
#include <algorithm>

#include "battle/common/CommonExtensionScheduler.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;

float clamp_unit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Millisecond timers wrap like the records' int64 fields instead of overflowing.
int64_t wrapping_add(int64_t a, int64_t b) {
    // Unsigned sums are defined modulo 2^64, so the largest int64 plus 1 becomes the smallest
    // instead of undefined behaviour.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t wrapping_sub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

}  // namespace

// SchedulerFloat

std::shared_ptr<Common::SchedulerFloat> CommonExtension::Init(const std::shared_ptr<SchedulerFloat>& s,
                                                              float v) {
    if (!s) return s;
    s->Value = v;
    s->EscapeValue = 0;
    return s;
}

std::shared_ptr<Common::SchedulerFloat> CommonExtension::Reset(const std::shared_ptr<SchedulerFloat>& s) {
    if (s) s->EscapeValue = 0;
    return s;
}

bool CommonExtension::Tick(const std::shared_ptr<SchedulerFloat>& s, float dt) {
    if (!s || s->Value <= 0) return false;
    // An arrived timer keeps answering true and stops accumulating until it is reset, so dt is
    // ignored from here on.
    if (s->EscapeValue >= s->Value) return true;
    // The overshoot stays in the record: a period of 1.0 at 0.9 with dt 0.3 ends at 1.2.
    s->EscapeValue += dt;
    return s->EscapeValue >= s->Value;
}

bool CommonExtension::IsArrived(const std::shared_ptr<SchedulerFloat>& s) {
    // Unlike Tick, this does not exclude periods of 0 or less: a fresh timer with period 0 counts
    // as arrived here, though its Tick returns false.
    return s && s->EscapeValue >= s->Value;
}

// A zero period would divide by zero (not a number for an elapsed 0); it answers what IsArrived
// says instead.
float CommonExtension::Percent(const std::shared_ptr<SchedulerFloat>& s) {
    if (!s) return 0;
    if (s->Value == 0) return IsArrived(s) ? 1.0f : 0.0f;
    return clamp_unit(s->EscapeValue / s->Value);
}

// SchedulerLong

std::shared_ptr<Common::SchedulerLong> CommonExtension::Init(const std::shared_ptr<SchedulerLong>& s,
                                                             int64_t v) {
    if (!s) return s;
    s->Value = v;
    s->EscapeValue = 0;
    return s;
}

std::shared_ptr<Common::SchedulerLong> CommonExtension::Reset(const std::shared_ptr<SchedulerLong>& s,
                                                              int64_t v) {
    // v is the elapsed time to start from, not a new period; Value stays as it was.
    if (s) s->EscapeValue = v;
    return s;
}

bool CommonExtension::Tick(const std::shared_ptr<SchedulerLong>& s, int64_t dt) {
    if (!s || s->Value <= 0) return false;
    // While a whole period is still left over, this returns before adding dt. A fixed-step loop
    // should therefore use up the leftover periods with Sub before it passes new time in.
    if (s->EscapeValue >= s->Value) return true;
    s->EscapeValue = wrapping_add(s->EscapeValue, dt);
    return s->EscapeValue >= s->Value;
}

std::shared_ptr<Common::SchedulerLong> CommonExtension::Sub(const std::shared_ptr<SchedulerLong>& s,
                                                            int64_t v) {
    // With period 50 and 120 elapsed, two calls with v = 50 leave 70 and then 20, so two steps run
    // and 20 carries over. Nothing stops the result from going below zero.
    if (s) s->EscapeValue = wrapping_sub(s->EscapeValue, v);
    return s;
}

// SchedulerFix64

std::shared_ptr<Common::SchedulerFix64> CommonExtension::Init(const std::shared_ptr<SchedulerFix64>& s,
                                                              float v) {
    // Both Init forms end in InitRaw, so the fields are set in one place.
    return Init(s, Fix64(v));
}

std::shared_ptr<Common::SchedulerFix64> CommonExtension::Init(const std::shared_ptr<SchedulerFix64>& s,
                                                              Fix64 v) {
    return InitRaw(s, v.Raw());
}

std::shared_ptr<Common::SchedulerFix64> CommonExtension::InitRaw(const std::shared_ptr<SchedulerFix64>& s,
                                                                 int64_t rv) {
    if (!s) return s;
    // rv is already scaled by 2^32: a period of 1.5 is 6442450944.
    s->Value = rv;
    s->EscapeValue = 0;
    return s;
}

std::shared_ptr<Common::SchedulerFix64> CommonExtension::Reset(const std::shared_ptr<SchedulerFix64>& s) {
    if (s) s->EscapeValue = 0;
    return s;
}

bool CommonExtension::Tick(const std::shared_ptr<SchedulerFix64>& s, Fix64 dt) {
    if (!s || s->Value <= 0) return false;
    // Both fields are raw values of the same scale, so they compare directly without conversion.
    if (s->EscapeValue >= s->Value) return true;
    const Fix64 escape = Fix64::FromRaw(s->EscapeValue) + dt;
    s->EscapeValue = escape.Raw();
    return s->EscapeValue >= s->Value;
}

bool CommonExtension::IsArrived(const std::shared_ptr<SchedulerFix64>& s) {
    return s && s->EscapeValue >= s->Value;
}

// The fixed-point type refuses a zero divisor; a zero period answers what IsArrived says.
float CommonExtension::Percent(const std::shared_ptr<SchedulerFix64>& s) {
    if (!s) return 0;
    if (s->Value == 0) return IsArrived(s) ? 1.0f : 0.0f;
    const Fix64 ratio = Fix64::FromRaw(s->EscapeValue) / Fix64::FromRaw(s->Value);
    return clamp_unit(ratio.ToFloat());
}

platform::fix64::Fix64 CommonExtension::GetRemainingValue(const std::shared_ptr<SchedulerFix64>& s) {
    if (!s) return Fix64::Zero;
    // Negative once the timer has overshot: a period of 5 with 5.25 elapsed gives -0.25.
    return Fix64::FromRaw(s->Value) - Fix64::FromRaw(s->EscapeValue);
}

// SchedulerCounterFix64

std::shared_ptr<Common::SchedulerCounterFix64> CommonExtension::Init(
    const std::shared_ptr<SchedulerCounterFix64>& s, float v, int32_t count) {
    return Init(s, Fix64(v), count);
}

std::shared_ptr<Common::SchedulerCounterFix64> CommonExtension::Init(
    const std::shared_ptr<SchedulerCounterFix64>& s, Fix64 v, int32_t count) {
    if (!s) return s;
    s->Value = v.Raw();
    s->EscapeValue = 0;
    s->Count = count;
    s->CurrentCount = 0;
    return s;
}

bool CommonExtension::TickCount(const std::shared_ptr<SchedulerCounterFix64>& s, Fix64 dt) {
    // Once all firings are used up, time no longer accumulates; a Count of 0 or less never fires.
    if (!s || s->CurrentCount >= s->Count) return false;
    Fix64 escape = Fix64::FromRaw(s->EscapeValue) + dt;
    const Fix64 period = Fix64::FromRaw(s->Value);
    bool fired = false;
    if (escape >= period) {
        // Only one period comes off per call. With period 1, Count 2 and dt 2.5, the first call
        // fires and leaves 1.5; a second with dt 0 fires and leaves 0.5; later calls return false.
        escape = escape - period;
        ++s->CurrentCount;
        fired = true;
    }
    s->EscapeValue = escape.Raw();
    return fired;
}

std::shared_ptr<Common::SchedulerCounterFix64> CommonExtension::Reset(
    const std::shared_ptr<SchedulerCounterFix64>& s) {
    if (!s) return s;
    // Value and Count are kept, so the full number of firings is available again.
    s->EscapeValue = 0;
    s->CurrentCount = 0;
    return s;
}

// A count of 0 would divide by zero; such a counter has nothing left to fire, so it is complete.
float CommonExtension::Percent(const std::shared_ptr<SchedulerCounterFix64>& s) {
    if (!s) return 0;
    if (s->Count == 0) return 1.0f;
    // The casts avoid integer division, which would turn 3 of 4 into 0 instead of 0.75.
    return static_cast<float>(s->CurrentCount) / static_cast<float>(s->Count);
}

// SchedulerLoopCounterInt32

void CommonExtension::SetMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t max,
                             bool allow_loop) {
    if (!s) return;
    const auto length = static_cast<int32_t>(s->ValueList.size());
    // The list must be filled first, because its length caps Max.
    s->Max = std::min(max, length);
    // A cursor left at or past the new end restarts now and counts as a loop. With five values,
    // index 4 and max 3, the index becomes 0 and LoopTimes grows by one.
    if (allow_loop && s->CurrentIndex >= s->Max) {
        s->CurrentIndex = 0;
        ++s->LoopTimes;
    }
}

bool CommonExtension::Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t& value) {
    // With looping allowed, false means a missing cursor, an empty list or a Max of 0 or less.
    return Next(s, true, value);
}

// The index is also checked against the list length: a record received with a larger max
// must not read past the list.
bool CommonExtension::Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, bool allow_loop,
                           int32_t& value) {
    // Cleared first so that a failed call never leaves the caller's old value in place.
    value = 0;
    if (!s || s->ValueList.empty() || s->Max <= 0) return false;
    const auto length = static_cast<int32_t>(s->ValueList.size());
    if (s->CurrentIndex >= 0 && s->CurrentIndex < s->Max && s->CurrentIndex < length) {
        value = s->ValueList[s->CurrentIndex];
        ++s->CurrentIndex;
        return true;
    }
    if (!allow_loop) return false;
    value = s->ValueList[0];
    // The first value was just handed out, so the next call continues at the second. For {7, 8, 9}
    // with Max 2 the calls give 7, 8, 7, and the third adds a loop.
    s->CurrentIndex = 1;
    ++s->LoopTimes;
    return true;
}

bool CommonExtension::IsMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s) {
    // True after the last value of a pass, even though a looping Next would still hand out more.
    return !s || s->CurrentIndex >= s->Max;
}

// BattleUnitCastProperty

void CommonExtension::Reset(const std::shared_ptr<BattleUnitCastProperty>& cast) {
    if (!cast) return;
    // The list copies the pointers, not the timers, so the writes reach the cast's own records.
    // Periods stay unchanged.
    for (const auto& timer : {cast->Interval, cast->FrontSwing, cast->BackSwing}) {
        if (timer) timer->EscapeValue = 0;
    }
}

}  // namespace DIDadezazev::Battle
