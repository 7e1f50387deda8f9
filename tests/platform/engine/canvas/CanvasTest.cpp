/*
 * Checks how a canvas takes its size from the screen, converts points to world space and back, and
 * orders what it draws. Two cases use a UiScene, whose constructor already rebuilds the canvas;
 * the overlay case builds its own world and must call Rebuild before it reads any size. The screen
 * size is static and outlives each world, so a case that depends on it sets it first.
 */
#include "platform/engine/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas/Mask.h"
#include "tests/platform/engine/canvas/UiScene.h"

namespace platform::engine {
namespace {

using testing::UiScene;

TEST(CanvasTest, ARootCanvasFillsTheScreenThroughItsCamera) {
    UiScene ui;
    EXPECT_EQ(ui.root->Size(), (Vector2{1080, 1920}));
    const auto corners = ui.root->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 3.0f - 5.4f, 1e-4f);  // the camera's view: 10.8 x 19.2 around (3, -2)
    EXPECT_NEAR(corners[2].y, -2.0f + 9.6f, 1e-4f);
    const Vector2 screen = ui.canvas->WorldToScreen(ui.canvas->ScreenToWorld({100, 200}));
    EXPECT_NEAR(screen.x, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 200.0f, 1e-3f);

    Screen::SetSize(1920, 1080);  // the screen turns: the next update refits the canvas
    ui.world.RunFrame(0.016f);
    EXPECT_EQ(ui.root->Size(), (Vector2{1920, 1080}));
    // Puts the portrait size back, because the static screen size would otherwise stay turned
    // after this world is gone.
    Screen::SetSize(1080, 1920);
}

TEST(CanvasTest, TheScalerBlendsWidthAndHeightMatching) {
    CanvasScaler scaler;
    scaler.UiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = {1080, 1920};
    // The blend is geometric: at 2160 x 1920 the width ratio is 2 and the height ratio 1, so a
    // match of 0.5 gives sqrt(2 * 1) = 1.414, not the mean 1.5. An empty screen yields 1 instead
    // of 0.
    const struct {
        Vector2 screen;
        float match;
        float factor;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f}, {{540, 960}, 0.5f, 0.5f},          {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 1920}, 0.5f, 1.41421356f}, {{0, 0}, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        scaler.MatchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.factor, 1e-5f);
    }
    scaler.UiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.ConstantScaleFactor = 2.0f;
    EXPECT_EQ(scaler.ComputeScaleFactor({100, 100}), 2.0f);
}

TEST(CanvasTest, AnOverlayCanvasUsesScreenPixelsAndItsScaleFactor) {
    Screen::SetSize(1080, 1920);
    World world;
    GameObject& object = world.CreateGameObject("Overlay");
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetScaleFactor(2.0f);
    canvas.SetScaleFactor(0.0f);  // refused
    CanvasUpdate::Of(world).Rebuild();
    RectTransform& rect = EnsureRectTransform(object);
    // The refused zero left the factor at 2, so the canvas is 1080 / 2 by 1920 / 2 units. The
    // position below has the same numbers for another reason: it is the screen centre in pixels.
    EXPECT_EQ(rect.Size(), (Vector2{540, 960}));
    EXPECT_EQ(rect.Position(), (Vector3{540, 960, 0}));
    EXPECT_EQ(canvas.ScreenToWorld({10, 20}), (Vector3{10, 20, 0}));
}

TEST(CanvasTest, NestedCanvasesDrawAtTheirParentsOrderUnlessTheyOverride) {
    UiScene ui;
    ui.canvas->SetSortingOrder(10);
    Image& back = ui.Panel("Back", {0, 0}, {100, 100});
    Image& window = ui.Panel("Window", {0, 0}, {100, 100});
    Canvas& window_canvas = window.gameObject().AddComponent<Canvas>();
    Image& inside = ui.Panel("Inside", {0, 0}, {10, 10}, &window.transform());
    inside.gameObject().AddComponent<Mask>();
    Image& clipped = ui.Panel("Clipped", {0, 0}, {50, 50}, &inside.transform());
    Image& front = ui.Panel("Front", {0, 0}, {100, 100});

    // Asks for the draw order afresh on each call, so the same lambda serves before and after the
    // override.
    const auto names = [&] {
        std::vector<std::string> order;
        for (const CanvasGraphic& entry : CanvasUpdate::DrawOrder(ui.world))
            order.push_back(entry.graphic->gameObject().Name());
        return order;
    };
    EXPECT_EQ(window_canvas.EffectiveSortingOrder(), 10);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Window", "Inside", "Clipped", "Front"}));
    window_canvas.SetOverrideSorting(true);
    window_canvas.SetSortingOrder(200);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Front", "Window", "Inside", "Clipped"}));
    const std::vector<CanvasGraphic> order = CanvasUpdate::DrawOrder(ui.world);
    EXPECT_EQ(order.back().canvas, &window_canvas);
    // Clipped is drawn last and carries the rectangle of its masking parent, Inside.
    EXPECT_EQ(order.back().Masks, std::vector<const RectTransform*>{&inside.rectTransform()});
    clipped.SetEnabled(false);
    EXPECT_EQ(CanvasUpdate::DrawOrder(ui.world).size(), 4u);
    (void)back;
    (void)front;
}

}  // namespace
}  // namespace platform::engine
