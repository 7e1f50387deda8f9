/*
 * Checks that list settings in a JSON template become typed elements on the components, and that a
 * capture turns them back into the same JSON. The tests share one template text and a helper that
 * parses and instantiates it. The last test feeds lists with one malformed element and expects a
 * warning that names the setting, component and object.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/scene/Mesh.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/templates/Template.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

using Json = nlohmann::ordered_json;

// Every list setting of the built-in components, each element in its own form.
const char* const kLists = R"({"Name": "Unit", "Components": [
  {"Type": "SkeletonAnimation",
   "Animations": [{"Name": "Idle", "Duration": 2.0}, {"Name": "Walk"}],
   "Skins": ["red", "blue"],
   "Bones": [{"Name": "Head", "Position": [0.0, 1.5, 0.0]}, {"Name": "Root"}]},
  {"Type": "Animator", "DefaultState": "Idle",
   "States": [{"Name": "Idle", "Loop": true, "Show": ["A"], "Hide": ["B", "C"]}, {"Name": "Open", "Clip": "Chest_Open"}]},
  {"Type": "MeshFilter", "Vertices": [[0.0, 0.0, 0.0], [1.0, 2.0, 0.0]]}]})";

// The returned object belongs to the world passed in, so that world must outlive the reference. A
// parse failure is reported with its error text but doesn't end the calling test.
GameObject& make(World& world, const char* text) {
    Template unit;
    std::string error;
    EXPECT_TRUE(Template::TryParse(text, unit, error)) << error;
    return unit.Instantiate(world, nullptr);
}

TEST(TemplateListsTest, ListsReadElementByElement) {
    World world;
    GameObject& unit = make(world, kLists);
    const auto* skeleton = unit.GetComponent<SkeletonAnimation>();
    // The ASSERT forms end the test on failure, so the lines below never dereference null or index
    // past a list that came out too short.
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->Data, nullptr);
    ASSERT_EQ(skeleton->Data->Animations.size(), 2u);
    EXPECT_EQ(skeleton->Data->Animations[0].Duration, 2.0f);
    // Walk gives no duration and gets 1. In the same way, the bone without a position lands at
    // zero.
    EXPECT_EQ(skeleton->Data->Animations[1].Duration, 1.0f);
    EXPECT_EQ(skeleton->Data->Skins, (std::vector<std::string>{"red", "blue"}));
    ASSERT_EQ(skeleton->Data->Bones.size(), 2u);
    EXPECT_EQ(skeleton->Data->Bones[0].Position.y, 1.5f);
    EXPECT_EQ(skeleton->Data->Bones[1].Position.y, 0.0f);

    const auto* animator = unit.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->States.size(), 2u);
    // The Idle state names no clip, so its own name is used; Open names one and keeps it.
    EXPECT_EQ(animator->States[0].Clip, "Idle");
    EXPECT_EQ(animator->States[0].Hide, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(animator->States[1].Clip, "Chest_Open");

    const auto* mesh = unit.GetComponent<MeshFilter>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->SharedMesh, nullptr);
    EXPECT_EQ(mesh->SharedMesh->Vertices().size(), 2u);
}

TEST(TemplateListsTest, ACaptureWritesTheListsBackAsRead) {
    World world;
    const Json captured = Template::Capture(make(world, kLists));
    World again;
    GameObject& copy = Template(captured).Instantiate(again, nullptr);
    // Compares the components only, because instantiating appends "(Clone)" to the object's name.
    EXPECT_EQ(Template::Capture(copy)["Components"], captured["Components"]);
    // Index 0 is the skeleton, so the capture keeps the template's order and puts no transform
    // entry in front.
    const Json& skeleton = captured["Components"][0];
    EXPECT_EQ(skeleton["Skins"], Json::parse(R"(["red", "blue"])"));
    // The text gave Walk no duration, yet the capture holds 1.0: it writes the loaded values,
    // defaults included.
    EXPECT_EQ(skeleton["Animations"][1], Json::parse(R"({"Name": "Walk", "Duration": 1.0})"));
}

TEST(TemplateListsTest, AnElementOfTheWrongFormRefusesTheSetting) {
    struct Case {
        const char* component;
        const char* setting;
        const char* value;
    };
    // In order: a number among strings, a bone without a name, a string where a list is needed,
    // and a string among vectors. One bad element is enough to refuse the setting.
    const Case cases[] = {
        {"SkeletonAnimation", "Skins", R"(["red", 3])"},
        {"SkeletonAnimation", "Bones", R"([{"Position": [0, 0, 0]}])"},
        {"Animator", "States", R"([{"Name": "Idle", "Show": "A"}])"},
        {"MeshFilter", "Vertices", R"([[1, 2, 3], "x"])"},
    };
    for (const Case& c : cases) {
        // The first row becomes {"Name": "U", "Components": [{"Type": "SkeletonAnimation",
        // "Skins": ["red", 3]}]}.
        const std::string text = std::string(R"({"Name": "U", "Components": [{"Type": ")") + c.component +
                                 R"(", ")" + c.setting + R"(": )" + c.value + "}]}";
        World world;
        // Must exist before make runs, since the warning is logged inside that call.
        tarvane_test_support::LogCapture log;
        make(world, text.c_str());
        // The brackets after Template are empty because make passes no template name to TryParse.
        EXPECT_TRUE(log.Contains(std::string("[W]> Template []: setting [") + c.setting + "] of [" +
                                 c.component + "] on [U] is not valid"))
            << text;
    }
}

}  // namespace
}  // namespace platform::engine
