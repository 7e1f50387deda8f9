/*
 * Exercises the timers that battles count with: float, integer and fixed-point accumulators, a
 * counter that fires a limited number of times, and a counter that walks a list of values. A timer
 * compares its elapsed EscapeValue with its period Value; Tick adds time until the period is
 * reached, and the caller then calls Sub to keep the overshoot or Reset to drop it. TickCount
 * carries the overshoot by itself. Null timers, periods of zero or less, overflow and out-of-range
 * indexes are covered as well, since each has a defined answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/common/CommonExtensionScheduler.h"

namespace DIDadezazev::Battle {
namespace {

using Common::SchedulerCounterFix64;
using Common::SchedulerFix64;
using Common::SchedulerFloat;
using Common::SchedulerLong;
using Common::SchedulerLoopCounterInt32;
using platform::fix64::Fix64;
namespace Ext = CommonExtension;

// Raw form of 1.0 in a fixed-point number with 32 fractional bits. Value and EscapeValue of the
// fixed-point timers hold such raw integers, so 1.5 is 6442450944.
constexpr int64_t kOne = int64_t{1} << 32;

Fix64 seconds(float value) {
    return Fix64(value);
}

// Fills the fields directly and bypasses Init, so a test can start from any state. The parameter
// types follow the fields: a float timer takes floats, while a fixed-point timer takes raw int64
// values, not seconds.
template <class S>
std::shared_ptr<S> scheduler(decltype(S{}.Value) value, decltype(S{}.EscapeValue) escape) {
    auto s = std::make_shared<S>();
    s->Value = value;
    s->EscapeValue = escape;
    return s;
}

// With a period of 100, the first tick gives 60 and the second 120, which arrives. The third adds
// nothing because the timer has already arrived, so it stays at 120. Sub then leaves 120 - 100 =
// 20, which is below the period again.
TEST(CommonExtensionSchedulerTest, LongTickKeepsReportingArrivalUntilSubKeepsTheOvershoot) {
    auto s = scheduler<SchedulerLong>(100, 0);
    const std::vector<std::pair<bool, int64_t>> expected = {{false, 60}, {true, 120}, {true, 120}};
    for (const auto& [arrived, escape] : expected) {
        EXPECT_EQ(Ext::Tick(s, 60), arrived);
        EXPECT_EQ(s->EscapeValue, escape);
    }
    EXPECT_EQ(Ext::Sub(s, 100), s);
    EXPECT_EQ(s->EscapeValue, 20);
    EXPECT_FALSE(Ext::Tick(s, 0));
}

TEST(CommonExtensionSchedulerTest, FixedStepLoopRunsOneStepPerWholePeriod) {
    auto s = Ext::Init(std::make_shared<SchedulerLong>(), 30);
    // The elapsed time is handed over once, and the following ticks pass 0 just to ask whether
    // another whole period is left. Passing elapsed again would count the same time twice.
    auto run = [&](int64_t elapsed) {
        int steps = 0;
        bool due = Ext::Tick(s, elapsed);
        while (due) {
            Ext::Sub(s, s->Value);
            ++steps;
            due = Ext::Tick(s, 0);
        }
        return steps;
    };
    // 100 goes down to 70, 40 and 10 in three steps. The remaining 10 plus 20 makes exactly one
    // more period of 30, and 29 alone is one short.
    EXPECT_EQ(run(100), 3);
    EXPECT_EQ(s->EscapeValue, 10);
    EXPECT_EQ(run(20), 1);
    EXPECT_EQ(s->EscapeValue, 0);
    EXPECT_EQ(run(29), 0);
}

// Such a timer must not gather time either: its EscapeValue stays 0, so giving it a real period
// later would not make it fire at once from old time.
TEST(CommonExtensionSchedulerTest, PeriodOfZeroOrLessNeverFires) {
    for (int64_t period : {int64_t{0}, int64_t{-5}}) {
        SCOPED_TRACE(period);
        auto f = scheduler<SchedulerFloat>(static_cast<float>(period), 0);
        auto l = scheduler<SchedulerLong>(period, 0);
        auto x = scheduler<SchedulerFix64>(period * kOne, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Ext::Tick(f, 10.0f));
            EXPECT_FALSE(Ext::Tick(l, 10));
            EXPECT_FALSE(Ext::Tick(x, Fix64(10)));
        }
        EXPECT_EQ(f->EscapeValue, 0);
        EXPECT_EQ(l->EscapeValue, 0);
        EXPECT_EQ(x->EscapeValue, 0);
    }
}

TEST(CommonExtensionSchedulerTest, MissingSchedulersAreLeftAlone) {
    const std::shared_ptr<SchedulerFloat> f;
    const std::shared_ptr<SchedulerLong> l;
    const std::shared_ptr<SchedulerFix64> x;
    const std::shared_ptr<SchedulerCounterFix64> c;
    const std::shared_ptr<SchedulerLoopCounterInt32> loop;
    EXPECT_FALSE(Ext::Tick(f, 1.0f));
    EXPECT_FALSE(Ext::Tick(l, 1));
    EXPECT_FALSE(Ext::Tick(x, Fix64::One));
    EXPECT_FALSE(Ext::TickCount(c, Fix64::One));
    EXPECT_EQ(Ext::Init(x, 1.5f), nullptr);
    EXPECT_EQ(Ext::Reset(c), nullptr);
    EXPECT_EQ(Ext::Percent(f), 0.0f);
    // Starts at 5 so that the check sees the output being overwritten with 0 even though the call
    // fails.
    int32_t value = 5;
    EXPECT_FALSE(Ext::Next(loop, value));
    EXPECT_EQ(value, 0);
    // There is nothing to compare here; the call only has to return when given a null cast.
    Ext::Reset(std::shared_ptr<BattleUnitCastProperty>());
}

TEST(CommonExtensionSchedulerTest, Fix64TickArrivesOnTheStepThatReachesThePeriod) {
    auto s = Ext::Init(std::make_shared<SchedulerFix64>(), 2.0f);
    EXPECT_EQ(s->Value, 2 * kOne);
    // Four ticks of 0.5 reach 2.0 exactly, since both have an exact binary form. The fifth still
    // reports arrival but adds nothing, which is why EscapeValue ends at 2.0 and not 2.5.
    const bool expected[] = {false, false, false, true, true};
    for (bool arrived : expected)
        EXPECT_EQ(Ext::Tick(s, seconds(0.5f)), arrived);
    EXPECT_EQ(s->EscapeValue, 2 * kOne);
    EXPECT_TRUE(Ext::IsArrived(s));

    // The overshoot stays until the caller resets.
    auto over = scheduler<SchedulerFix64>(kOne, 0);
    EXPECT_TRUE(Ext::Tick(over, seconds(1.25f)));
    EXPECT_EQ(over->EscapeValue, 5 * kOne / 4);
    // The remaining value is period minus elapsed, 1 - 1.25 = -0.25, and it is not cut off at
    // zero.
    EXPECT_EQ(Ext::GetRemainingValue(over).Raw(), -kOne / 4);
    EXPECT_EQ(Ext::Reset(over), over);
    EXPECT_EQ(over->EscapeValue, 0);
    EXPECT_FALSE(Ext::IsArrived(over));
}

// Elapsed time starts 3 raw units below the int64 maximum, and the tick adds 5 * 2^32. A plain
// addition would overflow; the sum has to stop at the maximum, which equals the period and so
// counts as arrived.
TEST(CommonExtensionSchedulerTest, Fix64TickSaturates) {
    auto s = scheduler<SchedulerFix64>(std::numeric_limits<int64_t>::max(),
                                       std::numeric_limits<int64_t>::max() - 3);
    EXPECT_TRUE(Ext::Tick(s, Fix64(5)));
    EXPECT_EQ(s->EscapeValue, std::numeric_limits<int64_t>::max());
}

TEST(CommonExtensionSchedulerTest, Fix64InitForms) {
    auto s = std::make_shared<SchedulerFix64>();
    // A leftover elapsed value, there to show that Init clears it along with setting the period.
    s->EscapeValue = 77;
    EXPECT_EQ(Ext::Init(s, 1.5f)->Value, 6442450944);
    EXPECT_EQ(s->EscapeValue, 0);
    EXPECT_EQ(Ext::Init(s, Fix64::FromRaw(-3))->Value, -3);
    EXPECT_EQ(Ext::InitRaw(s, 12345)->Value, 12345);
    // Single-precision product truncated toward zero.
    EXPECT_EQ(Ext::Init(s, 1e-10f)->Value, 0);
}

// The result is limited to the range 0 to 1. An elapsed 3 over 2 gives 1 and -1 over 2 gives 0,
// while 1 over the negative period -2 would be -0.5 and also gives 0.
TEST(CommonExtensionSchedulerTest, FloatPercentTable) {
    struct Case {
        float value;
        float escape;
        float percent;
    };
    const Case cases[] = {
        {2, 3, 1},
        {2, -1, 0},
        {2, 0.5f, 0.25f},
        {-2, 1, 0},
        // A zero period answers like IsArrived instead of dividing by zero.
        {0, 0, 1},
        {0, 3, 1},
        {0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.escape);
        const float percent = Ext::Percent(scheduler<SchedulerFloat>(c.value, c.escape));
        // Checked apart from the value so that a 0/0 division shows up as what it is and not as a
        // plain mismatch.
        EXPECT_FALSE(std::isnan(percent));
        EXPECT_EQ(percent, c.percent);
    }
}

TEST(CommonExtensionSchedulerTest, Fix64PercentTable) {
    struct Case {
        int64_t value;
        int64_t escape;
        float percent;
    };
    const Case cases[] = {
        {4 * kOne, kOne, 0.25f},
        {4 * kOne, 5 * kOne, 1},
        {4 * kOne, -kOne, 0},
        // The quotient truncates to 1431655765 raw, which rounds to the float nearest a third.
        {3 * kOne, kOne, 1.0f / 3.0f},
        // A zero period answers like IsArrived instead of a division by zero.
        {0, 0, 1},
        {0, kOne, 1},
        {0, -kOne, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.escape);
        EXPECT_EQ(Ext::Percent(scheduler<SchedulerFix64>(c.value, c.escape)), c.percent);
    }
}

// With a period of 1.0 and a limit of 2, the 2.5 s call fires and keeps 1.5, and the zero-length
// call fires from that and keeps 0.5. Once the limit is reached time is no longer added, so the
// last 5 s leave 0.5 in place.
TEST(CommonExtensionSchedulerTest, TickCountCarriesTheOvershootAndFiresAtMostOncePerCall) {
    auto s = Ext::Init(std::make_shared<SchedulerCounterFix64>(), 1.0f, 2);
    struct Step {
        float dt;
        bool fired;
        int64_t escape;
        int32_t count;
    };
    // 2.5 s covers two periods, but the second firing waits for the next call.
    const Step steps[] = {
        {2.5f, true, 3 * kOne / 2, 1},
        {0, true, kOne / 2, 2},
        {0, false, kOne / 2, 2},
        {5, false, kOne / 2, 2},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(Ext::TickCount(s, seconds(step.dt)), step.fired);
        EXPECT_EQ(s->EscapeValue, step.escape);
        EXPECT_EQ(s->CurrentCount, step.count);
    }
    EXPECT_EQ(Ext::Reset(s), s);
    EXPECT_EQ(s->EscapeValue, 0);
    EXPECT_EQ(s->CurrentCount, 0);
}

// This differs from Tick, where a period of zero never fires. Here the count is the only limit, so
// three calls fire and the fourth does not. With a count of 0 the timer is finished from the start
// and does not even add time.
TEST(CommonExtensionSchedulerTest, TickCountWithAZeroPeriodFiresEveryCallUpToCount) {
    auto s = Ext::Init(std::make_shared<SchedulerCounterFix64>(), Fix64::Zero, 3);
    const bool expected[] = {true, true, true, false};
    for (bool fired : expected)
        EXPECT_EQ(Ext::TickCount(s, Fix64::Zero), fired);
    EXPECT_EQ(s->CurrentCount, 3);

    auto none = Ext::Init(std::make_shared<SchedulerCounterFix64>(), 1.0f, 0);
    EXPECT_FALSE(Ext::TickCount(none, Fix64(5)));
    EXPECT_EQ(none->EscapeValue, 0);
}

TEST(CommonExtensionSchedulerTest, CounterPercentTable) {
    struct Case {
        int32_t count;
        int32_t current;
        float percent;
    };
    const Case cases[] = {
        {2, 1, 0.5f},
        {4, 0, 0},
        {2, 3, 1.5f},  // not clamped
        {0, 0, 1},     // nothing left to fire: complete, not a division by zero
    };
    for (const Case& c : cases) {
        auto s = std::make_shared<SchedulerCounterFix64>();
        s->Count = c.count;
        s->CurrentCount = c.current;
        EXPECT_EQ(Ext::Percent(s), c.percent);
    }
}

// Max is set as given and not fitted to the list, so tests can build records where the two
// disagree.
std::shared_ptr<SchedulerLoopCounterInt32> loop_over(std::initializer_list<int32_t> values, int32_t max) {
    auto s = std::make_shared<SchedulerLoopCounterInt32>();
    for (int32_t v : values)
        s->ValueList.Add(v);
    s->Max = max;
    return s;
}

// LoopTimes goes up on the draw that starts over, not on the one that hands out the last value:
// the third draw still shows 0 and the fourth shows 1. Without looping, the draws after the end
// fail, set the value to 0 and leave LoopTimes alone.
TEST(CommonExtensionSchedulerTest, LoopCounterHandsOutInOrderAndStartsOver) {
    struct Draw {
        bool ok;
        int32_t value;
        int32_t loop_times;
    };
    struct Case {
        bool allow_loop;
        std::vector<Draw> draws;
    };
    const Case cases[] = {
        {true, {{true, 7, 0}, {true, 8, 0}, {true, 9, 0}, {true, 7, 1}, {true, 8, 1}}},
        {false, {{true, 7, 0}, {true, 8, 0}, {true, 9, 0}, {false, 0, 0}, {false, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allow_loop);
        auto s = loop_over({7, 8, 9}, 3);
        for (const Draw& draw : c.draws) {
            // A value that no expected draw has, so a call that forgets to write its output is
            // noticed.
            int32_t value = -1;
            EXPECT_EQ(Ext::Next(s, c.allow_loop, value), draw.ok);
            EXPECT_EQ(value, draw.value);
            EXPECT_EQ(s->LoopTimes, draw.loop_times);
        }
    }
    // The two-argument form loops.
    auto s = loop_over({4}, 1);
    int32_t value = 0;
    // With a single value the second call already wraps, which is seen from LoopTimes because the
    // value is 4 both times.
    EXPECT_TRUE(Ext::Next(s, value));
    EXPECT_TRUE(Ext::Next(s, value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(s->LoopTimes, 1);
}

TEST(CommonExtensionSchedulerTest, LoopCounterSetMax) {
    auto s = loop_over({7, 8, 9}, 3);
    s->CurrentIndex = 2;
    // An index of 2 is no longer below the new maximum of 2, so with looping allowed it goes back
    // to 0 and this counts as a loop.
    Ext::SetMax(s, 2, true);
    EXPECT_EQ(s->Max, 2);
    EXPECT_EQ(s->CurrentIndex, 0);
    EXPECT_EQ(s->LoopTimes, 1);

    Ext::SetMax(s, 10, true);  // limited to the list's length
    EXPECT_EQ(s->Max, 3);
    EXPECT_EQ(s->LoopTimes, 1);

    // The index stays at 3 although the maximum drops to 1, and IsMax must still hold, so it has
    // to accept an index past the maximum and not just one equal to it.
    s->CurrentIndex = 3;
    Ext::SetMax(s, 1, false);  // no wrap without allow_loop
    EXPECT_EQ(s->CurrentIndex, 3);
    EXPECT_TRUE(Ext::IsMax(s));
}

TEST(CommonExtensionSchedulerTest, LoopCounterHandsOutNothingFromAnEmptyOrUnusedList) {
    // Covers no values, a maximum above an empty list, and a zero or negative maximum over a
    // filled list. Wrapping to index 0 would not help in these cases, so looping is refused and
    // LoopTimes stays 0.
    for (auto s : {loop_over({}, 0), loop_over({}, 2), loop_over({5, 6}, 0), loop_over({5, 6}, -1)}) {
        int32_t value = 9;
        EXPECT_FALSE(Ext::Next(s, true, value));
        EXPECT_EQ(value, 0);
        EXPECT_EQ(s->LoopTimes, 0);
    }
}

TEST(CommonExtensionSchedulerTest, LoopCounterNeverReadsOutsideAReceivedList) {
    auto too_long = loop_over({5, 6}, 4);  // max beyond the list, as a received record may hold
    int32_t value = 0;
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        Ext::Next(too_long, value);
        seen.push_back(value);
    }
    // The end is the smaller of Max and the list length: after 6 the index is 2, still below Max
    // 4, yet the next draw starts over instead of reading past the list.
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 6, 5, 6}));

    auto negative = loop_over({5, 6}, 2);
    // A negative index counts as out of range. Without looping the draw fails; with looping it
    // restarts at the front, gives 5 and leaves the index at 1.
    negative->CurrentIndex = -4;
    EXPECT_FALSE(Ext::Next(negative, false, value));
    EXPECT_TRUE(Ext::Next(negative, true, value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(negative->CurrentIndex, 1);
}

TEST(CommonExtensionSchedulerTest, CastResetRestartsItsThreeTimers) {
    auto timer = [](int64_t escape) {
        auto t = std::make_shared<BattleSchedulerProperty>();
        t->EscapeValue = escape;
        return t;
    };
    auto cast = std::make_shared<BattleUnitCastProperty>();
    cast->Interval = timer(5);
    cast->FrontSwing = timer(6);
    cast->BackSwing = timer(7);
    Ext::Reset(cast);
    EXPECT_EQ(cast->Interval->EscapeValue, 0);
    EXPECT_EQ(cast->FrontSwing->EscapeValue, 0);
    EXPECT_EQ(cast->BackSwing->EscapeValue, 0);

    // Only FrontSwing is set, so Reset has to pass over the two null timers and still restart the
    // one that exists.
    auto partial = std::make_shared<BattleUnitCastProperty>();
    partial->FrontSwing = timer(3);
    Ext::Reset(partial);
    EXPECT_EQ(partial->FrontSwing->EscapeValue, 0);
}

}  // namespace
}  // namespace DIDadezazev::Battle
