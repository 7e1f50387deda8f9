/*
 * These tests drive two debugging components, a loading mask bench and a notification logger,
 * through a small world built in code. For the bench, the fixture builds a canvas with buttons and
 * inputs from JSON templates, adds a separate mask tree, and joins the two through loading_root
 * before the first frame. Buttons are then pressed with a simulated pointer and texts are set on
 * the inputs, and the tests read the result from the animator, the parts' active state or the
 * transforms. For the logger, contacts are sent by hand through Physics2D and the captured log is
 * compared as an ordered list of event names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devtools/debug/DebugLoadingMask.h"
#include "devtools/debug/DebugMessage.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/scene/Physics2D.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"
#include "platform/engine/templates/Template.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerDriver.h"

namespace DIDadezazev {
namespace {

using platform::engine::Transform;

// A button of the bench in its own place of a grid, so that each can be tapped.
nlohmann::ordered_json button(const char* name, int index) {
    // Five columns 200 apart and rows 150 apart leave gaps between buttons of 160 by 100, so a tap
    // at one cannot land on its neighbour. Index 7, for example, is column 2 of row 1, which gives
    // x = 0 and y = 150.
    const float x = -400.0f + static_cast<float>(index % 5) * 200.0f;
    const float y = 300.0f - static_cast<float>(index / 5) * 150.0f;
    return {{"Name", name},
            {"Rect", {{"SizeDelta", {160, 100}}, {"AnchoredPosition", {x, y}}}},
            {"Components", {{{"Type", "Image"}}, {{"Type", "Button"}}}}};
}
nlohmann::ordered_json input(const char* name) {
    // The inputs get no place of their own, because type() sets their text directly and no test
    // taps them.
    return {{"Name", name},
            {"Rect", nlohmann::ordered_json::object()},
            {"Components", {{{"Type", "InputField"}}}}};
}
nlohmann::ordered_json part(const char* name) {
    return {{"Name", name}, {"Rect", nlohmann::ordered_json::object()}};
}

// The bench object with its buttons and inputs, and the mask root it works on.
class DebugLoadingMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        nlohmann::ordered_json group = {{"Name", "ButtonGroup"},
                                        {"Rect", nlohmann::ordered_json::object()},
                                        {"Children", nlohmann::ordered_json::array()}};
        int index = 0;
        // The order of the names decides the grid places through index. The names themselves are
        // the paths that press() looks up under ButtonGroup.
        for (const char* name : {"AppearButton", "DisappearButton", "Image", "Image1", "Image2", "Image3",
                                 "Image4", "Mask_1", "Scale", "Position"})
            group["Children"].push_back(button(name, index++));
        group["Children"].push_back(input("ScaleInput"));
        group["Children"].push_back(input("PositionInput"));
        // The bench on a screen canvas that takes the pointer.
        platform::engine::Screen::SetSize(1080, 1920);
        auto& canvas_object = world.CreateGameObject("Canvas");
        EnsureRectTransform(canvas_object);
        canvas_object.AddComponent<platform::engine::Canvas>().SetRenderMode(
            platform::engine::RenderMode::ScreenSpaceOverlay);
        canvas_object.AddComponent<platform::engine::GraphicRaycaster>();
        // The braces around group make a list with one element, since Children has to be an array
        // even for a single child.
        bench_object =
            &platform::engine::Template(nlohmann::ordered_json{{"Name", "Bench"},
                                                               {"Rect", nlohmann::ordered_json::object()},
                                                               {"Children", {group}}})
                 .Instantiate(world, &canvas_object.transform());
        nlohmann::ordered_json mask = {{"Name", "Mask"}, {"Children", nlohmann::ordered_json::array()}};
        // Six parts share their names with buttons of the bench. The tests rely on this pairing:
        // pressing Image2 has to flip the part Image2 and leave Image1 alone.
        for (const char* name : {"Image", "Image1", "Image2", "Image3", "Image4", "Mask_1"})
            mask["Children"].push_back(part(name));
        // The two states are the ones the appear and disappear buttons play, so their names must
        // match the ones ButtonsPlayTheStatesAndFlipTheParts expects.
        nlohmann::ordered_json root = {{"Name", "Loading"},
                                       {"Components",
                                        {{{"Type", "Animator"},
                                          {"States",
                                           {{{"Name", "Loading_Mask_appear"}, {"Length", 1.0}},
                                            {{"Name", "Loading_Mask_disappear"}, {"Length", 1.0}}}}}}},
                                       {"Children", {mask}}};
        loading = &platform::engine::Template(root).Instantiate(world, nullptr).transform();
        bench = &bench_object->AddComponent<DebugLoadingMask>();
        // The root is assigned before the first frame runs, so whatever the bench does from that
        // frame on finds it set.
        bench->loading_root = loading;
        world.RunFrame(0.016f);
    }
    void press(const char* name) {
        // The name must be one that SetUp gave a button, as the found transform is dereferenced at
        // once. A failed assertion here marks the test as failed but returns from press() alone.
        ASSERT_TRUE(tarvane_test_support::PointerDriver(world).Tap(
            *bench_object->transform().Find(std::string("ButtonGroup/") + name)));
    }
    // Replaces the whole text without pointer or keyboard. Nothing is expected to happen until the
    // matching button is pressed, so a test calls this before press().
    void type(const char* name, const std::string& text) {
        bench_object->transform()
            .Find(std::string("ButtonGroup/") + name)
            ->gameObject()
            .GetComponent<platform::engine::InputField>()
            ->SetText(text);
    }
    Transform& mask_part(const char* name) { return *loading->Find(std::string("Mask/") + name); }

    // The objects live in this world, so the three pointers below are borrowed and hold good for
    // as long as it does.
    platform::engine::World world;
    platform::engine::GameObject* bench_object = nullptr;
    Transform* loading = nullptr;
    DebugLoadingMask* bench = nullptr;
};

TEST_F(DebugLoadingMaskTest, ButtonsPlayTheStatesAndFlipTheParts) {
    auto* animator = loading->gameObject().GetComponent<platform::engine::Animator>();
    press("AppearButton");
    EXPECT_EQ(animator->CurrentStateName(), "Loading_Mask_appear");
    press("DisappearButton");
    EXPECT_EQ(animator->CurrentStateName(), "Loading_Mask_disappear");
    press("Image2");
    // The first press hides the part and the second shows it again, so the button flips the state
    // and does not just switch it off. Image1 is checked as a bystander.
    EXPECT_FALSE(mask_part("Image2").gameObject().IsActiveSelf());
    EXPECT_TRUE(mask_part("Image1").gameObject().IsActiveSelf());
    press("Image2");
    EXPECT_TRUE(mask_part("Image2").gameObject().IsActiveSelf());
}

TEST_F(DebugLoadingMaskTest, ScaleTakesADecimalNumberOnly) {
    // A text that is no number leaves the scale at its initial 1.
    type("ScaleInput", "abc");
    press("Scale");
    EXPECT_FLOAT_EQ(loading->LocalScale().x, 1.0f);
    // One number goes to all three axes, hence the checks on y and z as well.
    type("ScaleInput", "0.5");
    press("Scale");
    EXPECT_FLOAT_EQ(loading->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(loading->LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(loading->LocalScale().z, 0.5f);
}

TEST_F(DebugLoadingMaskTest, PositionTakesXAndYAndRefusesATextWithoutAComma) {
    struct Case {
        const char* text;
        float x;
        float y;
    };
    // Each half is read by itself, and a half that is no number counts as 0: "10,a" gives (10, 0)
    // and "b,3" gives (0, 3). A space after the comma is accepted. The last case leaves x at 1.5,
    // which the refusal check further down relies on.
    const Case cases[] = {{"10,-20", 10, -20}, {"10,a", 10, 0}, {"b,3", 0, 3}, {"1.5, 2", 1.5f, 2}};
    for (const Case& c : cases) {
        type("PositionInput", c.text);
        press("Position");
        EXPECT_FLOAT_EQ(mask_part("Mask_1").LocalPosition().x, c.x) << c.text;
        EXPECT_FLOAT_EQ(mask_part("Mask_1").LocalPosition().y, c.y) << c.text;
        EXPECT_FLOAT_EQ(mask_part("Mask_1").LocalPosition().z, 0.0f) << c.text;
    }
    // The capture starts after the loop so that the one warning counted below can be put down to
    // the text without a comma.
    tarvane_test_support::LogCapture log;
    type("PositionInput", "42");
    press("Position");
    EXPECT_FLOAT_EQ(mask_part("Mask_1").LocalPosition().x, 1.5f) << "nothing moves";
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 1u);
}

TEST(DebugMessageTest, EachNotificationWritesOneErrorLineWithTheObjectAndTheEvent) {
    tarvane_test_support::LogCapture log;
    platform::engine::World world;
    auto& object = world.CreateGameObject("Probe");
    auto& box = object.AddComponent<platform::engine::BoxCollider2D>();
    box.IsTrigger = true;
    // The capture already exists at this point, which is why the Awake line can be the first of
    // the expected events.
    object.AddComponent<DebugMessage>();
    auto& other = world.CreateGameObject("Other").AddComponent<platform::engine::BoxCollider2D>();
    // The frame lets Start run before any contact is sent, which fixes the order Awake, Start,
    // then the contacts.
    world.RunFrame(0.016f);
    platform::engine::Physics2D::SendTriggerContact(box, other, platform::engine::TriggerPhase2D::Enter);
    for (int i = 0; i < 3; ++i)
        platform::engine::Physics2D::SendTriggerContact(box, other, platform::engine::TriggerPhase2D::Stay);
    const std::string prefix = "[E]> Probe, " + std::to_string(object.InstanceSlot()) + " ";
    std::vector<std::string> events;
    // Searching backwards from position 0 matches only at the very start of the line, so this
    // keeps lines that begin with the prefix and cuts it off. With slot 5, "[E]> Probe, 5 Start"
    // becomes "Start".
    for (const auto& line : log.lines)
        if (line.text.rfind(prefix, 0) == 0) events.push_back(line.text.substr(prefix.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"Awake", "Start", "OnTriggerEnter2D", "OnTriggerStay2D",
                                                "OnTriggerStay2D", "OnTriggerStay2D"}));
}

// Staying in contact with a solid collider writes one collision-continues line per physics step.
TEST(DebugMessageTest, CollisionsWriteTheirBeganContinuesAndEndedLines) {
    tarvane_test_support::LogCapture log;
    platform::engine::World world;
    auto& object = world.CreateGameObject("Probe");
    auto& box = object.AddComponent<platform::engine::BoxCollider2D>();
    object.AddComponent<DebugMessage>();
    auto& wall = world.CreateGameObject("Wall").AddComponent<platform::engine::CircleCollider2D>();
    world.RunFrame(0.016f);
    using platform::engine::CollisionPhase2D;
    // The probe's box is the second collider here, while the trigger test passes it first, so
    // between them the tests cover both argument places.
    platform::engine::Physics2D::SendCollisionContact(wall, box, CollisionPhase2D::Enter);
    for (int step = 0; step < 4; ++step)
        platform::engine::Physics2D::SendCollisionContact(wall, box, CollisionPhase2D::Stay);
    platform::engine::Physics2D::SendCollisionContact(wall, box, CollisionPhase2D::Exit);
    const std::string prefix = "[E]> Probe, " + std::to_string(object.InstanceSlot()) + " ";
    std::vector<std::string> events;
    for (const auto& line : log.lines)
        if (line.text.rfind(prefix, 0) == 0) events.push_back(line.text.substr(prefix.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"Awake", "Start", "OnCollisionEnter2D", "OnCollisionStay2D",
                                                "OnCollisionStay2D", "OnCollisionStay2D", "OnCollisionStay2D",
                                                "OnCollisionExit2D"}));
}

}  // namespace
}  // namespace DIDadezazev
