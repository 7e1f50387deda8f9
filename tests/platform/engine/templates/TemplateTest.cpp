#include "platform/engine/templates/Template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/assets/SpriteAtlasManager.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

using tarvane_test_support::LogCapture;

// Records what it sees when it wakes, to show that Awake comes after the whole tree is built.
class Probe : public Behaviour {
public:
    // Filled from the template before Awake runs, so the recorded text can contain it.
    std::string Label;
    std::vector<std::string> seen;
    void Awake() override {
        seen.push_back(Label + " children=" + std::to_string(transform().ChildCount()) +
                       " active=" + std::to_string(gameObject().IsActiveInHierarchy()));
    }
};

// Runs during static initialisation, before a test body can use the "Probe" type. The returned
// true exists only to give the variable a value. The field listed here is also what carries Label
// over when an object is copied.
const bool probe_registered = [] {
    ComponentCodecs::Register<Probe>("Probe", [](Probe& p, TemplateFields& f) { f.Field("Label", p.Label); });
    return true;
}();

// Reference paths start below the template's root, so "Content/Tabs" doesn't mention CommonWindow.
// The toggle points to Mark, which is its own child and is described after it, so the reference
// can be resolved only once the tree exists.
const char* const kWindow = R"({
  "Name": "CommonWindow",
  "Rect": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
  "Components": [{"Type": "Probe", "Label": "root"}],
  "Children": [
    {"Name": "Content", "Rect": {"SizeDelta": [600, 400], "AnchoredPosition": [0, 50]},
     "Children": [
       {"Name": "Title", "Components": [{"Type": "Text", "Text": "<b>Hello</b>", "FontSize": 40, "Color": "#ff0000"}]},
       {"Name": "Tabs", "Components": [{"Type": "ToggleGroup", "AllowSwitchOff": true}],
        "Children": [
          {"Name": "Tab", "Components": [{"Type": "Toggle", "IsOn": true, "Graphic": "Content/Tabs/Tab/Mark",
                                          "Group": "Content/Tabs"}],
           "Children": [{"Name": "Mark", "Components": [{"Type": "Image", "Sprite": "check"}]}]}
        ]},
       {"Name": "Hidden", "Active": false, "Components": [{"Type": "Probe", "Label": "hidden"}]}
     ]}
  ]
})";

// Gives the same name to whatever text is parsed, so the warnings about an object called Odd still
// say Common/CommonWindow.
Template parse(const char* text) {
    Template result;
    std::string error;
    EXPECT_TRUE(Template::TryParse(text, result, error, "Common/CommonWindow")) << error;
    return result;
}

TEST(TemplateTest, InstantiateBuildsTheTreeWithSettingsAndReferences) {
    World world;
    GameObject& layer = world.CreateGameObject("CommonUIRoot");
    // The layer needs a definite size, because the window's own size is derived from it.
    EnsureRectTransform(layer).SetSizeDelta({1080, 1920});
    GameObject& window = parse(kWindow).Instantiate(world, &layer.transform());

    EXPECT_EQ(window.Name(), "CommonWindow(Clone)");
    EXPECT_EQ(window.transform().Parent(), &layer.transform());
    // The anchors run from 0 to 1 on both axes and SizeDelta is zero, so the window takes the
    // layer's full 1080 by 1920.
    EXPECT_EQ(EnsureRectTransform(window).Size(), (Vector2{1080, 1920}));
    Transform* content = window.transform().Find("Content");
    ASSERT_NE(content, nullptr);
    // The cast is to a reference, so it throws if the node was built with a plain Transform.
    EXPECT_EQ(dynamic_cast<RectTransform&>(*content).AnchoredPosition(), (Vector2{0, 50}));

    auto* title = window.transform().Find("Content/Title")->gameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    // The tags are left out of the plain text: "<b>Hello</b>" reads as "Hello".
    EXPECT_EQ(title->PlainText(), "Hello");
    EXPECT_EQ(title->FontSize, 40);
    // "#ff0000" carries no alpha digits, and alpha comes out as 1.
    EXPECT_EQ(title->GetColor(), (Color{1, 0, 0, 1}));

    auto* toggle = window.transform().Find("Content/Tabs/Tab")->gameObject().GetComponent<Toggle>();
    auto* group = window.transform().Find("Content/Tabs")->gameObject().GetComponent<ToggleGroup>();
    auto* mark = window.transform().Find("Content/Tabs/Tab/Mark")->gameObject().GetComponent<Image>();
    // Checked together before use, because a lookup that finds no component gives null.
    ASSERT_TRUE(toggle && group && mark);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->CheckGraphic(), mark);
    EXPECT_EQ(toggle->Group(), group);
    EXPECT_TRUE(group->AllowSwitchOff);
    EXPECT_EQ(mark->SpriteName(), "check");
    // Setting IsOn and Group in the template is enough for the group to count the toggle as
    // active; nothing here switches it by hand.
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggle});
}

TEST(TemplateTest, AwakeRunsOnceTheTreeIsCompleteAndOnlyForActiveNodes) {
    World world;
    GameObject& window = parse(kWindow).Instantiate(world, nullptr);
    // One entry with children=1 shows that Awake ran once and that Content was already attached.
    // Had Awake run while the root was being created, the count would be 0.
    EXPECT_EQ(window.GetComponent<Probe>()->seen, std::vector<std::string>{"root children=1 active=1"});
    GameObject& hidden = window.transform().Find("Content/Hidden")->gameObject();
    EXPECT_TRUE(hidden.GetComponent<Probe>()->seen.empty());
    // The hidden node was built with its component asleep. Activating it runs the Awake that was
    // held back, with Label already loaded.
    hidden.SetActive(true);
    EXPECT_EQ(hidden.GetComponent<Probe>()->seen, std::vector<std::string>{"hidden children=0 active=1"});
}

TEST(TemplateTest, AnInactiveRootWakesWhenActivated) {
    World world;
    // This Probe has no Label, so the test counts the entries instead of comparing their text.
    GameObject& object = parse(R"({"Name": "Popup", "Active": false, "Components": [{"Type": "Probe"}]})")
                             .Instantiate(world, nullptr);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_TRUE(object.GetComponent<Probe>()->seen.empty());
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<Probe>()->seen.size(), 1u);
}

TEST(TemplateTest, AMissingChildIsLoggedAndAnsweredWithAnInertObject) {
    World world;
    GameObject& window = parse(kWindow).Instantiate(world, nullptr);
    // Starts after the window is built, so it captures just what the lookup logs.
    LogCapture log;

    GameObject& missing = FindChildOrInert(window, "Content/Bottom/ConfirmButton");

    EXPECT_TRUE(
        log.Contains("[W]> FindChild: not found [Content/Bottom/ConfirmButton] in [CommonWindow(Clone)]"));
    EXPECT_EQ(missing.Name(), "ConfirmButton");
    EXPECT_NE(missing.transform().Parent(), &window.transform());
    // Whatever the caller does with it, nothing on it runs.
    missing.SetActive(true);
    Probe& probe = missing.AddComponent<Probe>();
    // Still inactive in the hierarchy after SetActive(true), which is why the Probe added to it
    // never wakes.
    EXPECT_FALSE(missing.IsActiveInHierarchy());
    EXPECT_TRUE(probe.seen.empty());
    world.RunFrame(0.016f);
    // A present child is answered without a word.
    log.lines.clear();
    EXPECT_EQ(&FindChildOrInert(window, "Content/Title"),
              &window.transform().Find("Content/Title")->gameObject());
    EXPECT_TRUE(log.lines.empty());
}

TEST(TemplateTest, UnknownTypesBadValuesAndDanglingPathsAreLoggedAndSkipped) {
    World world;
    LogCapture log;
    // Contains four separate mistakes: an unknown component, text where a size is needed, a path
    // that leads nowhere, and a number in place of a child. None of them stops the others from
    // being reported.
    GameObject& object = parse(R"({"Name": "Odd", "Components": [
        {"Type": "Hologram"},
        {"Type": "Text", "FontSize": "big", "Text": "ok"},
        {"Type": "Toggle", "Graphic": "Nowhere"}],
      "Children": [7]})")
                             .Instantiate(world, nullptr);
    EXPECT_TRUE(log.Contains("[W]> Template [Common/CommonWindow]: unknown component [Hologram] on [Odd]"));
    EXPECT_TRUE(log.Contains(
        "[W]> Template [Common/CommonWindow]: setting [FontSize] of [Text] on [Odd] is not valid"));
    EXPECT_TRUE(log.Contains(
        "[W]> Template [Common/CommonWindow]: reference [Graphic] of [Toggle] on [Odd] not found"));
    EXPECT_TRUE(log.Contains("[W]> Template [Common/CommonWindow]: a child of [Odd] is not an object"));
    ASSERT_NE(object.GetComponent<Text>(), nullptr);
    EXPECT_EQ(object.GetComponent<Text>()->GetText(), "ok");
    // The refused setting leaves the default of 14, while the valid Text setting beside it is
    // applied.
    EXPECT_EQ(object.GetComponent<Text>()->FontSize, 14);
    // The toggle is still created; only its unresolved reference stays null.
    EXPECT_EQ(object.GetComponent<Toggle>()->CheckGraphic(), nullptr);
}

TEST(TemplateTest, ParsingRefusesWhatIsNotATemplate) {
    // The first two are not complete JSON. The last two are valid JSON but hold an array and a
    // string, where a template needs an object.
    const char* const bad[] = {"", "{", "[1, 2]", "\"text\""};
    for (const char* text : bad) {
        Template result;
        std::string error;
        EXPECT_FALSE(Template::TryParse(text, result, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(TemplateTest, AnEngineCopyKeepsSettingsAndPointsInsideReferencesIntoTheCopy) {
    World world;
    GameObject& group_object = world.CreateGameObject("Group");
    // Lives outside the object to be copied, so the copy has to share this group instead of
    // getting one of its own.
    ToggleGroup& outside_group = group_object.AddComponent<ToggleGroup>();
    GameObject& original = world.CreateGameObject("Message");
    EnsureRectTransform(original).SetSizeDelta({300, 80});
    Toggle& toggle = original.AddComponent<Toggle>();
    GameObject& mark = world.CreateGameObject("Mark", &original.transform());
    Image& mark_image = mark.AddComponent<Image>();
    mark_image.SetColor({0, 1, 0, 0.2f});
    // Points inside the copied tree, in contrast to the group set next, which points outside it.
    toggle.SetCheckGraphic(&mark_image);
    toggle.SetGroup(&outside_group);
    original.AddComponent<Probe>().Label = "copied";
    // Deactivated before copying, to show that the copy takes over the inactive state.
    original.SetActive(false);

    GameObject& copy = Instantiate(original, &group_object.transform());

    EXPECT_EQ(copy.Name(), "Message(Clone)");
    EXPECT_FALSE(copy.IsActiveSelf());
    EXPECT_EQ(EnsureRectTransform(copy).SizeDelta(), (Vector2{300, 80}));
    auto* copied_toggle = copy.GetComponent<Toggle>();
    auto* copied_mark = copy.transform().Find("Mark")->gameObject().GetComponent<Image>();
    ASSERT_TRUE(copied_toggle && copied_mark);
    // Without this, the next check would also pass if the copy still pointed to the original's
    // picture.
    EXPECT_NE(copied_mark, &mark_image);
    EXPECT_EQ(copied_toggle->CheckGraphic(), copied_mark);
    EXPECT_EQ(copied_mark->GetColor(), (Color{0, 1, 0, 0.2f}));
    // The copy is placed under the group's object, but the reference is kept because the group
    // isn't part of the original's tree.
    EXPECT_EQ(copied_toggle->Group(), &outside_group);
    EXPECT_EQ(copy.GetComponent<Probe>()->Label, "copied");
}

// A sprite name splits into atlas and picture: "Icons/coin" asks for atlas Icons and finds coin in
// it. The other rows fail on an unknown picture, an unknown atlas, a missing atlas part and an
// empty picture part.
TEST(TemplateTest, AnImageNamingAnAtlasSpriteShowsThatPicture) {
    const auto coin = std::make_shared<Sprite>("coin", 96, 96, 0xffd24affu);
    const std::int32_t token = SpriteAtlasManager::Subscribe(
        [&](const std::string& name, const SpriteAtlasManager::Callback& callback) {
            // Requests for another atlas get no callback, so "Other/coin" stays without a picture.
            if (name == "Icons")
                callback(std::make_shared<SpriteAtlas>(name, std::vector<std::shared_ptr<Sprite>>{coin}));
        });
    struct Case {
        const char* sprite;
        bool shown;
        const char* kept_name;
    };
    for (const Case& c : {Case{"Icons/coin", true, "Icons/coin"}, Case{"Icons/gem", false, "Icons/gem"},
                          Case{"Other/coin", false, "Other/coin"}, Case{"coin", false, "coin"},
                          Case{"Icons/", false, "Icons/"}}) {
        World world;
        const std::string text =
            std::string(R"({"Name": "Icon", "Components": [{"Type": "Image", "Sprite": ")") + c.sprite +
            R"("}]})";
        GameObject& icon = parse(text.c_str()).Instantiate(world, nullptr);
        auto* image = icon.GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        // Compares pointers, so the image must hold the very sprite the atlas was given, not an
        // equal one.
        EXPECT_EQ(image->GetSprite() == coin, c.shown) << c.sprite;
        // The name is kept as written even when no picture was found.
        EXPECT_EQ(image->SpriteName(), c.kept_name) << c.sprite;
        // A copy made from the object's settings (as pools and window caches make) shows it too.
        GameObject& copy = Instantiate(icon, nullptr);
        EXPECT_EQ(copy.GetComponent<Image>()->GetSprite() == coin, c.shown) << "copy of " << c.sprite;
    }
    // Ends the subscription while coin is still in scope, since the callback refers to it by
    // reference.
    SpriteAtlasManager::Unsubscribe(token);
}

}  // namespace
}  // namespace platform::engine
