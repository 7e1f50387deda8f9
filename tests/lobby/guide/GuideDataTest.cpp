/*
 * Checks the shipped guide steps against the window templates and battle levels in the source
 * tree, with no game running. SetUp turns the step table into config records and the templates
 * into flat lists of nodes with their paths. One test loads the steps through the guide manager
 * and looks at each guide's shape; the other follows the trigger and action parameters to the
 * steps, levels, windows and controls they name. A name whose template can't be found goes into a
 * shared set that is printed at the end and doesn't by itself fail the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/records/TarvaneGuideStepConfig.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "platform/text/NumberParse.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using Json = nlohmann::ordered_json;
using Trigger = GuideTriggerType;
using Action = GuideExecuteActionType;
namespace fs = std::filesystem;

const fs::path kSource = tarvane_test_support::SourceDir();
const fs::path kTemplates = kSource / "assets/Prefab/Tarvane/UI";

// Malformed text doesn't throw: with exceptions off, the parser gives a discarded value, for which
// is_object() is false.
Json read_json(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// The table is keyed by step ID, and the key must agree with the record's own ID. EXPECT is used
// since ASSERT needs a function that returns void.
std::vector<std::shared_ptr<const TarvaneGuideStepConfig>> shipped_steps() {
    std::vector<std::shared_ptr<const TarvaneGuideStepConfig>> steps;
    const Json table = read_json(kSource / "assets/Config/Tarvane/TarvaneGuideStep.json");
    EXPECT_TRUE(table.is_object());
    for (const auto& [key, value] : table.items()) {
        auto record = std::make_shared<TarvaneGuideStepConfig>();
        ReadConfigRecord(value, *record);
        EXPECT_EQ(std::to_string(record->ID), key);
        steps.push_back(record);
    }
    return steps;
}

// One node of a window template: its path below the window and its component types.
struct TemplateNode {
    std::string Path;
    // The name of the node right above, not its path; empty for a node straight below the window.
    std::string Parent;
    std::string Name;
    std::set<std::string> Components;
};

struct WindowTemplate {
    std::string RootName;
    std::vector<TemplateNode> Nodes;

    // The pointer leads into Nodes, so it may go stale once a node is added.
    const TemplateNode* Find(const std::string& path) const {
        for (const TemplateNode& node : Nodes)
            if (node.Path == path) return &node;
        return nullptr;
    }
};

// Adds the nodes depth first, a parent ahead of its children, and leaves the root itself out.
// Called with an empty path, a child Content is entered as Content with no parent, and a Button
// inside it as Content/Button with parent Content.
void walk(const Json& node, const std::string& path, const std::string& parent, WindowTemplate& out) {
    for (const Json& child : node.value("Children", Json::array())) {
        const std::string name = child.value("Name", "");
        TemplateNode entry{path.empty() ? name : path + "/" + name, parent, name, {}};
        for (const Json& component : child.value("Components", Json::array()))
            entry.Components.insert(component.value("Type", ""));
        out.Nodes.push_back(entry);
        walk(child, entry.Path, name, out);
    }
}

// Panels whose content is a template of its own, moved under the panel's node when the panel is
// made: (window, panel node, content template).
struct EmbeddedPanel {
    const char* Window;
    const char* Panel;
    const char* Content;
};
constexpr EmbeddedPanel kEmbeddedPanels[] = {
    {"RizeMain/RizeMain", "Content/PanelContainer/CardPanel", "RizeMain/RizeMain_CardPanel"},
};

// Every window template under the interface folder, by its path ("RizeMain/RizeMain"), with the
// content of its embedded panels in place.
std::map<std::string, WindowTemplate> window_templates() {
    std::map<std::string, WindowTemplate> templates;
    for (const auto& entry : fs::recursive_directory_iterator(kTemplates)) {
        if (entry.path().extension() != ".json") continue;
        const Json root = read_json(entry.path());
        if (!root.is_object()) continue;
        WindowTemplate window{root.value("Name", ""), {}};
        walk(root, "", "", window);
        // Turns a file such as Guide/Guide_Finger.json into the key Guide/Guide_Finger.
        // generic_string gives forward slashes on each platform, as the step parameters use them.
        fs::path relative = fs::relative(entry.path(), kTemplates);
        relative.replace_extension();
        templates[relative.generic_string()] = window;
    }
    // A second pass, since the directory walk has no fixed order and both templates must be loaded
    // before one can be put into the other.
    for (const EmbeddedPanel& embedded : kEmbeddedPanels) {
        const auto window = templates.find(embedded.Window);
        const auto content = templates.find(embedded.Content);
        if (window == templates.end() || content == templates.end()) continue;
        const TemplateNode* panel = window->second.Find(embedded.Panel);
        if (panel == nullptr) continue;
        // Copied because panel points into the vector that the loop below extends: a push_back may
        // move the nodes and leave the pointer dangling.
        const std::string panel_path = panel->Path;
        const std::string panel_name = panel->Name;
        for (TemplateNode node : content->second.Nodes) {
            // The test for a top node has to come before the path changes. A content node A gets
            // parent CardPanel and path Content/PanelContainer/CardPanel/A, while A/B keeps parent
            // A and has its path extended likewise.
            if (node.Path == node.Name) node.Parent = panel_name;
            node.Path = panel_path + "/" + node.Path;
            window->second.Nodes.push_back(node);
        }
    }
    return templates;
}

// The analytics path of a control: "window object/parent/control", the parent left out when it
// is the window itself.
bool has_control(const WindowTemplate& window, const std::string& path, const char* component) {
    for (const TemplateNode& node : window.Nodes) {
        if (node.Components.count(component) == 0) continue;
        // Levels between the window and the direct parent are dropped: a control at A/B/C in a
        // window whose root is W answers to W/B/C, and one at A to W/A.
        const std::string expected = node.Path == node.Name
                                         ? window.RootName + "/" + node.Name
                                         : window.RootName + "/" + node.Parent + "/" + node.Name;
        if (expected == path) return true;
    }
    return false;
}

bool is_number(const std::string& text) {
    std::int64_t value = 0;
    return platform::text::TryParseInt64(text, value);
}

// GoogleTest builds a new fixture for each test, so the files are read again and absent starts
// empty.
class GuideDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        steps = shipped_steps();
        templates = window_templates();
        for (const auto& step : steps)
            by_id[step->ID] = step;
        const Json levels = read_json(kSource / "assets/Config/Tarvane/TarvaneBattleLevel.json");
        for (const auto& [key, value] : levels.items())
            level_ids.insert(key);
    }
    // Checks a window path and element path; a template that is not in this tree yet is noted.
    void check_element(const TarvaneGuideStepConfig& step, const std::string& window,
                       const std::string& element) {
        const auto found = templates.find(window);
        if (found == templates.end()) {
            absent.insert(window);
            return;
        }
        if (found->second.Find(element) != nullptr) return;
        for (const EmbeddedPanel& embedded : kEmbeddedPanels) {
            // The slash after the panel's path keeps a sibling whose name merely starts the same
            // from counting as inside it. Without the content template nothing can be said of the
            // element, so the template is noted and the step isn't failed.
            if (window == embedded.Window && element.rfind(std::string(embedded.Panel) + "/", 0) == 0 &&
                !templates.count(embedded.Content)) {
                absent.insert(embedded.Content);
                return;
            }
        }
        ADD_FAILURE() << "step " << step.ID << ": no " << element << " in " << window;
    }
    // Templates may share a root name, so the search goes on past one that lacks the control. A
    // root that no template has is just noted, while a known root without the control is a failure
    // unless an embedded panel's content is absent.
    void check_control(const TarvaneGuideStepConfig& step, const std::string& path, const char* component) {
        const std::string root = path.substr(0, path.find('/'));
        bool root_known = false;
        for (const auto& [window_path, window] : templates) {
            if (window.RootName != root) continue;
            root_known = true;
            if (has_control(window, path, component)) return;
        }
        if (!root_known) {
            absent.insert(root);
            return;
        }
        // A control in a panel whose content template is not in this tree yet.
        for (const EmbeddedPanel& embedded : kEmbeddedPanels) {
            const auto window = templates.find(embedded.Window);
            if (window != templates.end() && window->second.RootName == root &&
                !templates.count(embedded.Content)) {
                absent.insert(embedded.Content);
                return;
            }
        }
        ADD_FAILURE() << "step " << step.ID << ": no " << component << " answers to " << path;
    }
    // An ASSERT in here leaves this helper alone, and the calling test goes on with its next
    // check.
    void check_trigger(const TarvaneGuideStepConfig& step, std::int32_t type, const std::string& param) {
        switch (static_cast<Trigger>(type)) {
            case Trigger::GuideStepEnd: {
                std::int32_t id = 0;
                ASSERT_TRUE(platform::text::TryParseInt32(param, id)) << "step " << step.ID;
                // Must come before by_id[id], which would add an empty pointer for an unknown ID,
                // and the next lines dereference it.
                ASSERT_TRUE(by_id.count(id)) << "step " << step.ID << " waits for the missing step " << id;
                // Only a guide's began step may wait for another guide's step: the others start
                // only while their own guide runs.
                if (step.StepType != static_cast<std::int32_t>(GuideStepType::Began))
                    EXPECT_EQ(by_id[id]->GuideID, step.GuideID) << "step " << step.ID;
                else
                    EXPECT_NE(by_id[id]->GuideID, step.GuideID)
                        << "step " << step.ID << " waits for its own guide";
                EXPECT_NE(id, step.ID);
                break;
            }
            case Trigger::EnterLevel:
            case Trigger::ExitLevel:
                // Levels are compared as text, so the parameter has to be spelt just like the
                // table's key.
                EXPECT_TRUE(level_ids.count(param)) << "step " << step.ID << ": no battle level " << param;
                break;
            case Trigger::ButtonClicked:
                check_control(step, param, "Button");
                break;
            case Trigger::ToggleSelected:
                check_control(step, param, "Toggle");
                break;
            case Trigger::Merge:
            case Trigger::EnableMerge:
                EXPECT_TRUE(param == "All" || param == "Tower" || param == "Producer") << "step " << step.ID;
                break;
            default:
                EXPECT_GE(type, 0);
                EXPECT_LE(type, 20);
        }
    }

    std::vector<std::shared_ptr<const TarvaneGuideStepConfig>> steps;
    std::map<std::int32_t, std::shared_ptr<const TarvaneGuideStepConfig>> by_id;
    std::map<std::string, WindowTemplate> templates;
    std::set<std::string> level_ids;
    // Holds window paths from check_element and bare root names from check_control, so one window
    // may stand here under two names.
    std::set<std::string> absent;
};

TEST_F(GuideDataTest, EveryGuideHasOneBeganAndOneEndStepAndLoadsWithoutWarnings) {
    ASSERT_FALSE(steps.empty());
    // Starts before the manager is made, so warnings from building the guides are counted.
    tarvane_test_support::LogCapture log;
    GuideManager manager;
    manager.BuildGuides(steps);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 0u);
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Error), 0u);
    for (const auto& guide : manager.Guides()) {
        std::map<GuideStepType, int> kinds;
        for (const auto& step : guide->StepList)
            ++kinds[static_cast<GuideStepType>(step->Config->StepType)];
        // Reading a kind that no step has gives 0, so a missing step fails here just as a second
        // one does.
        EXPECT_EQ(kinds[GuideStepType::Began], 1) << "guide " << guide->GuideID;
        EXPECT_EQ(kinds[GuideStepType::End], 1) << "guide " << guide->GuideID;
        for (const auto& step : guide->StepList) {
            if (step->Config->EndTriggerType == static_cast<std::int32_t>(Trigger::LifeDurationUseUp)) {
                EXPECT_GE(step->LifeDuration(), 1) << "step " << step->Config->ID;
            }
        }
    }
}

TEST_F(GuideDataTest, EveryStepReferenceResolves) {
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(step->ID));
        EXPECT_NE(step->BeganTriggerType, static_cast<std::int32_t>(Trigger::ExecuteEnd));
        EXPECT_NE(step->BeganTriggerType, static_cast<std::int32_t>(Trigger::LifeDurationUseUp));
        check_trigger(*step, step->BeganTriggerType, step->BeganTriggerParam);
        // Relies on the order of the enum: kinds up to LifeDurationUseUp have no parameter looked
        // up here.
        if (step->EndTriggerType > static_cast<std::int32_t>(Trigger::LifeDurationUseUp))
            check_trigger(*step, step->EndTriggerType, step->EndTriggerParam);

        const std::vector<std::string> fields = SplitGuideActionParam(step->ExecuteActionParam);
        switch (static_cast<Action>(step->ExecuteActionType)) {
            case Action::None:
            case Action::FirstChangeName:
                break;
            case Action::Direct:
                // This ASSERT ends the whole test at the first step it fails on, since fields[1]
                // must exist for the next line.
                ASSERT_GE(fields.size(), 2u);
                check_element(*step, fields[0], fields[1]);
                break;
            case Action::ButtonMask:
                ASSERT_GE(fields.size(), 2u);
                check_element(*step, fields[0], fields[1]);
                // A fourth field places the info box; a misspelt one would leave it above unseen.
                ASSERT_LE(fields.size(), 4u);
                if (fields.size() == 4u)
                    EXPECT_TRUE(fields[3] == "Above" || fields[3] == "Below") << fields[3];
                break;
            case Action::DirectUnit:
                ASSERT_GE(fields.size(), 2u);
                EXPECT_TRUE(is_number(fields[0]) && is_number(fields[1]));
                break;
            case Action::OpenWindow:
                ASSERT_EQ(fields.size(), 2u);
                if (!templates.count(fields[0])) absent.insert(fields[0]);
                break;
            case Action::GuideMerge:
                EXPECT_TRUE(fields[0] == "All" || fields[0] == "Tower" || fields[0] == "Producer");
                break;
            case Action::ControlGame:
            case Action::EnsureEnergy:
                EXPECT_FALSE(fields[0].empty());
                break;
            default:
                ADD_FAILURE() << "unknown action " << step->ExecuteActionType;
        }
    }
    // The tutorial's own templates and the battle windows are always here.
    EXPECT_EQ(absent.count("Guide/Guide_MaskFinger"), 0u);
    // BattleMain is looked for as a path and as a root name, the two forms in which absent may
    // hold it.
    EXPECT_EQ(absent.count("BattleMain/BattleMain"), 0u);
    EXPECT_EQ(absent.count("BattleMain"), 0u);
    for (const std::string& name : absent)
        std::cout << "[ NOTE ] not in this tree yet, checked once it is: " << name << "\n";
}

}  // namespace
}  // namespace DIDadezazev
