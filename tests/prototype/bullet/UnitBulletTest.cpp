/*
 * Fires bullets by hand from a red shooter at the origin, usually at a blue target 25 units away,
 * and checks where they go, when they arrive and whom they touch. The movement type decides the
 * path and when IsArrived is set; the affect type decides which units are touched and when. An
 * arrived bullet is destroyed at the end of the frame, so tests that still read it call
 * manager->Tick, which runs no frame, while the fixture's tick runs one as well. Contacts are fed
 * in through touch rather than by physics.
 */
#include <gtest/gtest.h>

#include "prototype/bullet/UnitBulletCore.h"
#include "tests/prototype/PrototypeWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::Prototype::testing {
namespace {

using platform::engine::Handle;
using platform::engine::TriggerPhase2D;
using platform::engine::Vector2;
using Move = UnitBulletMovementType;
using Affect = UnitBulletAffectType;

class UnitBulletTest : public PrototypeFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, because produce below belongs to it.
        PrototypeFixture::SetUp();
        auto shooter_config = unit_config(100);
        // Against a target of the default config a hit takes the full 10 points, so 90 means one
        // hit and 80 means two.
        shooter_config->Attack = 10.0f;
        shooter = produce(shooter_config, red, 0.0f, 0.0f);
        target = produce(unit_config(100), blue, 25.0f, 0.0f);
    }
    // These initialisers run when the fixture is constructed, before SetUp, so both camps exist by
    // the time units are produced for them.
    std::shared_ptr<UnitCampData> red = camp(1, {1}, {2});
    std::shared_ptr<UnitCampData> blue = camp(2, {2}, {1});
    Unit* shooter = nullptr;
    Unit* target = nullptr;
};

TEST_F(UnitBulletTest, APositionBulletAtSpeedTenReachesTwentyFiveOnItsThirdTick) {
    auto config = bullet_config(Move::Position, Affect::Arrived);
    config->Speed = 10.0f;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {25, 0});
    const Handle<UnitBullet> handle(bullet);
    EXPECT_EQ(bullet->gameObject().Name(), "PrototypeBullet");
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{10.0f, 0.0f}));
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{20.0f, 0.0f}));
    EXPECT_FALSE(bullet->Data().IsArrived);
    EXPECT_EQ(target->Data().Hp.Value(), 100);
    // A full third step would end at 30. The bullet stops at 25 instead, arrives and deals its
    // damage in this same tick.
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{25.0f, 0.0f}));
    EXPECT_TRUE(bullet->Data().IsArrived);
    EXPECT_EQ(target->Data().Hp.Value(), 90);
    // The content points right: -90 degrees from up.
    EXPECT_FLOAT_EQ(
        bullet->gameObject().GetComponent<UnitBulletCore>()->Content->transform().LocalRotationZ(), -90.0f);
    // The arrived bullet is destroyed here and leaves the manager's list. The raw pointer must not
    // be used after this line.
    game.Frame(0.0f);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(manager->UnitBullets().empty());
}

TEST_F(UnitBulletTest, AFollowBulletWhoseTargetDiesFliesToItsLastPlace) {
    auto config = bullet_config(Move::Follow, Affect::Arrived);
    config->Speed = 10.0f;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {25, 0});
    // The target moves after the shot, so the bullet has to head for 20 and not for the 25 given
    // to fire.
    target->transform().SetPosition({20.0f, 0.0f, 0.0f});
    tick(1.0f);
    // The first tick has brought the bullet to 10 and let it see the target at 20. With the target
    // gone it keeps that last place, and the next step of 10 ends exactly there.
    manager->DestroyUnit(target);
    // No frame after this tick: an arrived bullet is destroyed at the end of the frame.
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{20.0f, 0.0f}));
    EXPECT_TRUE(bullet->Data().IsArrived);
    EXPECT_EQ(bullet->Data().TargetUnit.Get(), nullptr);
}

TEST_F(UnitBulletTest, ALinkBulletStaysCentredAndStretchedAndEndsWithItsShooter) {
    auto config = bullet_config(Move::Link, Affect::None);
    // Much longer than the time that passes below, so the arrival at the end comes from the lost
    // shooter and not from the duration.
    config->Duration = 10.0f;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {25, 0});
    auto* core = bullet->gameObject().GetComponent<UnitBulletCore>();
    // The stretch is the distance divided by this height. A height of 1 makes the expected scale
    // equal to the distance itself.
    ASSERT_EQ(core->Size().y, 1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{12.5f, 0.0f}));
    EXPECT_FLOAT_EQ(core->Scale().y, 25.0f);
    target->transform().SetPosition({0.0f, 10.0f, 0.0f});
    tick(1.0f);
    // The link now runs from (0, 0) to (0, 10): its middle is (0, 5) and its length 10, both
    // worked out anew in the tick.
    EXPECT_EQ(xy(*bullet), (Vector2{0.0f, 5.0f}));
    EXPECT_FLOAT_EQ(core->Scale().y, 10.0f);
    manager->DestroyUnit(shooter);
    manager->Tick(1.0f);
    EXPECT_TRUE(bullet->Data().IsArrived);
}

TEST_F(UnitBulletTest, ALinkBulletWithAContentOfNoHeightIsNotStretched) {
    auto config = bullet_config(Move::Link, Affect::None);
    config->Duration = 10.0f;
    tarvane_test_support::LogCapture log;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {25, 0});
    auto* core = bullet->gameObject().GetComponent<UnitBulletCore>();
    // A content whose rectangle had no height when the bullet was made.
    core->Content->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* content = dynamic_cast<platform::engine::RectTransform*>(&core->Content->transform());
    ASSERT_NE(content, nullptr);
    content->SetSizeDelta({0.2f, 0.0f});
    // Awake measures the content and stores its size, so it is run again by hand after the
    // rectangle has changed. Production had already measured and stretched the original content.
    core->Awake();
    ASSERT_EQ(core->Size().y, 0.0f);
    tick(1.0f);
    // Distance divided by a height of 0 has no usable result, so the scale stays as it was. The
    // bullet is still kept centred between the two units.
    EXPECT_EQ(core->Scale().y, 1.0f);
    tick(1.0f);
    EXPECT_EQ(xy(*bullet), (Vector2{12.5f, 0.0f}));
    // Two ticks meet the zero height but one error is logged, so a long-lived link does not flood
    // the log.
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 1u);
}

TEST_F(UnitBulletTest, ABlinkOfNoDurationArrivesAtProductionWithoutJumping) {
    auto config = bullet_config(Move::Blink, Affect::None);
    UnitBullet* bullet = fire(shooter, target, config, {3, 3}, {25, 0});
    // No tick has run yet: production itself marks the bullet as arrived. It also stays at its
    // start (3, 3) and does not jump to (25, 0).
    EXPECT_TRUE(bullet->Data().IsArrived);
    EXPECT_EQ(xy(*bullet), (Vector2{3.0f, 3.0f}));
    const Handle<UnitBullet> handle(bullet);
    tick(0.1f);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(UnitBulletTest, DirectionAndFixedBulletsEndOnTheirDurationAndNoneNever) {
    auto direction = bullet_config(Move::Direction, Affect::None);
    direction->Speed = 2.0f;
    direction->Duration = 2.0f;
    UnitBullet* flying = fire(shooter, target, direction, {0, 0}, {25, 0});
    auto fixed = bullet_config(Move::Fixed, Affect::None);
    // The duration falls between two ticks: at 1 second the bullet still stands, and at 2 seconds
    // it has ended.
    fixed->Duration = 1.5f;
    UnitBullet* standing = fire(shooter, target, fixed, {1, 1}, {25, 0});
    UnitBullet* idle = fire(shooter, target, bullet_config(Move::None, Affect::None), {0, 0}, {25, 0});
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*flying), (Vector2{2.0f, 0.0f}));
    EXPECT_FALSE(standing->Data().IsArrived);
    manager->Tick(1.0f);
    EXPECT_EQ(xy(*flying), (Vector2{4.0f, 0.0f}));  // the last step still moves
    EXPECT_TRUE(flying->Data().IsArrived);
    EXPECT_TRUE(standing->Data().IsArrived);
    EXPECT_EQ(xy(*standing), (Vector2{1.0f, 1.0f}));
    // Together with the two ticks above, the idle bullet has now lived 7 seconds without arriving.
    // Movement None has no end of its own.
    for (int i = 0; i < 5; ++i)
        manager->Tick(1.0f);
    EXPECT_FALSE(idle->Data().IsArrived);
}

TEST_F(UnitBulletTest, FrameCollisionTouchesWhoOverlapsAtItsMomentOnce) {
    auto config = bullet_config(Move::None, Affect::FrameCollision);
    config->CollisionFrameTime = 0.5f;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {0, 0});
    Unit* passer = produce(unit_config(100), blue, 0.0f, 0.0f);
    Unit* friend_unit = produce(unit_config(100), red, 0.0f, 0.0f);
    touch(*bullet, *target, TriggerPhase2D::Enter);
    touch(*bullet, *passer, TriggerPhase2D::Enter);
    // The friend overlaps until the end, so its camp is the one thing that spares it.
    touch(*bullet, *friend_unit, TriggerPhase2D::Enter);
    // The passer leaves before the collision moment at 0.5 seconds. Having touched the bullet
    // earlier does not count, only overlapping at that moment does.
    touch(*bullet, *passer, TriggerPhase2D::Exit);
    tick(0.25f);
    EXPECT_EQ(target->Data().Hp.Value(), 100);
    tick(0.25f);
    EXPECT_EQ(target->Data().Hp.Value(), 90);
    EXPECT_EQ(passer->Data().Hp.Value(), 100);
    EXPECT_EQ(friend_unit->Data().Hp.Value(), 100);
    // The target still overlaps, but the moment has been used up and no second hit follows.
    tick(1.0f);
    EXPECT_EQ(target->Data().Hp.Value(), 90);
}

TEST_F(UnitBulletTest, CollidingTouchesEachUnitUpToItsCountAndForgetsTheGone) {
    auto config = bullet_config(Move::None, Affect::Colliding);
    config->CollisionAffectCount = 2;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {0, 0});
    Unit* other = produce(unit_config(100), blue, 0.0f, 0.0f);
    touch(*bullet, *target, TriggerPhase2D::Enter);
    touch(*bullet, *other, TriggerPhase2D::Enter);
    // Both units are touched once. In the second tick only other overlaps and reaches its count of
    // 2; the third tick gives target its second touch, and the fourth touches neither. Both end at
    // 100 - 2 * 10 = 80.
    tick(1.0f);
    touch(*bullet, *target, TriggerPhase2D::Exit);
    tick(1.0f);
    touch(*bullet, *target, TriggerPhase2D::Enter);  // back again: the count is kept
    tick(1.0f);
    tick(1.0f);
    EXPECT_EQ(target->Data().Hp.Value(), 80);
    EXPECT_EQ(other->Data().Hp.Value(), 80);
    EXPECT_EQ(bullet->Contacts().Find(Handle<Unit>(target))->TriggerCount, 2);
    // A unit destroyed while still a key of the table is dropped from it and touched by nothing.
    manager->DestroyUnit(other);
    // The entry is gone as soon as DestroyUnit returns, before a frame has run. The object itself
    // lasts until the end of the frame, so a handle can still be made from the pointer here.
    EXPECT_EQ(bullet->Contacts().Find(Handle<Unit>(other)), nullptr);
    EXPECT_NO_FATAL_FAILURE(tick(1.0f));
}

TEST_F(UnitBulletTest, AContactKeyWhoseUnitIsGoneDoesNothing) {
    auto config = bullet_config(Move::None, Affect::Colliding);
    config->CollisionAffectCount = 5;
    UnitBullet* bullet = fire(shooter, target, config, {0, 0}, {0, 0});
    Unit* ghost = produce(unit_config(100), blue, 0.0f, 0.0f);
    touch(*bullet, *ghost, TriggerPhase2D::Enter);
    // Taken while the unit is alive, because the pointer may not be used once the object is
    // destroyed. The dead handle still works as a key to look up the entry.
    const Handle<Unit> key(ghost);
    // Destroyed behind the manager's back: its entry stays in the contact table.
    platform::engine::Object::Destroy(&ghost->gameObject());
    game.Frame(0.0f);
    ASSERT_FALSE(key.IsAlive());
    ASSERT_NE(bullet->Contacts().Find(key), nullptr);
    EXPECT_NO_FATAL_FAILURE(tick(1.0f));
    // A key whose unit is gone is skipped without using up one of its touches.
    EXPECT_EQ(bullet->Contacts().Find(key)->TriggerCount, 0);
}

TEST_F(UnitBulletTest, AnArrivedBulletWithoutItsTargetStillProducesItsFollowUpWhereItIs) {
    auto config = bullet_config(Move::Position, Affect::Arrived);
    config->Speed = 10.0f;
    config->ArrivedProduceBulletConfig = bullet_config(Move::Fixed, Affect::None);
    config->ArrivedProduceBulletConfig->Duration = 5.0f;
    // Marks the follow-up, so that it can be told from the bullet that produced it.
    config->ArrivedProduceBulletConfig->Camp = 4;
    // The bullet flies to the given point (5, 0), not to the unit at 25. At speed 10 it gets there
    // within one tick.
    fire(shooter, target, config, {0, 0}, {5, 0});
    manager->DestroyUnit(target);
    tick(1.0f);
    const std::vector<UnitBullet*> bullets = manager->UnitBullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->Data().Config->Camp, 4);
    EXPECT_EQ(xy(*bullets[0]), (Vector2{5.0f, 0.0f}));
    // With no target unit left, the follow-up takes the place of arrival both as its start and as
    // its target position.
    EXPECT_EQ(bullets[0]->Data().TargetPosition, (Vector2{5.0f, 0.0f}));
}

TEST_F(UnitBulletTest, AHealerOfAttackBelowOneCuresNothingButAttachesItsEffects) {
    auto healer_config = unit_config(100);
    healer_config->CureFriend = true;
    // Healing is dealt in whole points, and 0.9 comes down to 0. The hit still counts as a touch,
    // so the effect is attached.
    healer_config->Attack = 0.9f;
    auto boost = std::make_shared<UnitAttachEffectConfig>();
    boost->ID = 3;
    boost->Duration = 5.0f;
    boost->Attack.push_back({UnitAttachEffectValueStyle::AttachFixedExtraValue, 4.0f});
    healer_config->AttachEffectConfigList.push_back(boost);
    Unit* healer = produce(healer_config, red, 0.0f, 0.0f);
    Unit* wounded = produce(unit_config(100), red, 1.0f, 0.0f);
    wounded->Data().Hp.SetValue(50);
    fire(healer, wounded, bullet_config(Move::Blink, Affect::Arrived), {0, 0}, {1, 0});
    tick(0.1f);
    EXPECT_EQ(wounded->Data().Hp.Value(), 50);
    EXPECT_FLOAT_EQ(wounded->Data().Attack.Value(), 4.0f);
    EXPECT_TRUE(wounded->AttachEffects().Contains(3));
}

}  // namespace
}  // namespace DIDadezazev::Prototype::testing
