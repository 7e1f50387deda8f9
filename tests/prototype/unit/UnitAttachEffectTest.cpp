/*
 * Follows timed effects from being attached to a unit until they expire, watching the unit's
 * properties change and return. The fixture produces a unit with a known attack of 10, the tests
 * attach effects built from small configs, and tick() moves time on. Expected values come from the
 * property formula, so a wrong number can mean a fault in stacking, in timing or in removal.
 */
#include <gtest/gtest.h>

#include "tests/prototype/PrototypeWorld.h"

namespace DIDadezazev::Prototype::testing {
namespace {

using Style = UnitAttachEffectValueStyle;

class UnitAttachEffectTest : public PrototypeFixture {
protected:
    // The base fixture is set up first because the unit is then produced through its helpers.
    void SetUp() override {
        PrototypeFixture::SetUp();
        auto config = unit_config(100);
        config->Attack = 10.0f;
        host = produce(config, camp(1, {1}, {2}), 0.0f, 0.0f);
    }
    // Builds a config without modifiers; a test adds those before attaching it. The id decides
    // whether a later effect refreshes this one or stands beside it.
    static std::shared_ptr<UnitAttachEffectConfig> effect(int id, float duration) {
        auto config = std::make_shared<UnitAttachEffectConfig>();
        config->ID = id;
        config->Duration = duration;
        return config;
    }
    float attack() const { return host->Data().Attack.Value(); }
    // Assigned anew in SetUp for each test; this class does not delete it.
    Unit* host = nullptr;
};

TEST_F(UnitAttachEffectTest, TwoHalfBoostsCompoundAndTheRestStaysWhenOneExpires) {
    auto first = effect(1, 2.0f);
    first->Attack.push_back({Style::AttachPercentBaseValue, 0.5f});
    auto second = effect(2, 5.0f);
    second->Attack.push_back({Style::AttachPercentBaseValue, 0.5f});
    host->AddAttachEffect(first);
    host->AddAttachEffect(second);
    // Different ids stack, and base percentages compound: 10 * 1.5 * 1.5 = 22.5.
    EXPECT_FLOAT_EQ(attack(), 22.5f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(attack(), 22.5f);
    // Two seconds have now passed, which equals the first duration, so that effect ends here and
    // leaves 10 * 1.5.
    tick(1.0f);
    EXPECT_FLOAT_EQ(attack(), 15.0f);
    EXPECT_FALSE(host->AttachEffects().Contains(1));
    EXPECT_TRUE(host->AttachEffects().Contains(2));
}

TEST_F(UnitAttachEffectTest, TheSameIdRefreshesTheDurationInsteadOfStacking) {
    auto buff = effect(1, 3.0f);
    buff->Attack.push_back({Style::AttachFixedBaseValue, 5.0f});
    host->AddAttachEffect(buff);
    tick(1.0f);
    tick(1.0f);
    // Attached again at second two, the three seconds start over and end at second five. Without
    // the refresh the attack would drop at second three, and stacking would show 20.
    host->AddAttachEffect(buff);
    EXPECT_FLOAT_EQ(attack(), 15.0f);
    for (int second = 3; second <= 4; ++second) {
        tick(1.0f);
        EXPECT_FLOAT_EQ(attack(), 15.0f) << second;
    }
    tick(1.0f);  // five seconds after the first hit
    EXPECT_FLOAT_EQ(attack(), 10.0f);
}

TEST_F(UnitAttachEffectTest, OneListWithTwoValuesOfAStyleKeepsTheLast) {
    auto buff = effect(1, -1.0f);
    buff->Attack.push_back({Style::AttachFixedExtraValue, 3.0f});
    buff->Attack.push_back({Style::AttachFixedExtraValue, 7.0f});
    host->AddAttachEffect(buff);
    // The later value of the same style replaces the earlier one: 10 + 7, not 10 + 3 + 7.
    EXPECT_FLOAT_EQ(attack(), 17.0f);
    for (int i = 0; i < 3; ++i)
        tick(100.0f);  // a negative duration never expires
    EXPECT_FLOAT_EQ(attack(), 17.0f);
}

TEST_F(UnitAttachEffectTest, ADurationOfZeroEndsInItsFirstTickButItsModifyStays) {
    auto convert = effect(4, 0.0f);
    convert->CureFriend.push_back({Style::Modify, true});
    convert->MoveSpeed.push_back({Style::AttachFixedBaseValue, 3.0f});
    host->AddAttachEffect(convert);
    EXPECT_FLOAT_EQ(host->Data().MoveSpeed.Value(), 3.0f);
    // Even a tick of no length ends it. The attached speed is taken back, while the modified flag
    // is not restored.
    tick(0.0f);
    EXPECT_TRUE(host->AttachEffects().Empty());
    EXPECT_FLOAT_EQ(host->Data().MoveSpeed.Value(), 0.0f);
    EXPECT_TRUE(host->Data().CureFriend.Value());
}

TEST_F(UnitAttachEffectTest, AHostThatIsGoneIsLeftAlone) {
    auto buff = effect(1, 1.0f);
    buff->Attack.push_back({Style::AttachFixedBaseValue, 5.0f});
    UnitAttachEffect orphan;
    orphan.Init(buff, nullptr);
    EXPECT_NO_FATAL_FAILURE(orphan.OnAttach());
    EXPECT_NO_FATAL_FAILURE(orphan.OnDetach());
    // Two seconds exceed the duration of one, so the effect must end by itself even with no host
    // to detach from.
    orphan.Tick(2.0f);
    EXPECT_FALSE(orphan.Data().InAttaching);
}

}  // namespace
}  // namespace DIDadezazev::Prototype::testing
