/*
 * Compares the strings and the card progress ratio that BattleWindowTexts returns with exact
 * expected values, without a framework, a scene or a window. The formatting tests feed literal
 * numbers through small case tables. The statistics and unit information tests build battle data
 * by hand and compare the whole multi-line text, so a changed label, line break, decimal count or
 * line order fails them. The property, timer and cast helpers near the end nest into each other to
 * fill the unit.
 */
#include "battle_client/windows/BattleWindowTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/property/BattlePropertyExtension.h"

namespace DIDadezazev {
namespace {

using platform::fix64::Fix64;
namespace T = BattleWindowTexts;

Fix64 seconds(float value) {
    return Fix64(value);
}

TEST(BattleWindowTextsTest, ClockFloorsTheRemainingSeconds) {
    // The text drops the fraction, so 12.9 and 12.0 both read 12s, and the clock already shows 0s
    // while half a second remains.
    const struct {
        float remaining;
        const char* text;
    } cases[] = {{12.9f, "12s"}, {12.0f, "12s"}, {0.5f, "0s"}, {0.0f, "0s"}, {180.0f, "180s"}};
    for (const auto& c : cases)
        EXPECT_EQ(T::ClockText(seconds(c.remaining)), c.text) << c.remaining;
}

TEST(BattleWindowTextsTest, CentreScoreIsFlooredAndNeverNegativeWhileTheRulesShowItExactly) {
    // A plain floor would turn -0.25 into -1; the centre score stops at 0 for both negative cases,
    // while FixedText keeps sign and fraction. The fractions used are exact in binary, so no
    // rounding blurs the comparison.
    const struct {
        Fix64 score;
        const char* centre;
        const char* exact;
    } cases[] = {
        {Fix64(-1.5f), "0", "-1.5"}, {Fix64(7.75f), "7", "7.75"},   {Fix64(0), "0", "0"},
        {Fix64(12), "12", "12"},     {Fix64(-0.25f), "0", "-0.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(T::CenterScoreText(c.score), c.centre) << c.exact;
        EXPECT_EQ(T::FixedText(c.score), c.exact);
    }
}

TEST(BattleWindowTextsTest, RefreshCountSignsGainsOnly) {
    // Zero carries no sign, and a loss shows just the minus of the number itself.
    const struct {
        int count;
        const char* text;
    } cases[] = {{15, "+15"}, {-12, "-12"}, {0, "0"}, {-3, "-3"}, {1, "+1"}};
    for (const auto& c : cases)
        EXPECT_EQ(T::RefreshCountText(c.count), c.text);
}

TEST(BattleWindowTextsTest, WinRateIsFlooredAndZeroWithoutGames) {
    // The share is cut, not rounded: 2 of 3 is 66.67 and reads 66%, and 199 of 200 is 99.5 and
    // reads 99%, so 100% needs a record without losses. The 0 and 0 case has no games to divide
    // by.
    const struct {
        int won;
        int lost;
        const char* text;
    } cases[] = {{0, 0, "0%"}, {1, 2, "33%"},   {2, 1, "66%"}, {1, 0, "100%"},
                 {0, 5, "0%"}, {199, 1, "99%"}, {7, 3, "70%"}};
    for (const auto& c : cases)
        EXPECT_EQ(T::WinRateText(c.won, c.lost), c.text) << c.won << "/" << c.lost;
}

TEST(BattleWindowTextsTest, CardProgressOfAFreeCardIsFullEvenWithoutEnergy) {
    // Dividing 0 by 0 in floating point gives NaN, which must not reach a progress bar; a cost of
    // 0 counts as full instead.
    EXPECT_EQ(T::CardProgressValue(0, 0), 1.0f);
    EXPECT_FALSE(std::isnan(T::CardProgressValue(0, 0)));
    EXPECT_EQ(T::CardProgressValue(3, 0), 1.0f);
    EXPECT_EQ(T::CardProgressValue(5, 10), 0.5f);
    // The ratio is held between 0 and 1: 15 of 10 is cut to 1, and -2 of 10 is raised to 0.
    EXPECT_EQ(T::CardProgressValue(15, 10), 1.0f);
    EXPECT_EQ(T::CardProgressValue(-2, 10), 0.0f);
    EXPECT_EQ(T::CardProgressText(5, 10), "5/10");
}

TEST(BattleWindowTextsTest, WaitingAndTimingTexts) {
    EXPECT_EQ(T::WaitingText(1, 3, 7), "Other player lose connection (1/3)\nWaiting... (7s)");
    // The first two numbers multiply to the delay, 50 x 2 = 100 ms, and 59.96 rounds to 60.0 at
    // one decimal.
    EXPECT_EQ(T::BattleInfoText(50, 2, 59.96f), "100ms\n60.0fps");
    EXPECT_EQ(T::TimesText(4), "x4");
}

TEST(BattleWindowTextsTest, StatisticsListEachCampAndUnitInMapOrder) {
    Battle::BattleStatistics statistics;
    const auto add_camp = [&](int key, Common::BattleCamp camp) {
        auto entry = std::make_shared<Battle::BattleStatisticsCamp>();
        entry->BattleCamp = camp;
        statistics.CampDict.Set(key, entry);
        return entry;
    };
    // Hurt and cure are stored as raw fixed-point bits, so a value has to pass through Fix64 and
    // Raw to print as 12.5.
    const auto add_unit = [](const std::shared_ptr<Battle::BattleStatisticsCamp>& camp, int id, Fix64 hurt,
                             Fix64 cure) {
        auto unit = std::make_shared<Battle::BattleStatisticsUnit>();
        unit->UnitId = id;
        unit->HurtValue = hurt.Raw();
        unit->CureValue = cure.Raw();
        camp->UnitDict.Set(id, unit);
    };
    // Camp 2 goes in before camp 1 and unit 102 before 101, so the expected text proves that
    // insertion order, not key order, decides the lines.
    auto second = add_camp(2, Common::BattleCamp_Camp_2);
    auto first = add_camp(1, Common::BattleCamp_Camp_1);
    add_unit(second, 301, Fix64(12.5f), Fix64(0));
    add_unit(first, 102, Fix64(3), Fix64(1.25f));
    add_unit(first, 101, Fix64(40), Fix64(0));
    EXPECT_EQ(T::StatisticsText(&statistics, nullptr),
              "\n阵营: Camp2\n[301] 伤害量:[12.5] 治疗量:[0]\n"
              "\n阵营: Camp1\n[102] 伤害量:[3] 治疗量:[1.25]\n[101] 伤害量:[40] 治疗量:[0]\n");
    EXPECT_EQ(T::StatisticsText(nullptr, nullptr), "");
}

std::shared_ptr<Battle::BattleProperty> property(float value) {
    auto p = std::make_shared<Battle::BattleProperty>();
    Battle::BattlePropertyExtension::SetBaseValue(p, value);
    return p;
}

// The period is a property of its own while the elapsed time is a raw value; timer(0.25f, 1.0f)
// prints as 0.25 / 1.00.
std::shared_ptr<Battle::BattleSchedulerProperty> timer(float elapsed, float period) {
    auto s = std::make_shared<Battle::BattleSchedulerProperty>();
    s->Value = property(period);
    s->EscapeValue = Fix64(elapsed).Raw();
    return s;
}

// Everything but the power is fixed here, and the unit test's expected text spells these numbers
// out, so the two must change together.
std::shared_ptr<Battle::BattleUnitCastProperty> cast(float power) {
    auto c = std::make_shared<Battle::BattleUnitCastProperty>();
    c->Power = property(power);
    c->Range = property(2.5f);
    c->Interval = timer(0.5f, 1.0f);
    c->FrontSwing = timer(0.0f, 0.25f);
    c->BackSwing = timer(0.0f, 0.25f);
    c->TargetCount = property(1.0f);
    return c;
}

TEST(BattleWindowTextsTest, UnitInformationShowsOnlyThePresentSkills) {
    Battle::BattleUnit unit;
    unit.Property = std::make_shared<Battle::BattleUnitProperty>();
    auto& p = *unit.Property;
    // Hit points print in their shortest form, 87.5 / 120, unlike the other properties, which have
    // two decimals.
    p.Hp = std::make_shared<Battle::BattleRangeProperty>();
    p.Hp->Max = property(120.0f);
    p.Hp->Value = Fix64(87.5f).Raw();
    p.Skill2 = cast(30.0f);
    p.MoveSpeed = property(1.5f);
    p.DeathEnergy = property(2.0f);
    p.DeployDuration = timer(0.25f, 1.0f);
    p.SpecialAdvancedValue = 3;
    const std::string text = T::UnitInfoText("Unit_101", unit);
    EXPECT_EQ(text,
              "节点名称: Unit_101\n血量: 87.5 / 120"
              "\n技能2力量: 30.00\n技能2范围: 2.50\n技能2间隔: 0.50 / 1.00\n技能2前摇: 0.00 / 0.25"
              "\n技能2后摇: 0.00 / 0.25\n技能2目标数量: 1.00"
              "\n移动速度: 1.50\n死亡能量: 2.00\n部署时间: 0.25 / 1.00\n特殊属性: 3");
    // The attack and first skill were left unset on the unit, so none of their labels may appear.
    EXPECT_EQ(text.find("攻击"), std::string::npos);
    EXPECT_EQ(text.find("技能1"), std::string::npos);
}

}  // namespace
}  // namespace DIDadezazev
