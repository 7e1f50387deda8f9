#include <gtest/gtest.h>

#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/view/BattleRizeHpDisplay.h"
#include "battle_client/view/FollowUI.h"
#include "platform/engine/scene/World.h"

namespace tarvane_battle_client_test {
namespace {

using namespace DIDadezazev;
using platform::engine::GameObject;
using platform::engine::Vector3;

// Moves its object to a new place in its own per-frame step.
class Mover : public platform::engine::Behaviour {
public:
    Vector3 To;
    void Update(float) override { transform().SetPosition(To); }
};

template <class T>
class FollowBaseTest : public ::testing::Test {};
using FollowBases = ::testing::Types<FollowUI, FollowWindowUI>;
TYPED_TEST_SUITE(FollowBaseTest, FollowBases);

// A target moved in a frame drags its widget along in that frame (the placement runs after the
// per-frame steps that came before it); the offset applies in local space and the depth is
// flattened; a destroyed target leaves the widget where it was last placed.
TYPED_TEST(FollowBaseTest, TheWidgetStaysOverItsTargetAndStopsWhenTheTargetGoes) {
    platform::engine::World world;
    GameObject& target = world.CreateGameObject("target");
    auto& mover = target.AddComponent<Mover>();
    mover.To = {1.0f, 2.0f, 3.0f};
    GameObject& widget_object = world.CreateGameObject("widget");
    auto* widget = BaseUI::Create<TypeParam>(&widget_object.transform(), nullptr);
    ASSERT_NE(widget, nullptr);
    widget->SetFollowDiff({0.5f, -0.25f, 0.0f});
    widget->FollowSceneTransform(&target.transform(), nullptr, nullptr);
    EXPECT_FLOAT_EQ(widget_object.transform().Position().x, 0.5f) << "placed at once";

    world.RunFrame(0.016f);
    Vector3 placed = widget_object.transform().Position();
    EXPECT_FLOAT_EQ(placed.x, 1.5f);
    EXPECT_FLOAT_EQ(placed.y, 1.75f);
    EXPECT_FLOAT_EQ(placed.z, 0.0f);

    mover.To = {-4.0f, 0.0f, 0.0f};
    world.RunFrame(0.016f);
    EXPECT_FLOAT_EQ(widget_object.transform().Position().x, -3.5f);

    platform::engine::Object::Destroy(&target);
    world.RunFrame(0.016f);
    world.RunFrame(0.016f);
    placed = widget_object.transform().Position();
    EXPECT_FLOAT_EQ(placed.x, -3.5f);
    EXPECT_FLOAT_EQ(placed.y, -0.25f);
}

TYPED_TEST(FollowBaseTest, WithoutATargetTheWidgetKeepsItsTemplatePlace) {
    platform::engine::World world;
    GameObject& widget_object = world.CreateGameObject("widget");
    widget_object.transform().SetLocalPosition({7.0f, 8.0f, 0.0f});
    BaseUI::Create<TypeParam>(&widget_object.transform(), nullptr);
    world.RunFrame(0.016f);
    EXPECT_FLOAT_EQ(widget_object.transform().Position().x, 7.0f);
    EXPECT_FLOAT_EQ(widget_object.transform().Position().y, 8.0f);
}

std::shared_ptr<Battle::BattlePlayer> player_with_hp(float max, float lost) {
    auto player = std::make_shared<Battle::BattlePlayer>();
    player->RizeHp =
        Battle::BattlePropertyExtension::Init(std::make_shared<Battle::BattleRangeProperty>(), max);
    Battle::BattlePropertyExtension::Sub(player->RizeHp, lost);
    return player;
}

// One cell per hit point: cell i is lit exactly while the hit points are above i.
TEST(BattleRizeHpDisplay, CellIIsShownExactlyWhileTheHitPointsAreAboveI) {
    struct Case {
        float max;
        float lost;
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {4.0f, 1.5f, {true, true, true, false}},     // 2.5 left
        {4.0f, 4.0f, {false, false, false, false}},  // none left
        {3.0f, 0.0f, {true, true, true, false}},     // more cells than hit points
    };
    for (const Case& c : cases) {
        platform::engine::World world;
        GameObject& row = world.CreateGameObject("hp");
        for (int i = 0; i < 4; ++i)
            world.CreateGameObject("cell").transform().SetParent(&row.transform());
        row.transform().GetChild(3)->gameObject().SetActive(false);
        auto* display = BaseUI::Create<BattleRizeHpDisplay>(&row.transform(), nullptr);
        ASSERT_EQ(display->CellList().size(), 4u);
        EXPECT_FALSE(display->CellList()[3].Get()->IsActiveSelf())
            << "the template's state until the first sync";
        display->Sync(player_with_hp(c.max, c.lost));
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(display->CellList()[i].Get()->IsActiveSelf(), c.shown[i])
                << c.max - c.lost << " cell " << i;
    }
}

}  // namespace
}  // namespace tarvane_battle_client_test
