/*
 * Checks how modifiers and limits turn a starting number into the value read back. Modifiers go in
 * under an id through chained calls, and the ranged kind moves a current value between two limits.
 * The cases change one object step by step, so later expectations build on earlier calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "prototype/property/UnitProperty.h"
#include "prototype/property/UnitRangeProperty.h"

namespace DIDadezazev::Prototype {
namespace {

TEST(UnitPropertyTest, TheFormulaFoldsBaseThenExtraModifiers) {
    UnitProperty<float> attack("Attack", 10.0f);
    attack.AddBaseFixedValue(1, 2.0f)
        .AddBasePercentValue(1, 0.5f)
        .AddExtraFixedValue(1, 1.0f)
        .AddExtraPercentValue(1, 0.1f);
    // The base part is (10 + 2) * 1.5 = 18. The extra percentage is taken from that 18, not from
    // 19: 18 + 1 + 1.8 = 20.8.
    EXPECT_FLOAT_EQ(attack.Value(), 20.8f);
    EXPECT_EQ(attack.Name(), "Attack");
}

TEST(UnitPropertyTest, BasePercentagesCompoundExtraOnesDoNot) {
    UnitProperty<float> p("P", 100.0f);
    p.AddBasePercentValue(1, 0.1f).AddBasePercentValue(2, 0.1f);
    EXPECT_FLOAT_EQ(p.Value(), 121.0f);
    p.AddExtraPercentValue(3, 0.1f).AddExtraPercentValue(4, 0.1f);
    // Each extra percentage adds a tenth of the folded 121. Compounding them would give 146.41
    // instead of 145.2.
    EXPECT_FLOAT_EQ(p.Value(), 121.0f + 12.1f + 12.1f);
}

TEST(UnitPropertyTest, FreshReadsBaseAndSetBaseKeepsModifiers) {
    UnitProperty<float> p("P", 4.0f);
    EXPECT_EQ(p.Value(), 4.0f);
    p.AddBaseFixedValue(7, 1.0f);
    p.SetBaseValue(9.0f);
    EXPECT_EQ(p.Value(), 10.0f);
}

TEST(UnitPropertyTest, SameIdReplacesAndAbsentRemovalChangesNothing) {
    UnitProperty<float> p("P", 1.0f);
    // The second call reuses id 1, so 2 takes the place of 5 and the value is 1 + 2, not 1 + 7.
    p.AddExtraFixedValue(1, 5.0f).AddExtraFixedValue(1, 2.0f);
    EXPECT_EQ(p.Value(), 3.0f);
    p.RemoveExtraFixedValue(42).RemoveBasePercentValue(42);
    EXPECT_EQ(p.Value(), 3.0f);
    p.RemoveExtraFixedValue(1);
    EXPECT_EQ(p.Value(), 1.0f);
}

TEST(UnitPropertyTest, NegativeModifiersAreNotClamped) {
    UnitProperty<float> p("P", 1.0f);
    p.AddBaseFixedValue(1, -3.0f);
    EXPECT_EQ(p.Value(), -2.0f);
}

TEST(UnitPropertyTest, BoolPropertiesReadOnlyTheirBase) {
    UnitProperty<bool> p("CureFriend", false);
    p.AddBaseFixedValue(1, true).AddExtraFixedValue(2, true);
    EXPECT_FALSE(p.Value());
    p.SetBaseValue(true);
    EXPECT_TRUE(p.Value());
}

TEST(UnitRangePropertyTest, AddAndSubStayInsideSetValueDoesNot) {
    UnitRangeProperty<int> hp("Hp", 100, 0, 100);
    hp.Add(5);
    EXPECT_TRUE(hp.IsMaxValue());
    // Stops at the lower limit instead of reaching -30.
    hp.Sub(130);
    EXPECT_EQ(hp.Value(), 0);
    EXPECT_TRUE(hp.IsMinValue());
    hp.SetValue(150);
    EXPECT_EQ(hp.Value(), 150);
}

TEST(UnitRangePropertyTest, PercentIsAFloatDivisionWithoutGuard) {
    EXPECT_FLOAT_EQ(UnitRangeProperty<int>("Hp", 30, 0, 120).Percent(), 0.25f);
    // Dividing as floats makes 30 / 0 infinite, where an integer division by zero would be
    // undefined behaviour.
    EXPECT_FALSE(std::isfinite(UnitRangeProperty<int>("Hp", 30, 0, 0).Percent()));
}

}  // namespace
}  // namespace DIDadezazev::Prototype
