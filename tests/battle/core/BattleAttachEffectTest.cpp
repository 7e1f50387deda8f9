/*
 * Checks how a config row becomes an attach effect and how that effect changes a unit's
 * properties. CreateAttachEffect turns the row into a list of values; OnAttach files the
 * applicable ones in the matching properties under the effect's id, and OnDetach takes them out
 * again by that id. The tests compare property values from before and after these calls, so the
 * unmodified values must be read before the first attach.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/core/BattleExtensionAttachEffect.h"
#include "battle/core/BattlePropertyConfigExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "tests/battle/support/BattleConfigFixture.h"

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;
namespace Ext = BattleExtension;
using Property = BattlePropertyExtension;
using test_support::BattleConfigFixture;

Fix64 n(std::int32_t value) {
    return Fix64(value);
}

// A tower-like unit of the fixture at card level 1, merge level 1.
std::shared_ptr<BattleUnit> make_unit(const BattleConfigFixture& config) {
    // Only Property is filled here, so attach and detach run on a unit with no other setup.
    auto unit = std::make_shared<BattleUnit>();
    unit->Property = BattlePropertyConfigExtension::CreateUnitProperty(*config.unit, 1, 1, 0, *config.tables,
                                                                       Fix64::One, Fix64::One, false);
    return unit;
}

std::shared_ptr<BattleAttachEffect> effect_of(const BattleConfigFixture& config,
                                              const std::shared_ptr<TarvaneBattleElementConfig>& row) {
    return Ext::CreateAttachEffect(*row, *config.tables);
}

TEST(BattleAttachEffectTest, ElementRowBecomesAnEffectWithOneValuePerNonZeroField) {
    BattleConfigFixture config;
    // Row id 1203 gives effect id 12, the row id without its last two digits. The three floats are
    // the percent fields for attack power, attack interval and move speed.
    auto row = BattleConfigFixture::element(1203, 3, 0.2f, 0.5f, 0.0f);
    row->Type = 2;
    row->SpecialAdvanceType = 1;
    row->SpecialAdvanceParam = 1.5f;
    row->AttackEV = 4.0f;
    row->MoveSpeedEV = -10.0f;
    const auto effect = effect_of(config, row);

    EXPECT_EQ(effect->Id, 12);
    EXPECT_EQ(effect->Level, 3);
    EXPECT_EQ(effect->Type, BattleAttachEffectType_Debuff);
    EXPECT_EQ(effect->SpecialAdvanceType, BattleUnitSpecialAdvanced_BeatBack);
    EXPECT_EQ(effect->SpecialAdvanceParam, Fix64(1.5f).Raw());
    EXPECT_EQ(Property::GetValue(effect->Duration->Value), n(2));
    EXPECT_EQ(effect->Duration->EscapeValue, 0);

    struct Expected {
        Common::PropertyName property;
        Common::CastPropertyName cast;
        BattleAttachEffectValueStyle style;
        float value;
    };
    // Compared by position, so the order counts: attack percent, attack fixed, interval, then move
    // speed. The row's move speed percent is 0.0 and gets no entry; its fixed -10 does.
    const std::vector<Expected> expected = {
        {Common::PropertyName_Attack, Common::CastPropertyName_Power,
         BattleAttachEffectValueStyle_BasePercent, 0.2f},
        {Common::PropertyName_Attack, Common::CastPropertyName_Power, BattleAttachEffectValueStyle_BaseFixed,
         4.0f},
        {Common::PropertyName_Attack, Common::CastPropertyName_Interval,
         BattleAttachEffectValueStyle_BasePercent, 0.5f},
        {Common::PropertyName_MoveSpeed, Common::CastPropertyName_Power,
         BattleAttachEffectValueStyle_BaseFixed, -10.0f},
    };
    ASSERT_EQ(effect->EffectValueList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& value = *effect->EffectValueList[i];
        EXPECT_EQ(value.PropertyName, expected[i].property);
        EXPECT_EQ(value.CastPropertyName, expected[i].cast);
        EXPECT_EQ(value.ValueStyle, expected[i].style);
        // Value holds the raw fixed-point number. Both sides start from the same float, so exact
        // equality holds.
        EXPECT_EQ(value.Value, Fix64(expected[i].value).Raw());
    }
}

TEST(BattleAttachEffectTest, AttachingAddsModifiersUnderTheEffectIdAndDetachingRestoresExactly) {
    BattleConfigFixture config;
    auto unit = make_unit(config);
    auto& property = *unit->Property;
    const Fix64 speed = Property::GetValue(property.MoveSpeed);
    const Fix64 power = Property::GetValue(property.Attack->Power);
    const Fix64 period = Property::GetValue(property.Attack->Interval->Value);

    const auto slow = effect_of(config, BattleConfigFixture::element(1501, 1, 0.0f, 0.0f, 0.3f));
    Ext::OnAttach(unit, slow);
    // A percent modifier adds a share of the base value. The sum is compared exactly, without a
    // tolerance, which fixed-point arithmetic allows.
    EXPECT_EQ(Property::GetValue(property.MoveSpeed), speed + Fix64(0.3f) * speed);
    // The key is the effect id, which is how OnDetach(unit, 15) can later find this entry.
    EXPECT_EQ(property.MoveSpeed->BasePercentDict.Keys(), std::vector<std::int32_t>{15});

    // Power and period values of one effect land in different properties.
    const auto strong = effect_of(config, BattleConfigFixture::element(1203, 3, 0.2f, 0.5f, 0.0f));
    Ext::OnAttach(unit, strong);
    EXPECT_EQ(Property::GetValue(property.Attack->Power), power + Fix64(0.2f) * power);
    EXPECT_EQ(Property::GetValue(property.Attack->Interval->Value), period + Fix64(0.5f) * period);
    // Keys come back in the order of attachment, 15 before 12, not sorted.
    EXPECT_EQ(property.AttachProperty->AttachEffectDict.Keys(), (std::vector<std::int32_t>{15, 12}));

    Ext::OnDetach(unit, 15);
    Ext::OnDetach(unit, 12);
    Ext::OnDetach(unit, 12);  // absent: nothing
    EXPECT_EQ(Property::GetValue(property.MoveSpeed), speed);
    EXPECT_EQ(Property::GetValue(property.Attack->Power), power);
    EXPECT_EQ(Property::GetValue(property.Attack->Interval->Value), period);
    EXPECT_TRUE(property.AttachProperty->AttachEffectDict.empty());
    // The value alone could look restored while an entry lingers, so the dictionary is checked
    // too.
    EXPECT_TRUE(property.MoveSpeed->BasePercentDict.empty());
}

TEST(BattleAttachEffectTest, AnEffectWithTheSameIdReplacesTheOldOneWithAllItsModifiers) {
    BattleConfigFixture config;
    auto unit = make_unit(config);
    auto& property = *unit->Property;
    const Fix64 power = Property::GetValue(property.Attack->Power);
    const Fix64 speed = Property::GetValue(property.MoveSpeed);

    Ext::OnAttach(unit, effect_of(config, BattleConfigFixture::element(1203, 3, 0.2f, 0.5f, 0.0f)));
    // Rows 1203 and 1204 share effect id 12. The second has no attack values, so merely writing
    // its entries over equal keys would leave the old 0.2 in Attack; the first effect has to be
    // taken out in full.
    Ext::OnAttach(unit, effect_of(config, BattleConfigFixture::element(1204, 4, 0.0f, 0.0f, 0.3f)));

    EXPECT_EQ(property.AttachProperty->AttachEffectDict.Count(), 1);
    EXPECT_EQ(property.AttachProperty->AttachEffectDict.At(12)->Level, 4);
    EXPECT_EQ(Property::GetValue(property.Attack->Power), power);  // the level-3 attack bonus is gone
    EXPECT_EQ(Property::GetValue(property.MoveSpeed), speed + Fix64(0.3f) * speed);
}

TEST(BattleAttachEffectTest, TheUnitKeepsItsOwnCopyAndValuesWithoutTargetAreSkipped) {
    BattleConfigFixture config;
    auto unit = make_unit(config);
    const Fix64 defence = Property::GetValue(unit->Property->Defence);

    auto effect = std::make_shared<BattleAttachEffect>();
    effect->Id = 40;
    effect->Duration = Property::Init(std::make_shared<BattleSchedulerProperty>(), 1.0f);
    // Each added value is 5, so the change in a property tells how many of them reached it.
    auto add = [&](Common::PropertyName name, Common::CastPropertyName cast,
                   BattleAttachEffectValueStyle style) {
        auto value = std::make_shared<BattleAttachEffectValue>();
        value->PropertyName = name;
        value->CastPropertyName = cast;
        value->ValueStyle = style;
        value->Value = n(5).Raw();
        effect->EffectValueList.Add(value);
    };
    // The first four values are to be skipped: Skill_1, power on Hp, target count on Attack and
    // the style Modify have no place to go. The last two, ExtraFixed on Defence and power on
    // DeployDuration, are to be applied.
    add(Common::PropertyName_Skill_1, Common::CastPropertyName_Power, BattleAttachEffectValueStyle_BaseFixed);
    add(Common::PropertyName_Hp, Common::CastPropertyName_Power, BattleAttachEffectValueStyle_BaseFixed);
    add(Common::PropertyName_Attack, Common::CastPropertyName_TargetCount,
        BattleAttachEffectValueStyle_BaseFixed);
    add(Common::PropertyName_Defence, Common::CastPropertyName_Power, BattleAttachEffectValueStyle_Modify);
    add(Common::PropertyName_Defence, Common::CastPropertyName_Power,
        BattleAttachEffectValueStyle_ExtraFixed);
    add(Common::PropertyName_DeployDuration, Common::CastPropertyName_Power,
        BattleAttachEffectValueStyle_BaseFixed);

    Ext::OnAttach(unit, effect);
    const auto stored = unit->Property->AttachProperty->AttachEffectDict.At(40);
    EXPECT_NE(stored, effect);
    // Has to come before the tick below, which advances the stored timer and would make the two
    // differ.
    EXPECT_TRUE(stored->Equals(*effect));
    Property::Tick(stored->Duration, n(1));
    EXPECT_EQ(effect->Duration->EscapeValue, 0);  // the template's timer is untouched

    // Two values name Defence, but just one 5 arrives, the one with style ExtraFixed.
    EXPECT_EQ(Property::GetValue(unit->Property->Defence), defence + n(5));
    // The unmodified duration is 1.5, so the result is 6.5.
    EXPECT_EQ(Property::GetValue(unit->Property->DeployDuration->Value), Fix64(1.5f) + n(5));
    EXPECT_TRUE(unit->Property->Hp->Max->BaseFixedDict.empty());
    EXPECT_TRUE(unit->Property->Attack->TargetCount->BaseFixedDict.empty());
}

// 5 is 4 + 1, so it contains 4 but not 2; BeatBack is 1 and does not contain 2 either. Asking for
// 0 gives false, whereas a test of the form (value & flag) == flag would give true.
TEST(BattleAttachEffectTest, BitSetTests) {
    EXPECT_TRUE(Ext::IsValueContain(BattleLevelModuleValue_Pause, 2));
    EXPECT_FALSE(Ext::IsValueContain(static_cast<BattleLevelModuleValue>(5), 2));
    EXPECT_TRUE(Ext::IsValueContain(static_cast<BattleLevelModuleValue>(5), 4));
    EXPECT_TRUE(Ext::IsValueContain(static_cast<BattleUnitSpecialAdvanced>(3),
                                    BattleUnitSpecialAdvanced_ImmunityDebuff));
    EXPECT_FALSE(Ext::IsValueContain(BattleUnitSpecialAdvanced_BeatBack, 2));
    EXPECT_FALSE(Ext::IsValueContain(BattleUnitSpecialAdvanced_None, 0));
}

}  // namespace
}  // namespace DIDadezazev::Battle
