#pragma once

#include <cstdint>
#include <memory>

#include "battle/common/CommonExtension.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

// Timers and counters of the battle records.
namespace CommonExtension {

// Timers. A timer has arrived when escape_value is at or past value; Tick never resets by
// itself, and a period of 0 or less never fires. Every operation returning the record returns
// the one it was given; a missing record is left alone.
std::shared_ptr<SchedulerFloat> Init(const std::shared_ptr<SchedulerFloat>& s, float v);

std::shared_ptr<SchedulerFloat> Reset(const std::shared_ptr<SchedulerFloat>& s);

bool Tick(const std::shared_ptr<SchedulerFloat>& s, float dt);

bool IsArrived(const std::shared_ptr<SchedulerFloat>& s);

// escape_value / value clamped to [0, 1]; a zero period answers 1 once arrived, else 0.
float Percent(const std::shared_ptr<SchedulerFloat>& s);

std::shared_ptr<SchedulerLong> Init(const std::shared_ptr<SchedulerLong>& s, int64_t v);

std::shared_ptr<SchedulerLong> Reset(const std::shared_ptr<SchedulerLong>& s, int64_t v);

bool Tick(const std::shared_ptr<SchedulerLong>& s, int64_t dt);

// Takes one period off and keeps the overshoot, for fixed-step loops.
std::shared_ptr<SchedulerLong> Sub(const std::shared_ptr<SchedulerLong>& s, int64_t v);

std::shared_ptr<SchedulerFix64> Init(const std::shared_ptr<SchedulerFix64>& s, float v);

std::shared_ptr<SchedulerFix64> Init(const std::shared_ptr<SchedulerFix64>& s, Fix64 v);

std::shared_ptr<SchedulerFix64> InitRaw(const std::shared_ptr<SchedulerFix64>& s, int64_t rv);

std::shared_ptr<SchedulerFix64> Reset(const std::shared_ptr<SchedulerFix64>& s);

bool Tick(const std::shared_ptr<SchedulerFix64>& s, Fix64 dt);

bool IsArrived(const std::shared_ptr<SchedulerFix64>& s);

// escape_value / value clamped to [0, 1]; a zero period answers 1 once arrived, else 0.
float Percent(const std::shared_ptr<SchedulerFix64>& s);

Fix64 GetRemainingValue(const std::shared_ptr<SchedulerFix64>& s);

// A repeating timer with a limited number of firings; unlike Tick it fires at most once per
// call, carries the overshoot past the period, and a period of 0 or less fires every call.
std::shared_ptr<SchedulerCounterFix64> Init(const std::shared_ptr<SchedulerCounterFix64>& s, float v,
                                            int32_t count);

std::shared_ptr<SchedulerCounterFix64> Init(const std::shared_ptr<SchedulerCounterFix64>& s, Fix64 v,
                                            int32_t count);

bool TickCount(const std::shared_ptr<SchedulerCounterFix64>& s, Fix64 dt);

std::shared_ptr<SchedulerCounterFix64> Reset(const std::shared_ptr<SchedulerCounterFix64>& s);

// current_count / count, not clamped; a count of 0 has nothing left to fire and answers 1.
float Percent(const std::shared_ptr<SchedulerCounterFix64>& s);

// A cursor that hands out value_list in order and may start over from the first id.
void SetMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t max, bool allow_loop);

bool Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t& value);

bool Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, bool allow_loop, int32_t& value);

// A missing cursor has nothing more to hand out.
bool IsMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s);

// Restarts a cast's interval and swing timers; an absent cast is ignored.
void Reset(const std::shared_ptr<BattleUnitCastProperty>& cast);

}  // namespace CommonExtension

}  // namespace DIDadezazev::Battle
