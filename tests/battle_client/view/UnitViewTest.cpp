/*
 * Checks how a battle unit looks on screen: its facing, motion, merge stars, animation, removal
 * and hit point bar. The tests build logic units in code and push them into the view with Init and
 * Sync. Time then advances by explicit calls, either straight to the component under test
 * (MillisecondTick, Tick, AfterUpdate) or through World::RunFrame for the whole scene. The
 * fixtures own the world, and the raw pointers they keep point into it. Where a unit is removed, a
 * Handle tells whether the object still exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/view/BattleUnitHpDisplay.h"
#include "battle_client/view/TarvaneUnitDisplayComponent.h"
#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/World.h"
#include "platform/fix64/Fix64.h"

namespace tarvane_battle_client_test {
namespace {

using namespace DIDadezazev;
using AnimationName = TarvaneUnitDisplayComponent::AnimationName;
using platform::engine::GameObject;
using platform::engine::SkeletonAnimation;
using platform::engine::SpriteRenderer;
using platform::fix64::Fix64;

TEST(UnitViewDirection, AnglesPickTheNearestOfSixteenDirections) {
    struct Case {
        float degrees;
        Battle::BattleDirection expected;
    };
    // Sixteen directions make sectors of 360 / 16 = 22.5 degrees, each centred on its direction,
    // so Up reaches 11.25 degrees to both sides. 11.2 is therefore still Up and 11.3 already the
    // next sector, while 348.8 lies just above 348.75 and checks that Up wraps around past 360.
    const Case cases[] = {{11.2f, Battle::BattleDirection_Up},    {11.3f, Battle::BattleDirection_UR_22_5},
                          {348.8f, Battle::BattleDirection_Up},   {90.0f, Battle::BattleDirection_Right},
                          {180.0f, Battle::BattleDirection_Down}, {270.0f, Battle::BattleDirection_Left}};
    for (const Case& c : cases) {
        // Clockwise from up: (sin, cos).
        const float radians = c.degrees * 3.14159265358979f / 180.0f;
        Battle::BattleDirection direction{};
        float angle = 0.0f;
        // The target lies 100 units from the origin. For 90 degrees this gives (100, 0), which
        // must be read as Right.
        ASSERT_TRUE(BattleUnitDisplay::calculate_direction(
            {0, 0}, {std::sin(radians) * 100.0f, std::cos(radians) * 100.0f}, direction, angle));
        EXPECT_EQ(direction, c.expected) << c.degrees << " measured " << angle;
    }
    // Two equal points have no direction between them. The call then returns false but still
    // writes both outputs, Down and 0; angle starts at 1 so that the write shows.
    Battle::BattleDirection direction{};
    float angle = 1.0f;
    EXPECT_FALSE(BattleUnitDisplay::calculate_direction({1, 1}, {1, 1}, direction, angle));
    EXPECT_EQ(direction, Battle::BattleDirection_Down);
    EXPECT_EQ(angle, 0.0f);
}

TEST(UnitViewHpBar, HitPointTextRoundsAndAbbreviates) {
    // The choice between plain and short form is made on the value before rounding: 999.5 rounds
    // to 1000 but is still below 1000, so it reads "1000", while 1000 itself reads "1K". From
    // there on thousands are rounded to a whole number, so 1499 gives "1K" and 1500 gives "2K".
    const std::pair<float, const char*> cases[] = {{999.4f, "999"}, {999.5f, "1000"}, {1000.0f, "1K"},
                                                   {1499.0f, "1K"}, {1500.0f, "2K"},  {2499.0f, "2K"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(BattleUnitHpDisplay::hp_display(value), text) << value;
}

// Builds a small logic unit with a place, an id, a camp tower class and an empty config. Property
// stays unset, so a test about hit points has to add it. Each call makes a new unit with the same
// Id, which lets a test pass a second one as the later state of the first.
std::shared_ptr<Battle::BattleUnit> unit_at(std::int32_t x, std::int32_t y) {
    auto unit = std::make_shared<Battle::BattleUnit>();
    unit->ClassifyId = Battle::Tower_Camp_1;
    unit->Id = 1;
    unit->ConfigReference = std::make_shared<Battle::BattleConfigReference>();
    unit->ColliderInfo = std::make_shared<Battle::BattleColliderInfo>();
    unit->ColliderInfo->Collider = std::make_shared<Battle::BattleCollider>();
    unit->ColliderInfo->Collider->Rect = std::make_shared<Battle::BattleRect>();
    unit->ColliderInfo->Collider->Rect->Position = std::make_shared<Battle::BattleVector2>();
    // Positions are stored as the raw form of the fixed-point number, so a plain integer has to go
    // through Fix64 first.
    unit->ColliderInfo->Collider->Rect->Position->X = Fix64(x).Raw();
    unit->ColliderInfo->Collider->Rect->Position->Y = Fix64(y).Raw();
    return unit;
}

// The members are initialised in the order they are declared, and each uses the one before it: the
// world must come first, then the object, then the view.
struct ViewFixture {
    platform::engine::World world;
    GameObject* object = &world.CreateGameObject("view");
    BattleUnitDisplay* view = &object->AddComponent<BattleUnitDisplay>();

    // Sets the view up and gives it a first sync with the third argument true. Later syncs in the
    // tests pass false there, as for a unit already on view.
    void Init(const std::shared_ptr<Battle::BattleUnit>& unit, bool reverse = false,
              std::int64_t interpolation = 100) {
        view->Init(nullptr, unit, Common::BattleCamp_Camp_1, interpolation, reverse, nullptr, nullptr,
                   nullptr);
        view->Sync(unit, Common::BattleCamp_Camp_1, true, false);
    }
};

TEST(UnitViewMotion, GlidesOverOneLogicFrame) {
    ViewFixture f;
    f.Init(unit_at(0, 0));
    // 1000 logic units are 10 scene units, and the fixture's interpolation time is 100 ms. After
    // 10 ms the view has covered a tenth of the way (1.0), after 20 ms 2.0. The third tick brings
    // the total to 120 ms, past the end, and the view must stop at 10.0 and not run on.
    f.view->Sync(unit_at(1000, 0), Common::BattleCamp_Camp_1, false, false);
    const float expected[] = {1.0f, 2.0f, 10.0f, 10.0f};
    const std::int64_t ticks[] = {10, 10, 100, 50};
    for (int i = 0; i < 4; ++i) {
        f.view->MillisecondTick(ticks[i]);
        EXPECT_NEAR(f.view->transform().LocalPosition().x, expected[i], 1e-4f) << i;
    }
}

TEST(UnitViewMotion, MergeStarsAreCentred) {
    ViewFixture f;
    // The view gets no pointer to the stars, so they must sit below its object under these names.
    // They are in place before Init, whose sync lays them out.
    GameObject& group = f.world.CreateGameObject("content", &f.object->transform());
    GameObject& stars = f.world.CreateGameObject("star_group", &group.transform());
    for (int i = 0; i < 4; ++i)
        f.world.CreateGameObject("star", &stars.transform());
    auto unit = unit_at(0, 0);
    unit->ConfigReference->MergeLevel = 3;
    f.Init(unit);
    // Shown stars stand 0.322 apart around zero: star i of n lies at (i - (n - 1) / 2) * 0.322.
    // For level 3 that gives -0.322, 0 and 0.322, and the fourth star stays hidden.
    const float xs[] = {-0.322f, 0.0f, 0.322f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stars.transform().GetChild(i)->gameObject().IsActiveSelf());
        EXPECT_NEAR(stars.transform().GetChild(i)->LocalPosition().x, xs[i], 1e-5f);
    }
    EXPECT_FALSE(stars.transform().GetChild(3)->gameObject().IsActiveSelf());
    // The same unit object is changed in place and synced again, so the stars have to follow the
    // merge level on every sync and not just on the first.
    unit->ConfigReference->MergeLevel = 0;
    f.view->Sync(unit, Common::BattleCamp_Camp_1, false, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(stars.transform().GetChild(i)->gameObject().IsActiveSelf());
}

TEST(UnitViewMotion, ADroppedDragStaysHiddenUntilTheDelayOrAHigherLevel) {
    ViewFixture f;
    auto unit = unit_at(0, 0);
    f.Init(unit);
    // Entering and leaving the drag at the same point, with true as the last argument, hides the
    // object at once, before any sync.
    f.view->EnterMerging({0, 0});
    f.view->ExitMerging({0, 0}, true);
    EXPECT_FALSE(f.object->IsActiveSelf());
    // The two ticks bracket the delay: after 600 ms a sync must not bring the object back, after
    // 1000 ms in total it must.
    f.view->MillisecondTick(600);
    f.view->Sync(unit, Common::BattleCamp_Camp_1, false, false);
    EXPECT_FALSE(f.object->IsActiveSelf());
    f.view->MillisecondTick(400);
    f.view->Sync(unit, Common::BattleCamp_Camp_1, false, false);
    EXPECT_TRUE(f.object->IsActiveSelf());
    // A unit waiting to be removed by a merge is hidden by its status alone, even though the delay
    // is over.
    unit->Status = Battle::BattleUnitStatus_WaitRemoveByMerge;
    f.view->Sync(unit, Common::BattleCamp_Camp_1, false, false);
    EXPECT_FALSE(f.object->IsActiveSelf());
}

// A frame-sprite unit with a renderer, built in code.
struct FrameFixture {
    platform::engine::World world;
    GameObject* object = &world.CreateGameObject("unit");
    SpriteRenderer* renderer =
        &world.CreateGameObject("sprite", &object->transform()).AddComponent<SpriteRenderer>();
    TarvaneUnitDisplayComponent* display = &object->AddComponent<TarvaneUnitDisplayComponent>();
    std::shared_ptr<TarvaneUnitDisplayComponent::FrameUnit> unit =
        std::make_shared<TarvaneUnitDisplayComponent::FrameUnit>();

    FrameFixture() {
        unit->FrameSpriteRenderer = renderer;
        // The order matters to the tests: Walk facing Down comes before Walk facing Up, as the
        // fallback takes the first entry of a name, and Die stays last because a removal test
        // drops it with pop_back.
        unit->FrameDataList = {
            {AnimationName::Walk, Battle::BattleDirection_Down, 0.1f, true, {"walk_down_0", "walk_down_1"}},
            {AnimationName::Walk, Battle::BattleDirection_Up, 0.1f, true, {"walk_up_0", "walk_up_1"}},
            {AnimationName::Die, Battle::BattleDirection_Down, 0.1f, false, {"die_0", "die_1", "die_2"}},
        };
        TarvaneUnitDisplayComponent::FrameComponent part;
        // The list holds a copy of part, but the copy shares this unit. A test can therefore
        // change the frames or read the index through f.unit and reach what the display plays.
        part.Unit_Camp_1 = unit;
        display->FrameComponentList.push_back(part);
    }
};

TEST(UnitAnimationFrames, AMissingDirectionFallsBackToTheFirstOfTheName) {
    FrameFixture f;
    // Walk has no entry for this direction, so the sprites come from the first Walk entry, while
    // the display still reports the direction that was asked for. Attack has no entry in any
    // direction, and Play returns false.
    EXPECT_TRUE(f.display->Play(Battle::BattleDirection_RD_45, AnimationName::Walk));
    EXPECT_EQ(f.renderer->SpriteName(), "walk_down_0");
    EXPECT_EQ(f.display->CurrentDirection(), Battle::BattleDirection_RD_45);
    EXPECT_FALSE(f.display->Play(Battle::BattleDirection_Down, AnimationName::Attack));
}

TEST(UnitAnimationFrames, OneSpriteStepPerTickAndRepeatedCompletion) {
    FrameFixture f;
    f.display->Play(Battle::BattleDirection_Up, AnimationName::Walk);
    // 0.25 s would be enough for two steps of 0.1 s, but a tick advances by at most one sprite, so
    // a long frame slows the animation and skips nothing.
    f.display->Tick(0.25f);
    EXPECT_EQ(f.renderer->SpriteName(), "walk_up_1");  // not two steps
    int completions = 0;
    f.display->OnAnimationCompleted = [&](AnimationName name) {
        EXPECT_EQ(name, AnimationName::Die);
        ++completions;
    };
    f.display->Play(Battle::BattleDirection_Down, AnimationName::Die);
    // Die has three sprites and does not loop. The index keeps counting beyond the list, 1 to 5
    // over the five ticks, and each tick that leaves it at 3 or more reports completion again, so
    // a handler must bear repeated calls.
    for (int i = 0; i < 5; ++i)
        f.display->Tick(0.1f);
    EXPECT_EQ(f.unit->CurrentIndex(), 5);
    EXPECT_EQ(f.renderer->SpriteName(), "die_2");  // stays on the last sprite
    EXPECT_EQ(completions, 3);                     // at index 3, 4 and 5
}

TEST(UnitAnimationFrames, HurtFlashBlendsBackToWhiteAndRestarts) {
    FrameFixture f;
    // The fixture leaves the root unset; the flash test points it at the unit's object, above the
    // renderer to be tinted.
    f.display->FrameUnitRoot = &f.object->transform();
    f.display->PlayHurtAnimation();
    EXPECT_EQ(f.renderer->Tint, (platform::engine::Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // The flash lasts 0.2 s, so after 0.1 s green is halfway from 0.5 to 1, at 0.75.
    f.display->Tick(0.1f);
    EXPECT_NEAR(f.renderer->Tint.g, 0.75f, 1e-5f);
    // A second hit starts over from the full tint: 0.05 s later green is 0.5 + 0.5 * 0.05 / 0.2 =
    // 0.625. Had the first flash run on, it would be 0.875.
    f.display->PlayHurtAnimation();
    f.display->Tick(0.05f);
    EXPECT_NEAR(f.renderer->Tint.g, 0.625f, 1e-5f);
    // This tick overshoots the end; the tint must land on exact white, not go beyond it.
    f.display->Tick(0.2f);
    EXPECT_EQ(f.renderer->Tint, platform::engine::Color::White());
    EXPECT_FALSE(f.display->InHurtFlash());
}

// Skeletal units over the engine's skeleton stand-in.
struct SkeletonFixture {
    platform::engine::World world;
    GameObject* object = &world.CreateGameObject("unit");
    // The sets of names differ on purpose for the tests: only the front has Attack_B, which shows
    // that the combined style looks there, and neither skeleton has Die.
    SkeletonAnimation* front = skeleton("front", {"Idle", "Walk", "Attack_B", "Skill", "Walk_B"});
    SkeletonAnimation* back = skeleton("back", {"Walk_B", "Idle_B", "Skill_B"});
    TarvaneUnitDisplayComponent* display = &object->AddComponent<TarvaneUnitDisplayComponent>();

    // Called from the member initialisers above, so it may use only world and object, which are
    // declared before front and back. Every animation gets a length of 0.5 s.
    SkeletonAnimation* skeleton(const char* name, std::vector<std::string> animations) {
        auto& s = world.CreateGameObject(name, &object->transform()).AddComponent<SkeletonAnimation>();
        s.Data = std::make_shared<platform::engine::SkeletonData>();
        for (const auto& animation : animations)
            s.Data->Animations.push_back({animation, 0.5f});
        return &s;
    }
    void Use(TarvaneSingleUnitEditorConfig_Style style) {
        display->Style = style;
        display->SpineAnimationFront = front;
        display->SpineAnimationBack = back;
    }
};

TEST(UnitAnimationSkeleton, SplitAndCombinedStylesPickSkeletonAndAnimation) {
    {
        SkeletonFixture f;
        f.Use(TarvaneSingleUnitEditorConfig_Style_Spine_Split);
        // In the split style a direction that points up uses the back skeleton with the "_B" names
        // and switches the front object off. Right goes to the front skeleton with the plain name.
        EXPECT_TRUE(f.display->Play(Battle::BattleDirection_UR_45, AnimationName::Walk));
        EXPECT_EQ(f.back->CurrentAnimation(), "Walk_B");
        EXPECT_FALSE(f.front->gameObject().IsActiveSelf());
        EXPECT_TRUE(f.display->Play(Battle::BattleDirection_Right, AnimationName::Walk));
        EXPECT_EQ(f.front->CurrentAnimation(), "Walk");
        EXPECT_TRUE(f.front->IsLooping());
        EXPECT_LT(f.front->transform().LocalScale().x, 0.0f);  // the front is mirrored
    }
    {
        SkeletonFixture f;
        f.Use(TarvaneSingleUnitEditorConfig_Style_Spine_Combine);
        // In the combined style the front skeleton plays both sides, and only the name changes: Up
        // takes "Attack_B", Down the plain "Skill". Attack does not loop, unlike Walk.
        EXPECT_TRUE(f.display->Play(Battle::BattleDirection_Up, AnimationName::Attack));
        EXPECT_EQ(f.front->CurrentAnimation(), "Attack_B");
        EXPECT_FALSE(f.front->IsLooping());
        EXPECT_TRUE(f.display->Play(Battle::BattleDirection_Down, AnimationName::Skill1));
        EXPECT_EQ(f.front->CurrentAnimation(), "Skill");
    }
}

TEST(UnitAnimationSkeleton, TimeScaleFreezesAndCompletionReportsDie) {
    SkeletonFixture f;
    f.Use(TarvaneSingleUnitEditorConfig_Style_Spine_Combine);
    int completions = 0;
    // The skeleton plays Walk here, yet the handler is told Die: the name passed for a skeletal
    // completion does not follow the animation being played.
    f.display->OnAnimationCompleted = [&](AnimationName name) {
        EXPECT_EQ(name, AnimationName::Die);
        ++completions;
    };
    f.world.RunFrame(0.0f);  // starts the component: it hooks the skeletons' completion
    f.display->Play(Battle::BattleDirection_Down, AnimationName::Walk);
    // With a time scale of 0, a full second of frames moves the skeleton nowhere. Back at 1, the
    // same second holds two loops of 0.5 s.
    f.display->SetSpineTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        f.world.RunFrame(0.1f);
    EXPECT_EQ(completions, 0);
    f.display->SetSpineTimeScale(1.0f);
    for (int i = 0; i < 10; ++i)
        f.world.RunFrame(0.1f);
    EXPECT_EQ(completions, 2);  // a looping animation completes once per loop
}

// A skeleton without "Die" reports nothing; the view still goes after the fallback time.
TEST(UnitViewRemoval, AMissingSkeletalDieStillEndsTheRemoval) {
    SkeletonFixture f;
    f.Use(TarvaneSingleUnitEditorConfig_Style_Spine_Combine);
    BattleUnitDisplay& view = f.object->AddComponent<BattleUnitDisplay>();
    view.Init(nullptr, unit_at(0, 0), Common::BattleCamp_Camp_1, 50, false, nullptr, nullptr, nullptr);
    // The object is destroyed during the test, so its raw pointer can't be used to ask about it;
    // the handle gives null once it is gone.
    platform::engine::Handle<GameObject> handle(f.object);
    view.ApplyDestroy(nullptr, true);
    // The fallback time lies between the two checks: the object is still there after 20 * 0.1 =
    // 2.0 s and gone after 3.5 s.
    for (int i = 0; i < 20; ++i)
        f.world.RunFrame(0.1f);
    EXPECT_NE(handle.Get(), nullptr);
    for (int i = 0; i < 15; ++i)
        f.world.RunFrame(0.1f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(UnitViewRemoval, AFrameUnitWithoutDieGoesAtOnce) {
    FrameFixture f;
    f.unit->FrameDataList.pop_back();
    BattleUnitDisplay& view = f.object->AddComponent<BattleUnitDisplay>();
    view.Init(nullptr, unit_at(0, 0), Common::BattleCamp_Camp_1, 50, false, nullptr, nullptr, nullptr);
    platform::engine::Handle<GameObject> handle(f.object);
    view.ApplyDestroy(nullptr, true);
    // The frame has zero length, so no waiting time can have run out: without a Die animation the
    // view must go directly.
    f.world.RunFrame(0.0f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(UnitViewHpBar, BarShowsLifeLeftAndAZeroLifeLengthDividesNothing) {
    using Battle::BattlePropertyExtension;
    platform::engine::World world;
    GameObject& object = world.CreateGameObject("view");
    BattleUnitDisplay& view = object.AddComponent<BattleUnitDisplay>();
    auto unit = unit_at(0, 0);
    unit->Property = std::make_shared<Battle::BattleUnitProperty>();
    unit->Property->Hp = std::make_shared<Battle::BattleRangeProperty>();
    unit->Property->Hp->Max =
        BattlePropertyExtension::SetBaseValue(std::make_shared<Battle::BattleProperty>(), 200);
    // 150 of 200 hit points fill the bar to 0.75. Init takes this as the starting state and leaves
    // the bar hidden until the hit points change.
    unit->Property->Hp->Value = Fix64(150).Raw();
    view.Init(nullptr, unit, Common::BattleCamp_Camp_1, 50, false, nullptr, nullptr, nullptr);
    GameObject& bar_object = world.CreateGameObject("bar");
    BattleUnitHpDisplay& bar = bar_object.AddComponent<BattleUnitHpDisplay>();
    bar.Init(view, false, nullptr, nullptr);
    EXPECT_FALSE(bar_object.IsActiveSelf());

    unit->Property->LifeDuration =
        BattlePropertyExtension::Init(std::make_shared<Battle::BattleSchedulerProperty>(), 0.0f);
    bar.Sync(unit);
    EXPECT_FLOAT_EQ(bar.BarValue(), 0.75f);  // a zero life length counts as no limit
    unit->Property->LifeDuration =
        BattlePropertyExtension::Init(std::make_shared<Battle::BattleSchedulerProperty>(), 4.0f);
    // One of four seconds has passed, so (4 - 1) / 4 = 0.75 of the life is left, the same share as
    // the hit points. The bar must stay at 0.75; multiplying the two shares would give 0.5625.
    unit->Property->LifeDuration->EscapeValue = Fix64(1).Raw();
    bar.Sync(unit);
    EXPECT_FLOAT_EQ(bar.BarValue(), 0.75f);
    EXPECT_FALSE(bar_object.IsActiveSelf());  // no hit points changed

    unit->Property->Hp->Value = Fix64(100).Raw();
    bar.Sync(unit);
    EXPECT_TRUE(bar_object.IsActiveSelf());
    // Time reaches the bar only through these direct calls, as the world runs no frame in this
    // test.
    for (int i = 0; i < 20; ++i)
        bar.AfterUpdate(0.1f);
    // The heal comes 2.0 s after the damage and starts the hide time anew. Without that, the bar
    // would be gone by the next check, 4.0 s after the damage.
    unit->Property->Hp->Value = Fix64(120).Raw();  // a heal shows the bar too
    bar.Sync(unit);
    for (int i = 0; i < 20; ++i)
        bar.AfterUpdate(0.1f);
    EXPECT_TRUE(bar_object.IsActiveSelf());  // 2.0 s after the last change
    // 0.6 s more makes 2.6 s since the heal, so the bar hides somewhere between 2.0 and 2.6 s
    // after the last change.
    for (int i = 0; i < 6; ++i)
        bar.AfterUpdate(0.1f);
    EXPECT_FALSE(bar_object.IsActiveSelf());
}

}  // namespace
}  // namespace tarvane_battle_client_test
