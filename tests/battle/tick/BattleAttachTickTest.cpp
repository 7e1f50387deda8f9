/*
 * Checks how one attach tick moves a unit under a knock-back effect and when it drops effects that
 * have run out. The helpers build the effect and a unit on a fixed path, and the tests put the
 * first into the second's AttachEffectDict before calling tick_attach. Frames last one second, so
 * an effect's speed equals the distance of one frame.
 */
#include <gtest/gtest.h>

#include "battle/tick/BattleTickExtension.h"
#include "tests/battle/support/BattleFixture.h"
#include "tests/battle/support/BattleUnitFixture.h"

namespace DIDadezazev::Battle {
namespace {

using namespace test_support;

// SpecialAdvanceParam and the duration take raw fixed-point numbers, hence the detour through
// Fix64.
std::shared_ptr<BattleAttachEffect> shove(std::int32_t id, std::int32_t speed, std::int32_t seconds) {
    auto effect = std::make_shared<BattleAttachEffect>();
    effect->Type = BattleAttachEffectType_Debuff;
    effect->Id = id;
    effect->SpecialAdvanceType = BattleUnitSpecialAdvanced_BeatBack;
    effect->SpecialAdvanceParam = Fix64(speed).Raw();
    effect->Duration =
        BattlePropertyExtension::InitRaw(std::make_shared<BattleSchedulerProperty>(), Fix64(seconds).Raw());
    return effect;
}

class BattleAttachTickTest : public ::testing::Test {
protected:
    BattleAttachTickTest()
        : battle(two_player_battle(Common::LevelType_PVE)), context(context_of(battle, game_record(1))) {}

    // Walk index 2 makes {20, 0} the next point and {10, 0} the previous one, which is the limit
    // of a push.
    std::shared_ptr<BattleUnit> soldier(std::int32_t x) {
        auto unit = unit_at(LevelSoldier_Camp_2, 1, x, 0);
        walk(*unit, {{0, 0}, {10, 0}, {20, 0}}, 2);
        unit->Property->AttachProperty = std::make_shared<BattleUnitAttachProperty>();
        return unit;
    }

    std::shared_ptr<Battle> battle;
    std::unique_ptr<BattleContext> context;
};

// From x 15 at speed 3 the first frame gives 12; the second would give 9 and is cut to 10, where
// the unit stays.
TEST_F(BattleAttachTickTest, KnockBackPushesAlongThePathUpToThePreviousPoint) {
    struct Case {
        std::int32_t x, speed;
        std::vector<std::int32_t> after_each_frame;
    };
    // A unit already behind the previous point has no room and is not pulled forward to it.
    const Case cases[] = {{15, 3, {12, 10, 10}}, {12, 3, {10, 10}}, {18, 1, {17, 16}}, {8, 3, {8, 8}}};
    for (const Case& c : cases) {
        auto unit = soldier(c.x);
        unit->Property->AttachProperty->AttachEffectDict.Set(2, shove(2, c.speed, 100));
        for (const std::int32_t expected : c.after_each_frame) {
            BattleTickExtension::tick_attach(unit, Fix64(1), *context);
            EXPECT_EQ(x_of(*unit), Fix64(expected)) << "from " << c.x;
        }
    }
}

TEST_F(BattleAttachTickTest, EndedEffectsDetachAfterTheWalkAndForeverOnesStay) {
    auto unit = soldier(15);
    // Its duration runs out in the same tick as that of effect 2, so only the Forever type can
    // keep it. Speed 0 leaves the move from 15 to 14 to effect 2 alone.
    auto forever = shove(3, 0, 1);
    forever->Type = BattleAttachEffectType_Forever;
    unit->Property->AttachProperty->AttachEffectDict.Set(2, shove(2, 1, 1));
    unit->Property->AttachProperty->AttachEffectDict.Set(3, forever);
    BattleTickExtension::tick_attach(unit, Fix64(1), *context);
    EXPECT_EQ(x_of(*unit), Fix64(14));  // the ending frame still pushes
    EXPECT_FALSE(unit->Property->AttachProperty->AttachEffectDict.ContainsKey(2));
    EXPECT_TRUE(unit->Property->AttachProperty->AttachEffectDict.ContainsKey(3));
}

}  // namespace
}  // namespace DIDadezazev::Battle
