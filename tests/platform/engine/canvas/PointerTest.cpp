/*
 * Drives presses, drags and the wheel through the event system and checks which object reacts,
 * then checks point queries against 2D colliders. The fixture's buttons append their names to a
 * log when clicked, so a case performs several gestures and compares the whole log at the end; a
 * gesture that reached no button leaves no entry. Gestures take canvas coordinates, which UiScene
 * turns into screen pixels, and act at once without a frame. Only the polled pointer state needs
 * RunFrame to advance.
 */
#include "platform/engine/input/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas/Mask.h"
#include "platform/engine/canvas/ScrollRect.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/input/EventTrigger.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Physics2D.h"
#include "tests/platform/engine/canvas/UiScene.h"

namespace platform::engine {
namespace {

using testing::UiScene;

class PointerTest : public ::testing::Test {
protected:
    Button& button(const std::string& name, Vector2 at, Vector2 size, std::vector<std::string>& log,
                   Transform* parent = nullptr) {
        Image& image = ui.Panel(name, at, size, parent);
        Button& b = image.gameObject().AddComponent<Button>();
        // The name is copied into the listener because the parameter may be gone by the time of a
        // click; the log is held by reference and must outlive the clicks.
        b.onClick.AddListener([&log, name] { log.push_back(name); });
        return b;
    }

    UiScene ui;
    std::vector<std::string> clicked;
};

TEST_F(PointerTest, AClickGoesToTheLastDrawnTargetUnderThePointer) {
    button("Back", {0, 0}, {400, 400}, clicked);
    button("Front", {50, 0}, {100, 100}, clicked);
    // Front spans 0 to 100 across and -50 to 50 up, so this point lies in both buttons. The next
    // one, at -150, lies in Back alone.
    ui.Click({60, 10});
    ui.Click({-150, 0});
    ui.Click({300, 300});  // nothing there
    EXPECT_EQ(clicked, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(PointerTest, AHigherCanvasWinsOverHierarchyOrder) {
    // Created before Page, so by hierarchy alone it would lie underneath; only the sorting order
    // can bring it on top.
    Button& early = button("Popup", {0, 0}, {200, 200}, clicked);
    button("Page", {0, 0}, {200, 200}, clicked);
    Canvas& popup_canvas = early.gameObject().AddComponent<Canvas>();
    // The popup needs a raycaster of its own, since the one on the root canvas does not serve a
    // nested canvas.
    early.gameObject().AddComponent<GraphicRaycaster>();
    popup_canvas.SetOverrideSorting(true);
    popup_canvas.SetSortingOrder(100);
    ui.Click({0, 0});
    popup_canvas.SetSortingOrder(-5);
    ui.Click({0, 0});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Popup", "Page"}));
}

TEST_F(PointerTest, ACanvasWithoutRaycasterTakesNoInput) {
    Button& b = button("Inside", {0, 0}, {200, 200}, clicked);
    // The canvas is added without a GraphicRaycaster, which takes the button out of the root's
    // reach even though it is still drawn.
    b.gameObject().AddComponent<Canvas>().SetOverrideSorting(true);
    ui.Click({0, 0});
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PointerTest, CanvasGroupsBlockRaycastsOrInteraction) {
    RectTransform& panel = ui.Node("Panel", {0, 0}, {500, 500});
    button("Behind", {0, 0}, {300, 300}, clicked);
    Button& front = button("Front", {0, 0}, {300, 300}, clicked, &panel);
    // The index is larger than the number of siblings and simply means last.
    panel.SetSiblingIndex(5);  // drawn after "Behind"
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();

    // The four clicks test four states. With raycasts let through, the click reaches Behind. A
    // group or a button that is not interactable still catches the click, so neither Front nor
    // Behind logs it. Once all is on again, Front is clicked.
    group.BlocksRaycasts = false;
    ui.Click({0, 0});
    group.BlocksRaycasts = true;
    group.Interactable = false;
    ui.Click({0, 0});
    group.Interactable = true;
    front.SetInteractable(false);
    ui.Click({0, 0});
    front.SetInteractable(true);
    ui.Click({0, 0});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Behind", "Front"}));
}

TEST_F(PointerTest, AMaskHidesItsChildrenOutsideItsRectangle) {
    Image& viewport = ui.Panel("Viewport", {0, 0}, {200, 200});
    viewport.SetRaycastTarget(false);
    viewport.gameObject().AddComponent<RectMask2D>();
    button("Long", {0, 0}, {1000, 100}, clicked, &viewport.transform());
    // Inside the button, which reaches 500 to the right, but outside the mask, which ends at 100.
    // The next click, at 90, is inside both.
    ui.Click({300, 0});
    ui.Click({90, 0});
    EXPECT_EQ(clicked, std::vector<std::string>{"Long"});
}

TEST_F(PointerTest, MovingPastTheThresholdTurnsAPressIntoADragOfTheScrollView) {
    Image& viewport = ui.Panel("ScrollView", {0, 0}, {400, 400});
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    scroll.Movement = MovementType::Unrestricted;
    RectTransform& content = ui.Node("Content", {0, 0}, {400, 1200}, &viewport.transform());
    scroll.SetContent(&content);
    button("Cell", {0, 0}, {200, 100}, clicked, &content);

    // The distance is sqrt(16 + 36), about 7.2 pixels, short of the 10 that start a drag.
    ui.Drag({0, 0}, {4, 6});  // under the threshold: a click
    EXPECT_EQ(clicked, std::vector<std::string>{"Cell"});
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 0}));

    // A drag: the content follows the pointer from where the drag began (past the threshold),
    // and the click is cancelled.
    ui.Drag({0, 0}, {0, 40});
    EXPECT_EQ(clicked, std::vector<std::string>{"Cell"});
    // The pointer makes eight moves of 5 pixels and the drag begins at the second, so the content
    // follows for 40 - 10 = 30.
    EXPECT_NEAR(content.AnchoredPosition().y, 30.0f, 0.01f);
    EXPECT_FALSE(scroll.IsDragging());
}

TEST_F(PointerTest, AnObjectBeingDestroyedTakesNoTapsBeforeItIsGone) {
    button("Back", {0, 0}, {400, 400}, clicked);
    Button& front = button("Front", {0, 0}, {100, 100}, clicked);
    // No frame is run after this, so the object still exists during the checks below; being marked
    // is enough to drop it from both input and drawing.
    Object::Destroy(&front.gameObject());  // done at the end of the frame
    ui.Click({0, 0});
    EXPECT_EQ(clicked, std::vector<std::string>{"Back"});
    EXPECT_EQ(CanvasUpdate::DrawOrder(ui.world).size(), 1u);
}

TEST_F(PointerTest, TheWheelScrollsTheListUnderThePointerWithinItsBounds) {
    Image& viewport = ui.Panel("ScrollView", {0, 0}, {400, 400});
    ScrollRect& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    scroll.Movement = MovementType::Clamped;
    RectTransform& content = ui.Node("Content", {0, 0}, {400, 1200}, &viewport.transform());
    content.SetPivot({0.5f, 1.0f});
    content.SetAnchoredPosition({0, 200});  // its top at the viewport's top
    scroll.SetContent(&content);
    button("Cell", {0, -50}, {200, 100}, clicked, &content);
    // Gives the wheel a target outside the list, so the last scroll hits a graphic that has no
    // scroll view above it.
    ui.Panel("Elsewhere", {0, 700}, {200, 200});
    // Read from the component so that the first checks hold for its default. They need 200 + 2 *
    // sensitivity to stay within the bound of 1000, and the scroll by -100 below needs at least 8
    // to reach it.
    const float sensitivity = scroll.ScrollSensitivity;

    // Turning the wheel towards the player shows what lies further down, over a cell too.
    ui.Events().Scroll(UiScene::Screen({0, 150}), -2.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 200.0f + 2.0f * sensitivity, 0.01f);
    ui.Events().Scroll(UiScene::Screen({0, 0}), 1.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 200.0f + sensitivity, 0.01f);
    // Past either end the content stops at its bound; off the list the wheel does nothing.
    ui.Events().Scroll(UiScene::Screen({0, 0}), 100.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 200.0f, 0.01f);
    ui.Events().Scroll(UiScene::Screen({0, 0}), -100.0f);
    // The content is 1200 high with its pivot at the top, so its bottom meets the viewport's
    // bottom, at -200, when the top is at 1000.
    EXPECT_NEAR(content.AnchoredPosition().y, 1000.0f, 0.01f);
    ui.Events().Scroll(UiScene::Screen({0, 700}), 3.0f);
    EXPECT_NEAR(content.AnchoredPosition().y, 1000.0f, 0.01f);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PointerTest, AnEventTriggerSeesTheWholeGesture) {
    Image& pad = ui.Panel("Pad", {0, 0}, {300, 300});
    EventTrigger& trigger = pad.gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType_PointerDown, "down"},   {EventTriggerType_BeginDrag, "begin"},
        {EventTriggerType_Drag, "drag"},          {EventTriggerType_PointerUp, "up"},
        {EventTriggerType_PointerClick, "click"}, {EventTriggerType_Drop, "drop"},
        {EventTriggerType_EndDrag, "end"}};
    // Each handler owns a string copy of the name; before C++20 a lambda could not capture a
    // structured binding directly.
    for (const auto& [kind, name] : kinds)
        trigger.AddEntry(kind, [&seen, name = std::string(name)](PointerEventData&) {
            if (seen.empty() || seen.back() != name) seen.push_back(name);  // one "drag" per run of them
        });

    ui.Click({0, 0});
    // The click comes after the release. In the drag below, the drop and the end of the drag come
    // later still.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
    seen.clear();
    ui.Drag({0, 0}, {100, 0});
    // The trigger handles both press and drag, so the click survives the drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "drop", "end"}));
}

TEST_F(PointerTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    button("A", {-200, 0}, {100, 100}, clicked);
    button("B", {200, 0}, {100, 100}, clicked);
    // This setting is static, not part of the scene, so it must be on again before the case ends.
    Input::SetMultiTouchEnabled(false);
    ui.Events().PointerDown(0, UiScene::Screen({-200, 0}));
    ui.Click({200, 0}, 1);  // ignored while finger 0 is down
    ui.Events().PointerUp(0, UiScene::Screen({-200, 0}));
    ui.Click({200, 0}, 1);  // counts once finger 0 is up
    Input::SetMultiTouchEnabled(true);
    ui.Events().PointerDown(0, UiScene::Screen({-200, 0}));
    // Now the second finger clicks while the first is held, so B is logged before A, whose click
    // waits for its release. That gives the final B, A.
    ui.Click({200, 0}, 1);
    ui.Events().PointerUp(0, UiScene::Screen({-200, 0}));
    EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B", "B", "A"}));
}

TEST_F(PointerTest, PollingReportsPressAndReleaseInTheNextFrame) {
    EventSystem& events = ui.Events();
    events.PointerDown(0, {100, 200});
    // The press is recorded at once but shows in polling only after the next frame has begun.
    EXPECT_FALSE(events.GetPointerDown());
    ui.world.RunFrame(0.016f);
    EXPECT_TRUE(events.GetPointerDown());
    EXPECT_TRUE(events.GetPointer());
    EXPECT_EQ(events.PointerPosition(), (Vector2{100, 200}));
    ui.world.RunFrame(0.016f);
    // Down lasts a single frame, while GetPointer stays true until the release is taken up.
    EXPECT_FALSE(events.GetPointerDown());
    EXPECT_TRUE(events.GetPointer());
    events.PointerUp(0, {120, 200});
    ui.world.RunFrame(0.016f);
    EXPECT_TRUE(events.GetPointerUp());
    EXPECT_FALSE(events.GetPointer());
    // A tap between two frames shows as down, held and up in the one frame.
    events.PointerDown(0, {1, 1});
    events.PointerUp(0, {1, 1});
    ui.world.RunFrame(0.016f);
    EXPECT_TRUE(events.GetPointerDown() && events.GetPointer() && events.GetPointerUp());
}

TEST_F(PointerTest, PointerOverTheInterface) {
    ui.Panel("Bar", {0, -900}, {1080, 120});
    ui.Events().PointerDown(0, UiScene::Screen({0, -900}));
    EXPECT_TRUE(ui.Events().IsPointerOverGameObject(0));
    // The finger is still down; the answer follows its present position, not where the press
    // began. The bar covers only -960 to -840.
    ui.Events().PointerMove(0, UiScene::Screen({0, 0}));
    EXPECT_FALSE(ui.Events().IsPointerOverGameObject(0));
}

TEST(Physics2DTest, PointsHitBoxesAndCirclesThroughTheirPlacement) {
    World world;
    GameObject& box_object = world.CreateGameObject("Box");
    box_object.transform().SetPosition({10, 0, 0});
    box_object.transform().SetLocalRotationZ(90.0f);
    BoxCollider2D& box = box_object.AddComponent<BoxCollider2D>();
    box.Size = {4, 1};  // rotated: 1 wide, 4 high
    GameObject& circle_object = world.CreateGameObject("Circle");
    circle_object.transform().SetLocalScale({2, 1, 1});
    CircleCollider2D& circle = circle_object.AddComponent<CircleCollider2D>();
    circle.Offset = {1, 0};  // centre at (2, 0) after the scale
    circle.Radius = 1;       // 2 after the scale
    circle_object.SetLayer(3);

    // Turned back by 90 degrees, the offset (0.2, 1.9) becomes (1.9, -0.2), inside the half size
    // of 2 x 0.5. The next point is 1 away along the short side, so it misses, though it would hit
    // an unrotated box.
    EXPECT_EQ(Physics2D::OverlapPoint(world, {10.2f, 1.9f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {11.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {3.9f, 0.0f}), &circle);
    // The mask has every bit set but that of layer 3, so the circle is passed over.
    EXPECT_EQ(Physics2D::OverlapPoint(world, {3.9f, 0.0f}, ~(1 << 3)), nullptr);
    circle.SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll(world, {3.9f, 0.0f}).empty());
}

}  // namespace
}  // namespace platform::engine
