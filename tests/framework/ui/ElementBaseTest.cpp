#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/BaseUI.h"
#include "tests/framework/ui/UITestSupport.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev::ui_test {
namespace {

using platform::engine::Button;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Image;
using platform::engine::Slider;
using platform::engine::Toggle;
using platform::engine::Transform;
using tarvane_test_support::LogCapture;
using tarvane_test_support::RecordingBIHub;

class ElementBaseTest : public UITest {
protected:
    std::vector<std::string> events(const RecordingBIHub& hub) const {
        std::vector<std::string> result;
        for (const auto& bi : hub.Records) {
            EXPECT_EQ(bi->BIType, BIType::UIEvent);
            EXPECT_TRUE(bi->EventParam.empty());
            EXPECT_TRUE(bi->Reason.empty());
            result.push_back(bi->EventType + " " + bi->Target);
        }
        return result;
    }
    void let_sounds_finish() { game.Frames(8); }
};

TEST_F(ElementBaseTest, BindingAButtonTwiceLeavesOneListener) {
    TestWindow* window = open_settled(kAnimated);
    int first = 0;
    int second = 0;
    Button* button = window->register_button("Content/Button", [&] { ++first; });
    EXPECT_EQ(window->register_button("Content/Button", [&] { ++second; }), button);
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(click_sounds(), 1);
}

TEST_F(ElementBaseTest, TheClickSoundPlaysOncePerClickAndNotWhileTheWindowOpens) {
    RecordingBIHub& hub = game.RegisterBIHub();
    TestWindow* window = ui().OpenWindow<TestWindow>(kAnimated);
    int clicks = 0;
    Button* button = window->register_button("Content/Button", [&] { ++clicks; });
    game.Frames(3);  // part way through the pop, where the button has moved out of the centre
    ASSERT_EQ(window->State(), WindowUI::WindowState::OpenAnimation);
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(click_sounds(), 0);
    EXPECT_EQ(events(hub), (std::vector<std::string>{"ButtonClicked Animated/Content/Button"}));

    game.Frames(30);
    hub.Records.clear();
    EXPECT_TRUE(tap(button));
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(click_sounds(), 2);
    EXPECT_EQ(hub.Records.size(), 2u);
    let_sounds_finish();
    // A button bound without sound stays silent.
    window->register_button("Content/Button", nullptr, true, false);
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(click_sounds(), 0);
    EXPECT_EQ(hub.Records.size(), 3u);
}

TEST_F(ElementBaseTest, AnalyticsRecordsNameTheWindowTheDirectParentAndTheNode) {
    RecordingBIHub& hub = game.RegisterBIHub();
    TestWindow* window = open_settled(kAnimated);
    window->register_button("Content/Panel/Deep", nullptr);
    EXPECT_TRUE(tap(window->find_component<Button>("Content/Panel/Deep")));
    window->Hide();
    window->Show();
    window->Close();
    game.Frames(30);
    EXPECT_EQ(events(hub), (std::vector<std::string>{
                               "WindowOpened CommonUIRoot/Animated", "ButtonClicked Animated/Panel/Deep",
                               "WindowHide CommonUIRoot/Animated", "WindowShow CommonUIRoot/Animated",
                               "WindowClosed CommonUIRoot/Animated"}));
}

TEST_F(ElementBaseTest, WithoutAnAnalyticsHubNothingIsRecorded) {
    TestWindow* window = open_settled(kAnimated);
    EXPECT_FALSE(window->add_bi(BI_UIEventType::ButtonClicked, window));
    RecordingBIHub& hub = game.RegisterBIHub();
    EXPECT_TRUE(window->add_bi(BI_UIEventType::ToggleChanged, nullptr));
    EXPECT_EQ(events(hub), (std::vector<std::string>{"ToggleChanged empty"}));
}

TEST_F(ElementBaseTest, SimpleAndRelativePaths) {
    TestWindow* window = open_settled(kAnimated);
    GameObject& loose_parent = game.world.CreateGameObject("Loose");
    GameObject& loose = game.world.CreateGameObject("Leaf", &loose_parent.transform());
    GameObject& top = game.world.CreateGameObject("Top");
    const struct {
        const Transform* node;
        std::string simple;
        std::string relative;
    } cases[] = {
        {nullptr, "empty", "empty"},
        {&window->transform(), "CommonUIRoot/Animated", "UIRoot/CommonUIRoot/Animated"},
        {window->transform().Find("Content"), "Animated/Content", "Animated/Content"},
        {window->transform().Find("Content/Panel/Deep"), "Animated/Panel/Deep",
         "Animated/Content/Panel/Deep"},
        {&loose.transform(), "Loose/Leaf", "Loose/Leaf"},
        {&top.transform(), "Top", "Top"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BaseUI::simple_path(c.node), c.simple);
        EXPECT_EQ(BaseUI::relative_path(c.node), c.relative);
    }
}

TEST_F(ElementBaseTest, TogglesRecordAndSoundOnlyWhenSelected) {
    RecordingBIHub& hub = game.RegisterBIHub();
    TestWindow* window = open_settled(kAnimated);
    hub.Records.clear();
    std::vector<bool> changes;
    Toggle* toggle = window->register_toggle("Content/Toggle", [&](bool on) { changes.push_back(on); });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(window->register_toggle(window->transform().Find("Content/Toggle"),
                                      [&](bool on) { changes.push_back(on); }),
              toggle);
    EXPECT_EQ(toggle->onValueChanged.ListenerCount(), 1u);
    EXPECT_TRUE(tap(toggle));
    EXPECT_TRUE(tap(toggle));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(events(hub), (std::vector<std::string>{"ToggleChanged Animated/Content/Toggle"}));
    EXPECT_EQ(click_sounds(), 1);
    EXPECT_EQ(window->register_toggle("Toggle", window->transform().Find("Content"), nullptr), toggle);
}

TEST_F(ElementBaseTest, SlidersPassTheirValueWithoutRecordOrSound) {
    RecordingBIHub& hub = game.RegisterBIHub();
    TestWindow* window = open_settled(kAnimated);
    hub.Records.clear();
    std::vector<float> values;
    Slider* slider = window->register_slider("Content/Slider", [&](float v) { values.push_back(v); });
    ASSERT_NE(slider, nullptr);
    window->register_slider("Content/Slider", [&](float v) { values.push_back(v * 10.0f); });
    slider->SetValue(0.5f);
    EXPECT_EQ(values, (std::vector<float>{5.0f}));
    EXPECT_TRUE(hub.Records.empty());
    EXPECT_EQ(click_sounds(), 0);
}

TEST_F(ElementBaseTest, TriggersAddEntriesBesideTheOnesThere) {
    TestWindow* window = open_settled(kAnimated);
    auto& trigger = window->transform()
                        .Find("Content/Image")
                        ->gameObject()
                        .AddComponent<platform::engine::EventTrigger>();
    int downs = 0;
    window->register_trigger(&trigger, platform::engine::EventTriggerType_PointerDown,
                             [&](platform::engine::PointerEventData&) { ++downs; });
    window->register_trigger(&trigger, platform::engine::EventTriggerType_PointerDown,
                             [&](platform::engine::PointerEventData&) { downs += 10; });
    EXPECT_TRUE(tap(&trigger));
    EXPECT_EQ(downs, 11);
    EXPECT_EQ(trigger.Triggers().size(), 2u);
}

TEST_F(ElementBaseTest, LookupsGiveNoneWithTheirErrorLines) {
    TestWindow* window = open_settled(kAnimated);
    LogCapture log;
    EXPECT_EQ(window->find_component<Image>("Content/Nothing"), nullptr);
    EXPECT_EQ(window->find_component<Button>("Content/Image"), nullptr);
    EXPECT_EQ(window->find_component<Button>("Content/Image", static_cast<Transform*>(nullptr), false),
              nullptr);
    EXPECT_EQ(window->register_button("Content/Nothing", nullptr), nullptr);
    EXPECT_EQ(window->register_button(nullptr), nullptr);
    EXPECT_EQ(window->register_button("Content/Image", nullptr), nullptr);  // a node without a button: silent
    EXPECT_EQ(window->register_toggle("Content/Nothing", nullptr), nullptr);
    EXPECT_EQ(window->register_slider("Content/Nothing", nullptr), nullptr);
    EXPECT_EQ(window->register_slider("Content/Nothing", nullptr, false), nullptr);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[E]> find_component error, not found component [Image] [Content/Nothing] in [Animated]",
                  "[E]> find_component error, not found component [Button] in [Content/Image] at [Image]",
                  "[E]> register_button error, not found [Content/Nothing] in [Animated]",
                  "[E]> register_button error, not found button in [Animated]",
                  "[E]> register_toggle error, not found [Content/Nothing] in [Animated]",
                  "[E]> register_slider error, not found [Content/Nothing] in [Animated]"}));
    // An empty start finds below the element itself; a start node is searched from.
    EXPECT_NE(window->find_component<Image>("Content/Image"), nullptr);
    EXPECT_NE(window->find_component<Image>("Image", window->transform().Find("Content")), nullptr);
}

TEST_F(ElementBaseTest, DestroyingAnElementDestroysTheChildrenItCreated) {
    TestWindow* window = open_settled(kAnimated);
    Transform* image = window->transform().Find("Content/Image");
    TestWidget* on_node = window->create_ui<TestWidget>(image);
    TestWidget* from_template =
        window->create_ui<TestWidget>(std::string(kPlain), window->transform().Find("Content"));
    TestWidget* copy = window->create_ui<TestWidget>(image->gameObject(), &window->transform());
    ASSERT_NE(on_node, nullptr);
    ASSERT_NE(from_template, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(from_template->gameObject().Name(), "Plain");
    EXPECT_EQ(copy->gameObject().Name(), "Image(Clone)");
    TestWidget* grandchild = from_template->create_ui<TestWidget>("Button");
    ASSERT_NE(grandchild, nullptr);
    const Handle<GameObject> template_object(&from_template->gameObject());
    const Handle<GameObject> copy_object(&copy->gameObject());
    const Handle<TestWindow> window_handle(window);

    window->Close();
    game.Frames(30);
    EXPECT_FALSE(template_object.IsAlive());
    EXPECT_FALSE(copy_object.IsAlive());
    EXPECT_FALSE(window_handle.IsAlive());
}

TEST_F(ElementBaseTest, ChildrenOnExistingNodesAreDestroyedWithoutTheirNodes) {
    TestWindow* window = open_settled(kAnimated);
    GameObject& holder = game.world.CreateGameObject("Holder");
    GameObject& node = game.world.CreateGameObject("Node", &holder.transform());
    TestWidget* owner = ui().CreateUI<TestWidget>(&holder.transform());
    TestWidget* child = owner->create_ui<TestWidget>(&node.transform());
    TestWidget* from_copy = owner->create_ui<TestWidget>(
        window->transform().Find("Content/Image")->gameObject(), &holder.transform());
    const Handle<GameObject> copy_object(&from_copy->gameObject());
    BaseUI::Destroy(owner, false);
    game.Frame();
    EXPECT_EQ(child->destroyed, 1);
    EXPECT_EQ(owner->destroyed, 1);
    EXPECT_TRUE(Handle<GameObject>(&node).IsAlive());
    EXPECT_TRUE(Handle<GameObject>(&holder).IsAlive());
    EXPECT_FALSE(copy_object.IsAlive());
    // Destroying twice runs nothing twice.
    BaseUI::Destroy(owner, false);
    EXPECT_EQ(owner->destroyed, 1);
}

TEST_F(ElementBaseTest, ShowAndHideSwitchTheObject) {
    GameObject& node = game.world.CreateGameObject("Widget");
    TestWidget* widget = ui().CreateUI<TestWidget>(&node.transform());
    EXPECT_TRUE(widget->InShow());
    widget->Hide();
    EXPECT_FALSE(widget->InShow());
    widget->Show();
    EXPECT_TRUE(widget->InShow());
    EXPECT_EQ(widget->UIManager(), &ui());
    EXPECT_EQ(widget->Framework(), game.framework);
}

TEST_F(ElementBaseTest, AControlThatOutlivesItsElementCallsNothing) {
    // The button belongs to the window; a widget inside it binds it and goes away first.
    TestWindow* window = open_settled(kAnimated);
    Button* button = window->find_component<Button>("Content/Button");
    TestWindow* element = ui().CreateUI<TestWindow>(window->transform().Find("Content/Panel"));
    int clicks = 0;
    EXPECT_EQ(element->register_button("", &button->transform(), [&] { ++clicks; }), button);
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(clicks, 1);
    element->DestroySelf();
    EXPECT_TRUE(tap(button));  // destroyed, object not yet gone
    game.Frame();
    EXPECT_TRUE(tap(button));  // gone
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace DIDadezazev::ui_test
