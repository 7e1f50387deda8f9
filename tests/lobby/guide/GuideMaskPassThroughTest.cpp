#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/guide/GuideDirectMaskUI.h"
#include "platform/engine/input/EventTrigger.h"
#include "tests/platform/engine/canvas/UiScene.h"
#include "tests/support/PointerDriver.h"

namespace DIDadezazev {
namespace {

using platform::engine::EventTrigger;
using platform::engine::GameObject;
using platform::engine::PointerEventData;
using platform::engine::RectTransform;
using platform::engine::Vector2;

// A panel with a button in it, a second button elsewhere, and over everything the mask: a
// full-screen catcher and a hole over the first button.
class GuideMaskPassThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = &scene.Node("Panel", {0.0f, 0.0f}, {600.0f, 400.0f});
        panel_trigger = &log_on(*panel);
        button = &scene.Panel("Button", {100.0f, 50.0f}, {200.0f, 100.0f}, panel).rectTransform();
        log_on(*button);
        other = &scene.Panel("Other", {0.0f, -600.0f}, {200.0f, 100.0f}).rectTransform();
        log_on(*other);

        mask_root = &scene.Node("MaskRoot", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        catcher = &scene.Panel("Mask", {0.0f, 0.0f}, {1080.0f, 1920.0f}, mask_root).rectTransform();
        hole = &scene.Node("Circle", {100.0f, 50.0f}, {200.0f, 100.0f}, mask_root);
        handler = &mask_root->gameObject().AddComponent<GuideDirectMaskUI::MaskHandler>();
        handler->PassIgnoreSet = {&mask_root->gameObject(), &catcher->gameObject()};
        handler->PassFilter = hole;
        handler->UICamera = scene.camera;
        handler->UIRoot = scene.root;
        platform::engine::CanvasUpdate::Of(scene.world).Rebuild();
    }
    // A tap at a canvas point, as a player makes it: down and up through the event system's raycast.
    void tap(platform::engine::Vector2 canvas_point) {
        pointer.TapAt(platform::engine::testing::UiScene::Screen(canvas_point));
    }
    // An event trigger on the element writes "<object>:<event>" for each pointer event that the
    // raycast and the mask pass on to it.
    EventTrigger& log_on(RectTransform& rect) {
        auto& trigger = rect.gameObject().AddComponent<EventTrigger>();
        const std::string name = rect.gameObject().Name();
        const auto record = [this, &trigger, name](platform::engine::EventTriggerType type,
                                                   const char* kind) {
            trigger.AddEntry(type, [lines = lines, line = name + ":" + kind](PointerEventData&) {
                lines->push_back(line);
            });
        };
        record(platform::engine::EventTriggerType_PointerDown, "down");
        record(platform::engine::EventTriggerType_PointerUp, "up");
        record(platform::engine::EventTriggerType_PointerClick, "click");
        return trigger;
    }

    platform::engine::testing::UiScene scene;
    tarvane_test_support::PointerDriver pointer{scene.world};
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    RectTransform* panel = nullptr;
    RectTransform* button = nullptr;
    RectTransform* other = nullptr;
    RectTransform* mask_root = nullptr;
    RectTransform* catcher = nullptr;
    RectTransform* hole = nullptr;
    GuideDirectMaskUI::MaskHandler* handler = nullptr;
    EventTrigger* panel_trigger = nullptr;
};

TEST_F(GuideMaskPassThroughTest, ATouchInTheHoleReachesEveryElementUnderItParentFirst) {
    tap({120.0f, 60.0f});
    EXPECT_EQ(*lines, (std::vector<std::string>{"Panel:down", "Button:down", "Panel:up", "Button:up",
                                                "Panel:click", "Button:click"}));
}

TEST_F(GuideMaskPassThroughTest, ATouchOutsideTheHoleReachesNothing) {
    tap({0.0f, -600.0f});     // on the other button
    tap({-200.0f, -100.0f});  // on the panel, outside the hole
    EXPECT_TRUE(lines->empty());
}

TEST_F(GuideMaskPassThroughTest, IgnoredAndInactiveElementsReceiveNothing) {
    handler->PassIgnoreSet.insert(&panel->gameObject());
    tap({120.0f, 60.0f});
    // The ignored panel is skipped, its child still tested.
    EXPECT_EQ(*lines, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
    lines->clear();
    button->gameObject().SetActive(false);
    tap({120.0f, 60.0f});
    EXPECT_TRUE(lines->empty());
}

TEST_F(GuideMaskPassThroughTest, AnElementAHandlerHidesOnTheWayGetsNothingMore) {
    // A click that closes what lies under the mask: the pass goes on over what is left.
    GameObject* const victim = &button->gameObject();
    panel_trigger->AddEntry(platform::engine::EventTriggerType_PointerClick,
                            [victim](PointerEventData&) { victim->SetActive(false); });
    tap({120.0f, 60.0f});
    EXPECT_EQ(*lines, (std::vector<std::string>{"Panel:down", "Button:down", "Panel:up", "Button:up",
                                                "Panel:click"}));
}

// The mask over a window that covers another one (a chest window over the lobby): a touch in the
// hole reaches the covering window only, never a button of the window under it.
TEST_F(GuideMaskPassThroughTest, ATouchInTheHoleReachesOnlyTheWindowThatATapThereWouldReach) {
    const auto window = [&](const char* name, int order) -> RectTransform& {
        RectTransform& root = scene.Node(name, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        auto& canvas = root.gameObject().AddComponent<platform::engine::Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
        root.gameObject().AddComponent<platform::engine::GraphicRaycaster>();
        return root;
    };
    RectTransform& below = window("Lobby", 10);
    log_on(scene.Panel("Explore", {100.0f, 50.0f}, {300.0f, 200.0f}, &below).rectTransform());
    RectTransform& above = window("Chest", 20);
    log_on(scene.Panel("Tap", {0.0f, 0.0f}, {1080.0f, 1920.0f}, &above).rectTransform());
    // The mask over both, as its window is.
    auto& mask_canvas = mask_root->gameObject().AddComponent<platform::engine::Canvas>();
    mask_canvas.SetOverrideSorting(true);
    mask_canvas.SetSortingOrder(30);
    mask_root->gameObject().AddComponent<platform::engine::GraphicRaycaster>();
    platform::engine::CanvasUpdate::Of(scene.world).Rebuild();

    tap({120.0f, 60.0f});
    EXPECT_EQ(*lines, (std::vector<std::string>{"Tap:down", "Tap:up", "Tap:click"}));
}

}  // namespace
}  // namespace DIDadezazev
