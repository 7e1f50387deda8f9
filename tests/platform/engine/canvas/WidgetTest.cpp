/*
 * Builds canvas controls in a scene and drives them with clicks, drags, key presses and typed
 * text, then checks the values, the graphics and the callbacks that follow. Input goes in at scene
 * points that match where each panel was placed, so the layout numbers and the click numbers have
 * to change together. Callbacks append to lists whose exact order is compared, so a missing, extra
 * or reordered report fails a test. Input takes effect at once; a frame is run just for what the
 * world does by itself, such as a group's start or a tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/anim/Tween.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/ScrollRect.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Toggle.h"
#include "tests/platform/engine/canvas/UiScene.h"

namespace platform::engine {
namespace {

using testing::UiScene;

TEST(EventTest, ListenersAreAddedRemovedAndClearedById) {
    Event<int> event;
    std::vector<std::string> calls;
    const auto a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Event<int>::ListenerId b = 0;
    // The id is declared first and captured by reference, because the lambda needs the value that
    // AddListener returns after the lambda is made. Invoke(1) logs a1 and b1 and removes b during
    // the run, Invoke(2) logs a2 alone, and Invoke(3) finds no listener left.
    b = event.AddListener([&](int v) {
        calls.push_back("b" + std::to_string(v));
        event.RemoveListener(b);  // removing itself while the event runs
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    event.AddListener([&](int) { calls.push_back("c"); });
    event.RemoveAllListeners();
    event.Invoke(4);
    EXPECT_EQ(event.ListenerCount(), 0u);
    EXPECT_EQ(calls.size(), 3u);
}

class WidgetTest : public ::testing::Test {
protected:
    // Puts the control on the background and its check mark on a child panel. The listener is
    // added last, so changes made while the toggle is being set up are not in the log.
    Toggle& toggle(const std::string& name, Vector2 at, ToggleGroup* group) {
        Image& background = ui.Panel(name, at, {100, 100});
        Toggle& t = background.gameObject().AddComponent<Toggle>();
        Image& mark = ui.Panel(name + "Mark", {0, 0}, {50, 50}, &background.transform());
        // The mark lies over the middle of the background, where the tests click, so it must not
        // take the press itself.
        mark.SetRaycastTarget(false);
        t.SetCheckGraphic(&mark);
        t.SetGroup(group);
        t.onValueChanged.AddListener(
            [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }

    UiScene ui;
    std::vector<std::string> changes;
};

TEST_F(WidgetTest, ATogglesGroupKeepsOneMemberOn) {
    ToggleGroup& group = ui.Node("Tabs", {0, 0}, {1000, 200}).gameObject().AddComponent<ToggleGroup>();
    Toggle& a = toggle("A", {-200, 0}, &group);
    Toggle& b = toggle("B", {200, 0}, &group);
    ui.world.RunFrame(0.016f);  // the group's start turns its first member on
    EXPECT_EQ(changes, std::vector<std::string>{"A on"});
    EXPECT_EQ(a.CheckGraphic()->FadeAlpha(), 1.0f);

    changes.clear();
    ui.Click({200, 0});
    // The old member is switched off and reported before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"}));
    EXPECT_EQ(a.CheckGraphic()->FadeAlpha(), 0.0f);
    EXPECT_EQ(b.CheckGraphic()->FadeAlpha(), 1.0f);

    // Setting the value it already has changes and reports nothing; a click on the member that is
    // on cannot switch it off and reports it on again.
    changes.clear();
    b.SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    ui.Click({200, 0});
    EXPECT_EQ(changes, std::vector<std::string>{"B on"});
    EXPECT_TRUE(b.IsOn());

    // With switching off allowed, the same click that was refused above leaves the group with no
    // member on.
    group.AllowSwitchOff = true;
    changes.clear();
    ui.Click({200, 0});
    EXPECT_EQ(changes, std::vector<std::string>{"B off"});
    EXPECT_TRUE(group.ActiveToggles().empty());
}

TEST_F(WidgetTest, AButtonsTargetGraphicShowsWhetherItCanBePressed) {
    Image& image = ui.Panel("Minus", {0, 0}, {100, 100});
    image.SetColor({0.2f, 0.4f, 1.0f, 1.0f});
    Button& button = image.gameObject().AddComponent<Button>();
    Image& beside = ui.Panel("Beside", {300, 0}, {100, 100});  // no control names it
    EXPECT_EQ(image.DrawColor(), image.GetColor()) << "no target yet";
    button.SetTargetGraphic(&image);
    EXPECT_EQ(image.DrawColor(), image.GetColor());
    button.SetInteractable(false);
    const Color dim = button.Colors.DisabledColor;
    // The tint multiplies the image's own colour channel by channel and leaves GetColor unchanged.
    // Alpha is 1 times dim.a, hence dim.a alone.
    EXPECT_EQ(image.DrawColor(), (Color{0.2f * dim.r, 0.4f * dim.g, 1.0f * dim.b, dim.a}));
    EXPECT_EQ(beside.DrawColor(), Color::White());
    button.SetInteractable(true);
    // Down and up are sent separately so that the colour can be read while the button is held.
    ui.Events().PointerDown(0, UiScene::Screen({0, 0}));
    EXPECT_EQ(image.DrawColor().r, 0.2f * button.Colors.PressedColor.r) << "pressed";
    ui.Events().PointerUp(0, UiScene::Screen({0, 0}));
    EXPECT_EQ(image.DrawColor(), image.GetColor());
}

TEST_F(WidgetTest, ASliderClampsAndFollowsThePress) {
    Image& track = ui.Panel("Slider", {0, 0}, {400, 40});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& area = ui.Node("FillArea", {0, 0}, {400, 40}, &track.transform());
    RectTransform& fill = ui.Node("Fill", {0, 0}, {0, 0}, &area);
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider.SetValue(12);
    EXPECT_EQ(slider.Value(), 10);
    // The fill shows the value through its right anchor: 10 of 0 to 10 gives 1.0, and 2 gives 0.2.
    EXPECT_EQ(fill.AnchorMax().x, 1.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(2.4f);
    EXPECT_EQ(slider.Value(), 2);
    EXPECT_EQ(fill.AnchorMax().x, 0.2f);

    // The area is 400 wide around x 0, so x 100 lies at (100 + 200) / 400 = 0.75. That is 7.5 in
    // the range 0 to 10, which whole numbers turn into 8.
    ui.Click({100, 0});  // three quarters along the fill area
    EXPECT_EQ(slider.Value(), 8);
    // The clamped value is reported, not the 12 that was asked for, and switching to whole numbers
    // while at 10 adds no report.
    EXPECT_EQ(values, (std::vector<float>{10, 2, 8}));

    slider.SetRange(5, 5);  // an empty range
    // Minimum and maximum are equal, so the share of the range would be 0 / 0; it has to read as
    // 0.
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);
}

// Swallows the press without calling the base class, so whatever the base does on a press has not
// happened when a drag arrives.
class QuietSlider : public Slider {
public:
    void OnPointerDown(PointerEventData&) override {}
};

TEST_F(WidgetTest, ASliderWhosePressIsIgnoredStillDrags) {
    Image& track = ui.Panel("Slider", {0, 0}, {400, 40});
    Slider& slider = track.gameObject().AddComponent<QuietSlider>();
    slider.SetRange(0, 100);
    ui.Click({100, 0});
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_FALSE(slider.IsPressed());
    ui.Drag({-150, 0}, {0, 0});
    // The value follows the pointer's place, not the distance moved: x 0 is the middle of the
    // track and gives 50, while 150 of 400 travelled would give 37.5.
    EXPECT_NEAR(slider.Value(), 50, 1e-3f);
}

TEST_F(WidgetTest, AnInputFieldEditsUntilReturnOrAPressElsewhere) {
    Image& box = ui.Panel("NameInput", {0, 0}, {400, 80});
    InputField& field = box.gameObject().AddComponent<InputField>();
    Text& label = ui.Node("Text", {0, 0}, {400, 80}, &box.transform()).gameObject().AddComponent<Text>();
    Text& placeholder =
        ui.Node("Placeholder", {0, 0}, {400, 80}, &box.transform()).gameObject().AddComponent<Text>();
    label.SetRaycastTarget(false);
    placeholder.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(5);
    // Returning 0 rejects the character; any other result is the character to insert.
    field.OnValidateInput = [](const std::string&, int, char32_t c) -> char32_t { return c == '!' ? 0 : c; };
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](std::string text) { ended.push_back(text); });
    EXPECT_TRUE(placeholder.IsEnabledSelf());

    ui.Events().TextInput("ignored");  // not focused yet
    ui.Click({0, 0});
    EXPECT_TRUE(field.IsFocused());
    // The validator drops the exclamation mark, the line break does not get in either, and the
    // limit of 5 cuts the text after the o. The limit counts characters, since é takes two bytes
    // in UTF-8 and a byte limit would end at "héll".
    ui.Events().TextInput("h!é\nllo world");
    EXPECT_EQ(field.GetText(), "héllo");  // five characters, seven bytes
    EXPECT_EQ(label.GetText(), "héllo");
    EXPECT_FALSE(placeholder.IsEnabledSelf());
    ui.Events().KeyDown(Key::Backspace);
    EXPECT_EQ(field.GetText(), "héll");
    ui.Events().KeyDown(Key::Return);
    EXPECT_FALSE(field.IsFocused());

    ui.Click({0, 0});
    ui.Events().TextInput("x");
    ui.Click({0, 500});  // elsewhere
    ui.Click({0, 0});
    ui.Events().TextInput("y");
    ui.Events().KeyDown(Key::Escape);  // back to the text editing began with
    // Return, a press elsewhere and Escape each end the edit with one report, which makes three
    // entries.
    EXPECT_EQ(ended, (std::vector<std::string>{"héll", "héllx", "héllx"}));
    EXPECT_EQ(field.GetText(), "héllx");

    field.Type = ContentType::IntegerNumber;
    field.SetText("-12a3");
    // The content type filters text set from code as well as typed text: the letter is dropped,
    // the leading minus stays.
    EXPECT_EQ(field.GetText(), "-123");
}

TEST_F(WidgetTest, AScrollViewsNormalizedPositionAndItsChanges) {
    Image& view = ui.Panel("ScrollView", {0, 0}, {400, 400});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    scroll.Movement = MovementType::Clamped;
    RectTransform& content = ui.Node("Content", {0, 0}, {400, 1200}, &view.transform());
    // Anchors and pivot on the top edge make anchored y 0 the top of the content, and y grows as
    // it scrolls up. Content of 1200 in a view of 400 leaves 800 to scroll, so the normalized
    // position is 1 - y / 800.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 1200});
    content.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);
    std::vector<float> reported;
    scroll.onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p.y); });

    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);  // top shown
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 800}));
    ui.Drag({0, 0}, {0, 300});  // past the bottom: held at the end
    EXPECT_EQ(content.AnchoredPosition(), (Vector2{0, 800}));
    ui.Drag({0, 0}, {0, -410});  // back up by 400 (the first 10 is the threshold)
    // 800 - 400 leaves y at 400, half of the scrollable 800.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);

    // A tween of the content is reported by the frame's canvas update.
    reported.clear();
    Tweens::AnchorPos(content, {0, 0}, 0.1f).SetEase(Ease::Linear);
    ui.world.RunFrame(0.05f);
    ui.world.RunFrame(0.05f);
    ui.world.RunFrame(0.05f);
    // Two frames of 0.05 s cover the 0.1 s tween, so one of the three frames finds the content
    // unmoved and reports nothing.
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
}

}  // namespace
}  // namespace platform::engine
