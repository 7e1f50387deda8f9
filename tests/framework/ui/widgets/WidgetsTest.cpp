/*
 * Exercises the toggle, slider, effect-order and screen-adapting widgets, then the manager's
 * sprite lookup, object loading and layer fallback. Most tests build small node trees by hand in
 * the fixture's world, attach a widget and read the engine components back; others load templates
 * to see that the same widgets come up configured from there. A LogCapture records only while it
 * exists, so where it is declared decides which messages a test judges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/widgets/ParticalOrderInLayer.h"
#include "framework/ui/widgets/ScreenAdaptExtension.h"
#include "framework/ui/widgets/TarvaneSlider.h"
#include "framework/ui/widgets/TarvaneToggle.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/Renderer.h"
#include "tests/framework/ui/UITestSupport.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::ui_test {
namespace {

using platform::engine::Canvas;
using platform::engine::GameObject;
using platform::engine::Image;
using platform::engine::RectTransform;
using platform::engine::Renderer;
using platform::engine::Text;
using platform::engine::Toggle;
using platform::engine::ToggleGroup;
using tarvane_test_support::LogCapture;

class WidgetsTest : public UITest {
protected:
    // The pointers refer to objects owned elsewhere. The struct must stay at its address while the
    // toggle is in use, because the selection callback keeps a reference to it.
    struct ToggleParts {
        TarvaneToggle* widget = nullptr;
        Toggle* toggle = nullptr;
        GameObject* check = nullptr;
        int selected = 0;
    };
    GameObject& rect_object(const std::string& name, platform::engine::Transform* parent) {
        GameObject& object = game.world.CreateGameObject(name, parent);
        EnsureRectTransform(object);
        return object;
    }
    void make_toggle(ToggleParts& parts, const std::string& name, platform::engine::Transform* parent) {
        GameObject& object = rect_object(name, parent);
        // The Toggle has to be on the object before the widget is created: a widget made on an
        // object without one reports a null toggle and ignores its calls.
        parts.toggle = &object.AddComponent<Toggle>();
        parts.check = &rect_object("Check", &object.transform());
        parts.toggle->SetCheckGraphic(&parts.check->AddComponent<Image>());
        parts.widget = ui().CreateUI<TarvaneToggle>(&object.transform());
        parts.widget->BindSelectedCallback([&parts] { ++parts.selected; });
    }
};

TEST_F(WidgetsTest, SelectingInAGroupSwitchesTheOtherToggleOffWithoutItsCallback) {
    GameObject& group_object = rect_object("Tabs", &game.LayerRoot(UILayer::Common));
    ToggleGroup& group = group_object.AddComponent<ToggleGroup>();
    ToggleParts first;
    ToggleParts second;
    make_toggle(first, "First", &group_object.transform());
    make_toggle(second, "Second", &group_object.transform());
    first.widget->SetToggleGroup(&group);
    second.widget->SetToggleGroup(&group);
    first.widget->Select();
    EXPECT_EQ(first.selected, 1);
    EXPECT_TRUE(first.check->IsActiveSelf());

    first.widget->Select();  // already on: nothing changes, nothing is called
    EXPECT_EQ(first.selected, 1);

    // The group switches First off as a result. That change must not count as a selection, so
    // first.selected stays at 1. With the ignored repeat above, two real selections remain, which
    // gives the two sounds expected at the end.
    second.widget->Select();
    EXPECT_TRUE(second.toggle->IsOn());
    EXPECT_FALSE(first.toggle->IsOn());
    EXPECT_EQ(second.selected, 1);
    EXPECT_EQ(first.selected, 1);
    EXPECT_TRUE(second.check->IsActiveSelf());
    EXPECT_FALSE(first.check->IsActiveSelf());
    // Selecting plays the toggle sound.
    EXPECT_EQ(click_sounds(), 2);
}

TEST_F(WidgetsTest, SetAllTextReachesInactiveLabelsToo) {
    TarvaneToggle* widget =
        ui().CreateUI<TarvaneToggle>(kAnimated, &game.LayerRoot(UILayer::Common));  // a whole window template
    ASSERT_NE(widget, nullptr);
    // Declared after the template is loaded, so the final check covers only the wrapping of the
    // tab node and the text change.
    LogCapture log;
    TarvaneToggle* tab = ui().CreateUI<TarvaneToggle>(widget->transform().Find("Content/Toggle"));
    ASSERT_NE(tab->GetToggle(), nullptr);
    tab->SetAllText("Cards");
    for (const char* path : {"Content/Toggle/Label", "Content/Toggle/Hidden"})
        EXPECT_EQ(widget->transform().Find(path)->gameObject().GetComponent<Text>()->GetText(), "Cards")
            << path;
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WidgetsTest, ADestroyedToggleWidgetLetsGoOfItsToggle) {
    ToggleParts parts;
    make_toggle(parts, "Alone", &game.LayerRoot(UILayer::Common));
    EXPECT_EQ(parts.toggle->onValueChanged.ListenerCount(), 1u);
    BaseUI::Destroy(parts.widget, false);
    // The toggle is still there after its widget is destroyed. A listener left on it would call
    // into a widget that is gone.
    EXPECT_EQ(parts.toggle->onValueChanged.ListenerCount(), 0u);
    EXPECT_EQ(parts.widget->GetToggle(), nullptr);
    parts.widget->Select();  // no toggle any more: nothing
    EXPECT_FALSE(parts.toggle->IsOn());
}

TEST_F(WidgetsTest, AToggleWidgetWithoutToggleIgnoresItsCalls) {
    GameObject& object = rect_object("Bare", nullptr);
    TarvaneToggle* widget = ui().CreateUI<TarvaneToggle>(&object.transform());
    EXPECT_EQ(widget->GetToggle(), nullptr);
    // Nothing is asserted about these calls; the test passes if none of them dereferences the
    // missing toggle.
    widget->Select();
    widget->SetToggleGroup(nullptr);
    widget->SetAllText("none");
}

TEST_F(WidgetsTest, TheSliderIgnoresPresses) {
    GameObject& object = rect_object("Volume", &game.LayerRoot(UILayer::Common));
    TarvaneSlider& slider = object.AddComponent<TarvaneSlider>();
    slider.SetValue(0.25f);
    platform::engine::PointerEventData data;
    // Far from the slider, so a press that did move the value would hardly leave it at 0.25.
    data.Position = {5000.0f, 5000.0f};
    slider.OnPointerDown(data);
    EXPECT_EQ(slider.Value(), 0.25f);
    EXPECT_FALSE(slider.IsPressed());
}

TEST_F(WidgetsTest, EffectRenderersFollowTheirCanvasOrder) {
    GameObject& window = rect_object("Window", &game.LayerRoot(UILayer::Common));
    Canvas& canvas = window.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(300);
    GameObject& effect = game.world.CreateGameObject("Effect", &window.transform());
    std::vector<Renderer*> renderers;
    for (int order : {0, 1, 5}) {
        GameObject& part = game.world.CreateGameObject("Part", &effect.transform());
        renderers.push_back(&part.AddComponent<platform::engine::ParticleSystemRenderer>());
        renderers.back()->SortingOrder = order;
        part.SetActive(order != 5);  // inactive renderers are covered too
    }
    // Added last, once the renderers hold their own orders, because it applies the canvas order on
    // being added: the first check below runs before any frame.
    ParticalOrderInLayer& keeper = effect.AddComponent<ParticalOrderInLayer>();
    const auto orders = [&] {
        std::vector<int> result;
        for (Renderer* renderer : renderers)
            result.push_back(renderer->SortingOrder);
        return result;
    };
    EXPECT_EQ(orders(), (std::vector<int>{300, 301, 305}));
    EXPECT_EQ(keeper.parentCanvas.Get(), &canvas);
    canvas.SetSortingOrder(400);
    game.Frame();
    // Each renderer's original order is added to the canvas order anew. Adding to the current
    // value instead would turn 301 into 701 rather than 401.
    EXPECT_EQ(orders(), (std::vector<int>{400, 401, 405}));
}

TEST_F(WidgetsTest, EffectRenderersWithoutCanvasAreLeftAlone) {
    GameObject& effect = game.world.CreateGameObject("Loose");
    Renderer& renderer = effect.AddComponent<platform::engine::ParticleSystemRenderer>();
    renderer.SortingOrder = 7;
    effect.AddComponent<ParticalOrderInLayer>();
    game.Frame();
    EXPECT_EQ(renderer.SortingOrder, 7);
}

TEST_F(WidgetsTest, TallScreensMoveTheTopOfTheContentDown) {
    // The expected offset depends on height divided by width: 0 up to 1.8, -27 at 1.85, -67 at 2.0
    // and -120 at 2.2. It stays at -120 for 1080 x 2400, a ratio of about 2.22, so there is a
    // limit. A width of 0 gives 0 instead of a division by zero.
    const struct {
        float width;
        float height;
        int top;
    } cases[] = {{1080, 1920, 0},   {1000, 1778, 0},    {1000, 1800, 0},    {1000, 1850, -27},
                 {1000, 2000, -67}, {1000, 2200, -120}, {1080, 2400, -120}, {0, 1920, 0}};
    GameObject& object = rect_object("Content", nullptr);
    auto& content = static_cast<RectTransform&>(object.transform());
    content.SetAnchorMin({0.0f, 0.0f});
    content.SetAnchorMax({1.0f, 1.0f});
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenAdaptExtension::TopOffset(c.width, c.height), c.top) << c.width << "x" << c.height;
        // The same node serves all cases, so the offset has to be set and not added to. The last
        // case shows it: y must return from -120 to 0.
        ScreenAdaptExtension::AdaptScreen(&content, c.width, c.height);
        EXPECT_EQ(content.OffsetMax().y, static_cast<float>(c.top));
        EXPECT_EQ(content.OffsetMax().x, 0.0f);
    }
    // A null node has to be accepted without effect.
    ScreenAdaptExtension::AdaptScreen(nullptr, 1080, 2400);
}

TEST_F(WidgetsTest, TemplatesCanCarryTheSliderAndTheEffectOrderKeeper) {
    // Listening starts before the template is built, so a warning given while its components are
    // created would be caught.
    LogCapture log;
    TestWidget* widgets = ui().CreateUI<TestWidget>("Test/Widgets", &game.LayerRoot(UILayer::Common));
    ASSERT_NE(widgets, nullptr);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 0u);
    auto* slider = widgets->transform().Find("Slider")->gameObject().GetComponent<TarvaneSlider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MaxValue(), 10.0f);
    EXPECT_EQ(slider->Value(), 4.0f);
    Renderer* part = widgets->transform().Find("Effect/Part")->gameObject().GetComponent<Renderer>();
    ASSERT_NE(widgets->transform().Find("Effect")->gameObject().GetComponent<ParticalOrderInLayer>(),
              nullptr);
    // Read without running a frame, so the keeper must already have done its work while the
    // template was being built.
    EXPECT_EQ(part->SortingOrder, 302);
}

// ---- window manager odds and ends ----

TEST_F(WidgetsTest, SpritesAreFoundThroughTheirAtlas) {
    EXPECT_NE(ui().PreloadSpriteAtlas("Common"), nullptr);
    auto sprite = ui().FindSprite("Common", "btn_ok");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 64);
    LogCapture log;
    EXPECT_EQ(ui().FindSprite("Common", "btn_no"), nullptr);
    EXPECT_EQ(ui().FindSprite("Common", "btn_no", false), nullptr);
    EXPECT_EQ(ui().FindSprite("Nowhere", "btn_ok"), nullptr);
    std::vector<std::string> warnings;
    // Three failed lookups leave two warnings: passing false silences the second one for btn_no. A
    // missing atlas has a text of its own, which names both the atlas and the sprite asked for.
    for (const auto& line : log.lines)
        if (line.channel == platform::engine::LogChannel::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[W]> UIManager.FindSprite Error: not found Sprite: btn_no in Common",
                            "[W]> UIManager.FindSprite Error: not found SpriteAtlas: Nowhere for btn_ok"}));
}

TEST_F(WidgetsTest, RootElementsAndLoadedObjectsGoWhereTheyAreAsked) {
    TestWidget* widget = ui().CreateRootUI<TestWidget>(kPlain, UILayer::Message);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->transform().Parent(), &game.LayerRoot(UILayer::Message));
    GameObject* scene = ui().LoadGameObject("Prefab/Tarvane/Scene/TestScene", nullptr);
    ASSERT_NE(scene, nullptr);
    // The object is named after the last part of its path.
    EXPECT_EQ(scene->Name(), "TestScene");
    EXPECT_EQ(ui().LoadUIGameObject("Test/Missing", nullptr), nullptr);
}

// Builds its own GameWorld instead of using the fixture, since the layer has to be erased before
// Start, where the layers are checked. The capture must exist by then too, or the warning would be
// missed.
TEST(WindowLayersTest, AMissingLayerFallsBackToTheRootCanvasWithAWarning) {
    tarvane_test_support::GameWorld game;
    game.context.UIContext.WindowUILayerDict.erase(UILayer::Notice);
    LogCapture log;
    game.Start();
    EXPECT_TRUE(log.Contains(
        "[W]> UIManager.Context.WindowUILayerDict: not found WindowLayer[Notice], auto convert to UIRoot"));
    CommonWindow* dialog = game.UI().OpenCommonWindow();
    ASSERT_NE(dialog, nullptr);
    // The dialog belongs on the erased layer. It still opens, attached directly to the root
    // canvas.
    EXPECT_EQ(dialog->transform().Parent(), &game.context.UIContext.UIRoot->transform());
}

}  // namespace
}  // namespace DIDadezazev::ui_test
