/*
 * Checks how a unit's property record is built from configuration rows and rebuilt when its levels
 * change. CreateUnitProperty returns a record for the given levels, stage and factors.
 * InitUnitProperty puts one on a unit, using the ids in its ConfigReference, and
 * RefreshPropertyBaseValue works the numbers out again after that reference has changed. Each test
 * makes its own BattleConfigFixture, so a change in one cannot reach another. Modified numbers are
 * read through BattlePropertyExtension, and failed lookups are checked both in the captured log
 * and in the fields left null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "tests/battle/support/BattleConfigFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Battle {
namespace {

using platform::fix64::Fix64;
using Config = BattlePropertyConfigExtension;
using Property = BattlePropertyExtension;
using test_support::BattleConfigFixture;

Fix64 n(std::int32_t value) {
    return Fix64(value);
}

TEST(BattlePropertyConfigExtensionTest, MergeValueFloorsTheSinglePrecisionProduct) {
    // The integer overload adds floor(base x factor) to the untouched integer base. For 7 and 0.5
    // that is 7 + floor(3.5) = 10; for -10 and 0.25 it is -10 + floor(-2.5) = -13, where
    // truncation would give -12.
    const std::vector<std::tuple<std::int32_t, float, std::int32_t>> whole = {
        {100, 0.15f, 115},
        {7, 0.5f, 10},
        {-10, 0.25f, -13},
        {0, 3.0f, 0},
        {5, -1.0f, 0},
        {10, 0.0f, 10},
        // 2^24 + 1 is 2^24 in single precision, so the product is 2^24 (double would give one more).
        {16777217, 1.0f, 33554433},
    };
    for (const auto& [base, factor, expected] : whole) {
        SCOPED_TRACE(testing::Message() << base << " x " << factor);
        EXPECT_EQ(Config::merge_value(base, factor), expected);
    }
    EXPECT_EQ(Config::merge_value(2147483647, 1.0f), 2147483647);  // saturates, no overflow
    // The float overload does not floor: 1.5 + 1.5 x 0.5 stays 2.25.
    EXPECT_EQ(Config::merge_value(1.5f, 0.5f), 2.25f);
    EXPECT_EQ(Config::merge_value(1.0f, -0.5f), 0.5f);
    // Levels count from 1, so a row id is the first id plus level - 1, and level 1 is the first
    // row itself.
    EXPECT_EQ(Config::convert_config_id(1000, 1), 1000);
    EXPECT_EQ(Config::convert_config_id(1000, 3), 1002);
}

TEST(BattlePropertyConfigExtensionTest, FirstLevelsReadTheBaseRowsThemselves) {
    BattleConfigFixture config;
    tarvane_test_support::LogCapture log;
    // After the unit row come the card level, the merge level and the stage; the two Fix64 factors
    // then scale hit points and attack power.
    const auto property =
        Config::CreateUnitProperty(*config.unit, 1, 1, 0, *config.tables, Fix64::One, Fix64::One, false);

    EXPECT_EQ(property->Hp->Value, n(100).Raw());
    EXPECT_TRUE(Property::IsMaxValue(property->Hp));
    EXPECT_EQ(property->Hp->Min, nullptr);
    EXPECT_EQ(Property::GetValue(property->Defence), n(10));
    EXPECT_EQ(Property::GetValue(property->MoveSpeed), n(50));
    EXPECT_EQ(Property::GetValue(property->DeathEnergy), n(3));
    EXPECT_EQ(property->ProduceInterval, nullptr);
    EXPECT_EQ(property->LifeDuration, nullptr);
    EXPECT_EQ(Property::GetValue(property->DeployDuration->Value), Fix64(1.5f));
    EXPECT_EQ(property->ArrivedHurt, 2);
    EXPECT_EQ(property->SpecialAdvancedValue, 2);
    EXPECT_EQ(property->DeathProduceList, (platform::proto::Repeated<std::int32_t>{7, 8}));
    ASSERT_NE(property->AttachProperty, nullptr);
    EXPECT_TRUE(property->AttachProperty->AttachEffectDict.empty());

    const auto& attack = property->Attack;
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(Property::GetValue(attack->Power), n(20));
    EXPECT_EQ(Property::GetValue(attack->Range), n(150));
    EXPECT_EQ(Property::GetValue(attack->TargetCount), n(1));
    EXPECT_TRUE(Property::IsArrived(attack->Interval));  // ready at once
    // The swing starts with nothing elapsed, while the attack interval above starts already full.
    EXPECT_EQ(attack->FrontSwing->EscapeValue, 0);
    EXPECT_EQ(Property::GetValue(attack->FrontSwing->Value), Fix64(0.25f));
    EXPECT_EQ(attack->ProductId, 300);
    EXPECT_EQ(attack->AffectType, BattleAffectType_Hurt);
    EXPECT_EQ(attack->CarryEffectDict.Keys(), std::vector<std::int32_t>{12});
    EXPECT_EQ(property->Skill1, nullptr);  // Skill1 is 0 at card level 1
    EXPECT_EQ(property->Skill2, nullptr);
    // A missing element row costs only a warning: the attack record is still built, with 12 as its
    // one carried effect.
    EXPECT_TRUE(log.Contains("[W]> Not Found TarvaneBattleElementConfig: 999 from 101"));

    // The last argument selects the player-versus-player value of the death energy, 5 here against
    // 3 above.
    const auto pvp =
        Config::CreateUnitProperty(*config.unit, 1, 1, 0, *config.tables, Fix64::One, Fix64::One, true);
    EXPECT_EQ(Property::GetValue(pvp->DeathEnergy), n(5));
}

TEST(BattlePropertyConfigExtensionTest, LevelsStagesAndFactorsCombine) {
    BattleConfigFixture config;
    const auto property =
        Config::CreateUnitProperty(*config.unit, 2, 2, 3, *config.tables, n(2), Fix64(0.5f), false);

    // hp 2 x (115 + 3 x 10); attack 0.5 x (30 + 3 x 2); defence 10 + floor(2.5).
    EXPECT_EQ(property->Hp->Value, n(290).Raw());
    EXPECT_EQ(Property::GetValue(property->Attack->Power), n(18));
    // Neither the stage nor the two factors touch defence; it gets only the floored merge term.
    EXPECT_EQ(Property::GetValue(property->Defence), n(12));
    EXPECT_EQ(Property::GetValue(property->Attack->Interval->Value), Fix64(0.5f));
    EXPECT_EQ(Property::GetValue(property->ProduceInterval->Value), n(4));

    const auto& skill = property->Skill1;
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(Property::GetValue(skill->Power), n(33));  // no stage term, no attack factor
    EXPECT_EQ(Property::GetValue(skill->Range), n(80));
    EXPECT_EQ(Property::GetValue(skill->TargetCount), Fix64::Zero);
    // A skill begins with its interval still to run, whereas the attack is ready at once.
    EXPECT_FALSE(Property::IsArrived(skill->Interval));
    EXPECT_EQ(skill->AffectType, BattleAffectType_Cure);
    EXPECT_EQ(skill->ProductId, 301);
}

TEST(BattlePropertyConfigExtensionTest, RefreshRebuildsHpAndTimersButKeepsBaseModifiers) {
    BattleConfigFixture config;
    auto unit = std::make_shared<BattleUnit>();
    unit->ConfigReference = std::make_shared<BattleConfigReference>();
    unit->ConfigReference->ConfigId = 101;
    unit->ConfigReference->Level = 1;
    unit->ConfigReference->MergeLevel = 1;
    Config::InitUnitProperty(unit, *config.tables, Fix64::One, Fix64::One, false);
    // This reference is used again after the refresh, so the test relies on the refresh updating
    // the unit's existing record instead of replacing it.
    auto& property = *unit->Property;

    // Id 5 modifies two plain properties and one timer, because the refresh treats these
    // differently: the first two keep their modifiers, the timer does not.
    Property::AddBaseFixed(property.Defence, 5, n(7));
    Property::AddExtraPercent(property.Attack->Power, 5, 1.0f);
    Property::AddBaseFixed(property.Attack->Interval->Value, 5, n(9));
    // Leaves 40 of 100 hit points, so that a refill can be told from an unchanged value.
    Property::Sub(property.Hp, n(60));
    Property::Reset(property.Attack->Interval);

    unit->ConfigReference->MergeLevel = 2;
    Config::RefreshPropertyBaseValue(unit, *config.tables, Fix64::One, Fix64::One);

    EXPECT_EQ(Property::GetValue(property.Defence), n(12 + 7));
    // Merge level 2 lifts the attack base from 20 to 30, and the surviving extra 100 percent
    // doubles that to 60.
    EXPECT_EQ(Property::GetValue(property.Attack->Power), n(60));
    // Damage is not carried over: the 40 points left become the full new maximum of 115.
    EXPECT_EQ(property.Hp->Value, n(115).Raw());
    EXPECT_TRUE(Property::IsMaxValue(property.Hp));
    EXPECT_TRUE(Property::IsArrived(property.Attack->Interval));
    EXPECT_EQ(Property::GetValue(property.Attack->Interval->Value),
              Fix64(0.5f));  // the +9 went with the old timer
    EXPECT_EQ(Property::GetValue(property.DeathEnergy), n(3));
}

TEST(BattlePropertyConfigExtensionTest, MissingRowsAreWarnedAndLeaveTheRecordAlone) {
    BattleConfigFixture config;
    tarvane_test_support::LogCapture log;
    // Card level 9 asks for row 1000 + 9 - 1 = 1008. The caller still gets a record, but its hit
    // points have no maximum and its attack is null, so neither may be assumed present.
    const auto missing_upgrade =
        Config::CreateUnitProperty(*config.unit, 9, 1, 0, *config.tables, Fix64::One, Fix64::One, false);
    EXPECT_TRUE(log.Contains("[W]> Not Found TarvaneBattleUnitUpgradeCardConfig: 1008 from 101"));
    EXPECT_EQ(missing_upgrade->Hp->Max, nullptr);
    EXPECT_EQ(missing_upgrade->Attack, nullptr);

    // Merge level 5 asks for row 2000 + 5 - 1 = 2004; without it the attack is not built, even
    // though the upgrade row was found.
    const auto missing_merge =
        Config::CreateUnitProperty(*config.unit, 1, 5, 0, *config.tables, Fix64::One, Fix64::One, false);
    EXPECT_TRUE(log.Contains("[W]> Not Found TarvaneBattleUnitBattleMergeConfig: 2004 from 101"));
    EXPECT_EQ(missing_merge->Attack, nullptr);

    auto stranger = std::make_shared<BattleUnit>();
    stranger->ConfigReference = std::make_shared<BattleConfigReference>();
    stranger->ConfigReference->ConfigId = 555;
    Config::InitUnitProperty(stranger, *config.tables, Fix64::One, Fix64::One, false);
    // With no row for the unit itself, no record is attached at all.
    EXPECT_EQ(stranger->Property, nullptr);
}

TEST(BattlePropertyConfigExtensionTest, UpgradeInfoOnlyForProducerAndTowerCardsBelowTheirMaximum) {
    BattleConfigFixture config;
    auto card = std::make_shared<TarvaneResourceConfig>();
    card->ID = 77;
    card->ReferenceID = 101;
    card->MaxLevel = 3;
    // An entry succeeds only if the type is Tower or Producer, the level is below MaxLevel 3, and
    // both the unit row and the upgrade row exist. Level 2 is the last that passes; level 0 would
    // need row 1000 + 0 - 1 = 999.
    const std::vector<std::tuple<Common::ResourceType, std::int32_t, std::int32_t, bool>> cases = {
        {Common::ResourceType_Tower, 1, 101, true},    {Common::ResourceType_Producer, 2, 101, true},
        {Common::ResourceType_Soldier, 1, 101, false}, {Common::ResourceType_Base, 1, 101, false},
        {Common::ResourceType_Element, 1, 101, false}, {Common::ResourceType_Currency, 1, 101, false},
        {Common::ResourceType_Tower, 3, 101, false},   {Common::ResourceType_Tower, 5, 101, false},
        {Common::ResourceType_Tower, 1, 555, false},  // no unit row
        {Common::ResourceType_Tower, 0, 101, false},  // no upgrade row 999
    };
    for (const auto& [type, level, reference, expected] : cases) {
        SCOPED_TRACE(testing::Message() << type << " level " << level << " unit " << reference);
        card->Type = type;
        card->ReferenceID = reference;
        // Both outputs start at -1, so the zeros expected on failure prove that the call writes
        // them even when it finds nothing.
        std::int32_t resource_id = -1;
        std::int32_t cost = -1;
        EXPECT_EQ(Config::TryFindUpgradeInfo(*card, level, *config.tables, resource_id, cost), expected);
        EXPECT_EQ(resource_id, expected ? 77 : 0);
        EXPECT_EQ(cost, expected ? 40 : 0);
    }
}

}  // namespace
}  // namespace DIDadezazev::Battle
