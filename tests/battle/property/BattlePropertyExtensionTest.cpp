/*
 * Covers the arithmetic behind modifiable numbers and the two types built on them. A plain
 * property sums a base and four dictionaries of modifiers and caches the result until a change
 * marks it stale. A range property keeps a current value beneath such a property as its maximum,
 * and a scheduler counts elapsed time up to one used as its period. Effects attached to a range or
 * scheduler therefore act on the bound or the period, not on the running value. The last test
 * covers finding these records on a unit by name.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;
using Ext = BattlePropertyExtension;

Fix64 n(std::int32_t value) {
    return Fix64(value);
}

// Gives a property with a base value and no modifiers, so each test adds only those it is about.
std::shared_ptr<BattleProperty> property_of(std::int32_t base) {
    return Ext::SetBaseValue(std::make_shared<BattleProperty>(), base);
}

std::shared_ptr<BattleAttachEffectValue> effect_value(BattleAttachEffectValueStyle style, float value) {
    auto effect = std::make_shared<BattleAttachEffectValue>();
    effect->ValueStyle = style;
    effect->Value = Fix64(value).Raw();
    return effect;
}

// The value is B + extra fixed + extra percent x B, where B is base + base fixed + base percent x
// base. For the second property B = 10 + 2 + 5 = 17, and the value is 17 + 1 + 1.7 = 19.7.
TEST(BattlePropertyExtensionTest, ValueIsBasePlusModifiersWithPercentagesOfTheRightTotal) {
    auto worked = property_of(100);
    Ext::AddBaseFixed(worked, 1, n(20));
    Ext::AddBasePercent(worked, 1, 0.5f);
    Ext::AddExtraFixed(worked, 2, n(5));
    Ext::AddExtraPercent(worked, 2, 0.1f);
    // base part 100 + 20 + 50 = 170, extra 5 + 17: the base percent scales the base value alone.
    EXPECT_EQ(Ext::GetValue(worked), n(170) + n(5) + Fix64(0.1f) * n(170));
    // 0.1f is slightly more than a tenth, so the sum lands just above 192 and the cut to an
    // integer does not drop to 191.
    EXPECT_EQ(Ext::GetValue(worked).ToInt(), 192);

    auto small = property_of(10);
    Ext::AddBaseFixed(small, 7, n(2));
    Ext::AddBasePercent(small, 7, 0.5f);
    Ext::AddExtraFixed(small, 9, n(1));
    Ext::AddExtraPercent(small, 9, 0.1f);
    EXPECT_EQ(Ext::GetValue(small), n(18) + Fix64(0.1f) * n(17));

    EXPECT_EQ(Ext::GetValue(property_of(42)), n(42));
    EXPECT_EQ(Ext::GetValue(nullptr), Fix64::Zero);
}

TEST(BattlePropertyExtensionTest, SumsRunInInsertionOrderSoSaturationDependsOnIt) {
    // Each term saturates as it is added: max, max, -max gives 0; max, -max, max gives max.
    auto saturate_then_fall = property_of(0);
    Ext::AddBaseFixed(saturate_then_fall, 1, Fix64::MaxValue);
    Ext::AddBaseFixed(saturate_then_fall, 2, Fix64::MaxValue);
    Ext::AddBaseFixed(saturate_then_fall, 3, -Fix64::MaxValue);
    auto fall_then_rise = property_of(0);
    Ext::AddBaseFixed(fall_then_rise, 1, Fix64::MaxValue);
    Ext::AddBaseFixed(fall_then_rise, 3, -Fix64::MaxValue);
    Ext::AddBaseFixed(fall_then_rise, 2, Fix64::MaxValue);
    EXPECT_EQ(Ext::GetValue(saturate_then_fall), Fix64::Zero);
    EXPECT_EQ(Ext::GetValue(fall_then_rise), Fix64::MaxValue);
    // The base value is the first term of the same running sum.
    auto from_max = Ext::SetBaseValue(std::make_shared<BattleProperty>(), Fix64::MaxValue);
    Ext::AddBaseFixed(from_max, 1, n(10));
    Ext::AddBaseFixed(from_max, 2, n(-10));
    // Maximum + 10 stays at the maximum, and only then is 10 taken off. Adding the two modifiers
    // together first would cancel them and give the maximum.
    EXPECT_EQ(Ext::GetValue(from_max), Fix64::MaxValue - n(10));

    auto saturated = Ext::SetBaseValue(std::make_shared<BattleProperty>(), Fix64::MaxValue);
    Ext::AddBaseFixed(saturated, 1, n(10));
    Ext::AddExtraFixed(saturated, 1, n(-10));
    // The base part saturates on its own before the extra part is added, so the extra -10 is felt
    // in full.
    EXPECT_EQ(Ext::GetValue(saturated), Fix64::MaxValue - n(10));

    // Re-adding a removed id puts it last.
    auto reordered = property_of(1);
    Ext::AddExtraFixed(reordered, 1, n(1));
    Ext::AddExtraFixed(reordered, 2, n(2));
    Ext::RemoveExtraFixed(reordered, 1);
    Ext::AddExtraFixed(reordered, 1, n(3));
    // Position in the dictionary decides the order of summing, so it can affect a saturating
    // result and has to be predictable.
    EXPECT_EQ(reordered->ExtraFixedDict.Keys(), (std::vector<std::int32_t>{2, 1}));
}

TEST(BattlePropertyExtensionTest, ModifiersReplaceByIdAndEveryChangeMarksTheCacheStale) {
    auto property = property_of(100);
    Ext::AddBaseFixed(property, 3, n(20));
    // The second call with id 3 replaces 20 by 5 and does not add to it, hence 105 and not 125.
    Ext::AddBaseFixed(property, 3, n(5));
    EXPECT_EQ(property->BaseFixedDict.Count(), 1);
    EXPECT_EQ(Ext::GetValue(property), n(105));
    // Reading the value is what clears the flag; the modifier calls only set it.
    EXPECT_FALSE(property->Dirty);

    // Id 99 was never added, yet the removal still marks the property stale; the recalculated
    // value is the same.
    Ext::RemoveBasePercent(property, 99);
    EXPECT_TRUE(property->Dirty);
    EXPECT_EQ(Ext::GetValue(property), n(105));

    // A record received with dirty clear answers its cached value until something changes.
    property->Value = n(7).Raw();
    EXPECT_EQ(Ext::GetValue(property), n(7));
    Ext::RemoveBaseFixed(property, 3);
    // The removal makes the planted 7 stale, so the value is summed afresh from the base of 100.
    EXPECT_EQ(Ext::GetValue(property), n(100));

    // min and max are carried, never applied.
    property->Min = n(0).Raw();
    property->Max = n(50).Raw();
    Ext::SetBaseValue(property, 80);
    EXPECT_EQ(Ext::GetValue(property), n(80));
}

TEST(BattlePropertyExtensionTest, AttachPutsTheValueInTheDictionaryOfItsStyle) {
    // The Modify style goes into none of the four dictionaries, so the value stays 10. With no
    // other modifier, 50 percent of base and of total are both 5.
    const std::vector<std::tuple<BattleAttachEffectValueStyle, float, float>> cases = {
        {BattleAttachEffectValueStyle_Modify, 5.0f, 10.0f},
        {BattleAttachEffectValueStyle_BaseFixed, 5.0f, 15.0f},
        {BattleAttachEffectValueStyle_BasePercent, 0.5f, 15.0f},
        {BattleAttachEffectValueStyle_ExtraFixed, 5.0f, 15.0f},
        {BattleAttachEffectValueStyle_ExtraPercent, 0.5f, 15.0f},
    };
    for (const auto& [style, value, expected] : cases) {
        SCOPED_TRACE(style);
        auto property = property_of(10);
        const auto effect = effect_value(style, value);
        Ext::Attach(property, 4, effect);
        EXPECT_EQ(Ext::GetValue(property), Fix64(expected));
        // Detach is given the effect again because its style tells which dictionary holds id 4.
        Ext::Detach(property, 4, effect);
        EXPECT_EQ(Ext::GetValue(property), n(10));
    }
}

TEST(BattlePropertyExtensionTest, RangeStaysBetweenItsBounds) {
    auto hp = Ext::Init(std::make_shared<BattleRangeProperty>(), n(100));
    // A range starts full and without a lower bound, and its floor is then 0, as the subtraction
    // of 500 shows.
    EXPECT_EQ(hp->Min, nullptr);
    EXPECT_TRUE(Ext::IsMaxValue(hp));
    Ext::Sub(hp, n(30));
    EXPECT_EQ(Ext::CurrentValue(hp), 70.0f);
    EXPECT_FLOAT_EQ(Ext::Percent(hp), 0.7f);
    Ext::Add(hp, n(500));
    EXPECT_TRUE(Ext::IsMaxValue(hp));
    EXPECT_EQ(hp->Value, n(100).Raw());
    Ext::Sub(hp, n(500));
    EXPECT_TRUE(Ext::IsMinValue(hp));
    EXPECT_EQ(hp->Value, 0);

    // Lowering the maximum below the value: Add 0 brings the value down; Sub only knows the floor.
    hp = Ext::Init(std::make_shared<BattleRangeProperty>(), n(100));
    // The effect lowers the maximum to 60, but the stored value stays at 100 until something is
    // added.
    Ext::Attach(hp, 8, effect_value(BattleAttachEffectValueStyle_BaseFixed, -40.0f));
    Ext::Add(hp, Fix64::Zero);
    EXPECT_EQ(hp->Value, n(60).Raw());
    // Subtracting a negative amount raises the value, and Sub does not look at the maximum: 60 +
    // 100 = 160 stays.
    Ext::Sub(hp, n(-100));
    EXPECT_EQ(hp->Value, n(160).Raw());

    // A lower bound property, when present, is the floor.
    hp->Min = property_of(10);
    Ext::Sub(hp, n(1000));
    EXPECT_EQ(hp->Value, n(10).Raw());
    EXPECT_TRUE(Ext::IsMinValue(hp));
}

TEST(BattlePropertyExtensionTest, RangePercentOfAZeroMaximumIsZeroNotADivision) {
    auto empty = Ext::Init(std::make_shared<BattleRangeProperty>(), Fix64::Zero);
    EXPECT_EQ(Ext::Percent(empty), 0.0f);
    // Even a positive value over a zero maximum gives 0.
    empty->Value = n(3).Raw();
    EXPECT_EQ(Ext::Percent(empty), 0.0f);
    EXPECT_EQ(Ext::Percent(std::make_shared<BattleRangeProperty>()), 0.0f);  // no maximum at all
    auto over = Ext::Init(std::make_shared<BattleRangeProperty>(), n(2));
    over->Value = n(3).Raw();
    EXPECT_EQ(Ext::Percent(over), 1.5f);  // not clamped
}

TEST(BattlePropertyExtensionTest, SchedulerStopsAtItsPeriodAndFlagsOnlyTheArrivingTick) {
    auto timer = Ext::Init(std::make_shared<BattleSchedulerProperty>(), 1.0f);
    const Fix64 dt = Fix64(0.4f);
    // The elapsed time goes 0.4, 0.8, then 1.2 cut to the period 1.0. The third tick is the one
    // that arrives; the fourth still reports arrival but no longer raises the flag.
    const std::vector<std::tuple<bool, bool, Fix64>> expected = {
        {false, false, dt}, {false, false, dt + dt}, {true, true, n(1)}, {true, false, n(1)}};
    for (const auto& [arrived, end_tick, escape] : expected) {
        // Set to true before each tick, so a false result proves that Tick wrote it.
        bool flag = true;
        EXPECT_EQ(Ext::Tick(timer, dt, flag), arrived);
        EXPECT_EQ(flag, end_tick);
        EXPECT_EQ(timer->EscapeValue, escape.Raw());
    }
    EXPECT_TRUE(Ext::IsArrived(timer));
    Ext::Reset(timer);
    EXPECT_EQ(timer->EscapeValue, 0);
    EXPECT_FALSE(Ext::Tick(timer, dt));

    // The period is read on every tick, so an effect on a running timer counts at once.
    Ext::Attach(timer, 2, effect_value(BattleAttachEffectValueStyle_BasePercent, -0.5f));
    // The period is now 0.5 and the elapsed time 0.4 + 0.4 = 0.8, so the timer arrives and is cut
    // back to 0.5.
    EXPECT_TRUE(Ext::Tick(timer, dt));
    EXPECT_EQ(timer->EscapeValue, Fix64(0.5f).Raw());
}

TEST(BattlePropertyExtensionTest, NegativePeriodsNeverArriveAndZeroPeriodsAlwaysHave) {
    auto negative = Ext::InitRaw(std::make_shared<BattleSchedulerProperty>(), n(-1).Raw());
    auto zero = Ext::InitRaw(std::make_shared<BattleSchedulerProperty>(), 0);
    for (int i = 0; i < 3; ++i) {
        bool flag = true;
        EXPECT_FALSE(Ext::Tick(negative, n(5), flag));
        EXPECT_FALSE(flag);
        EXPECT_TRUE(Ext::Tick(zero, n(5), flag));
        // A zero period has arrived before the first tick, so there is no arriving tick to flag.
        EXPECT_FALSE(flag);
    }
    // A negative period does not even collect time: three ticks of 5 leave it at 0.
    EXPECT_EQ(negative->EscapeValue, 0);
    // A missing timer counts as not arrived.
    EXPECT_FALSE(Ext::Tick(nullptr, n(1)));
}

TEST(BattlePropertyExtensionTest, SchedulerPercentGuardsAZeroPeriod) {
    auto zero = Ext::InitRaw(std::make_shared<BattleSchedulerProperty>(), 0);
    // With a zero period the percentage depends on arrival alone: 1 once arrived, 0 for the
    // negative elapsed time below.
    EXPECT_EQ(Ext::Percent(zero), 1.0f);
    zero->EscapeValue = n(-1).Raw();  // not yet arrived
    EXPECT_EQ(Ext::Percent(zero), 0.0f);
    EXPECT_EQ(Ext::Percent(std::make_shared<BattleSchedulerProperty>()), 1.0f);  // no period yet

    auto timer = Ext::Init(std::make_shared<BattleSchedulerProperty>(), 2.0f);
    timer->EscapeValue = n(1).Raw();
    EXPECT_EQ(Ext::Percent(timer), 0.5f);
}

// Each member gets an object of its own, so the pointer comparisons below can tell one record from
// another.
std::shared_ptr<BattleUnitCastProperty> full_cast() {
    auto cast = std::make_shared<BattleUnitCastProperty>();
    cast->Power = std::make_shared<BattleProperty>();
    cast->Range = std::make_shared<BattleProperty>();
    cast->Interval = std::make_shared<BattleSchedulerProperty>();
    cast->FrontSwing = std::make_shared<BattleSchedulerProperty>();
    cast->BackSwing = std::make_shared<BattleSchedulerProperty>();
    cast->TargetCount = std::make_shared<BattleProperty>();
    return cast;
}

TEST(BattlePropertyExtensionTest, LookupsFindTheNamedRecordOfEachKind) {
    auto unit = std::make_shared<BattleUnit>();
    unit->Property = std::make_shared<BattleUnitProperty>();
    auto& property = *unit->Property;
    property.Attack = full_cast();
    property.Skill2 = full_cast();
    property.Defence = std::make_shared<BattleProperty>();
    property.MoveSpeed = std::make_shared<BattleProperty>();
    property.DeployDuration = std::make_shared<BattleSchedulerProperty>();

    using Common::CastPropertyName;
    using Common::PropertyName;
    // These variables are reused from one lookup to the next, so a null after an earlier hit shows
    // that a failed lookup clears its output.
    std::shared_ptr<BattleProperty> found;
    std::shared_ptr<BattleSchedulerProperty> timer;
    std::shared_ptr<BattleRangeProperty> range;

    // The names of casts lead to the Power of that cast. Hit points and timers are other types and
    // are not found through this overload.
    const std::vector<std::tuple<PropertyName, std::shared_ptr<BattleProperty>>> plain = {
        {Common::PropertyName_Attack, property.Attack->Power},
        {Common::PropertyName_Skill_2, property.Skill2->Power},
        {Common::PropertyName_Skill_1, nullptr},
        {Common::PropertyName_Defence, property.Defence},
        {Common::PropertyName_MoveSpeed, property.MoveSpeed},
        {Common::PropertyName_DeathEnergy, nullptr},
        {Common::PropertyName_Hp, nullptr},
        {Common::PropertyName_ProduceCount, nullptr},
        {Common::PropertyName_LifeDuration, nullptr},
    };
    for (const auto& [name, expected] : plain) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ext::TryGetProperty(unit, name, found), expected != nullptr);
        EXPECT_EQ(found, expected);
    }

    // Each name is tried with both overloads, and the type of the output decides which can
    // succeed. TargetCount is found by neither, although full_cast fills it in.
    const std::vector<std::tuple<CastPropertyName, std::shared_ptr<BattleProperty>,
                                 std::shared_ptr<BattleSchedulerProperty>>>
        cast = {{Common::CastPropertyName_Power, property.Attack->Power, nullptr},
                {Common::CastPropertyName_Range, property.Attack->Range, nullptr},
                {Common::CastPropertyName_Interval, nullptr, property.Attack->Interval},
                {Common::CastPropertyName_FrontSwing, nullptr, property.Attack->FrontSwing},
                {Common::CastPropertyName_BackSwing, nullptr, property.Attack->BackSwing},
                {Common::CastPropertyName_TargetCount, nullptr, nullptr}};
    for (const auto& [name, expected_property, expected_timer] : cast) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Ext::TryGetProperty(unit, Common::PropertyName_Attack, name, found),
                  expected_property != nullptr);
        EXPECT_EQ(found, expected_property);
        EXPECT_EQ(Ext::TryGetProperty(unit, Common::PropertyName_Attack, name, timer),
                  expected_timer != nullptr);
        EXPECT_EQ(timer, expected_timer);
    }
    EXPECT_FALSE(
        Ext::TryGetProperty(unit, Common::PropertyName_Skill_1, Common::CastPropertyName_Power, found));
    // Defence is a plain property and not a cast, so it has no cast members to look up.
    EXPECT_FALSE(
        Ext::TryGetProperty(unit, Common::PropertyName_Defence, Common::CastPropertyName_Power, found));

    EXPECT_TRUE(Ext::TryGetProperty(unit, Common::PropertyName_DeployDuration, timer));
    EXPECT_EQ(timer, property.DeployDuration);
    EXPECT_FALSE(Ext::TryGetProperty(unit, Common::PropertyName_LifeDuration, timer));

    // Hit points are reported found even when the unit has none; only the range overload has them.
    EXPECT_TRUE(Ext::TryGetProperty(unit, Common::PropertyName_Hp, range));
    EXPECT_EQ(range, nullptr);
    EXPECT_FALSE(Ext::TryGetProperty(unit, Common::PropertyName_Defence, range));
    // A unit without any property record fails even for hit points, so success above depends on
    // the record and not on the range in it.
    EXPECT_FALSE(Ext::TryGetProperty(std::make_shared<BattleUnit>(), Common::PropertyName_Hp, range));
}

}  // namespace
}  // namespace DIDadezazev::Battle
