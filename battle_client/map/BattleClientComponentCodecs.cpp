// The template settings of the battle client's components.

#include <initializer_list>
#include <memory>
#include <utility>

#include "battle_client/map/BattleMapComponents.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/view/TarvaneUnitDisplayComponent.h"
#include "platform/engine/templates/Template.h"

namespace DIDadezazev {

using platform::engine::ComponentCodecs;
using F = platform::engine::TemplateFields;
using Json = nlohmann::ordered_json;
using AnimationName = TarvaneUnitDisplayComponent::AnimationName;

namespace {

// These strings are the spellings stored in templates, so changing one stops existing templates
// from resolving that value. The list is shared by the group and guide sign codecs below, which
// keeps both on one vocabulary. Being a namespace-scope object, it keeps its backing array alive
// for the whole program; a list returned from a function would dangle.
const std::initializer_list<std::pair<const char*, Battle::BattleFixedLocationType>> kLocationTypes = {
    {"None", Battle::BattleFixedLocationType_None},
    {"Tower", Battle::BattleFixedLocationType_Tower},
    {"Producer", Battle::BattleFixedLocationType_Producer},
    {"Base", Battle::BattleFixedLocationType_Base},
    {"Soldier", Battle::BattleFixedLocationType_Soldier},
    {"Element", Battle::BattleFixedLocationType_Element},
    {"Deploy", Battle::BattleFixedLocationType_Deploy}};

const std::initializer_list<std::pair<const char*, Common::BattleCamp>> kCamps = {
    {"None", Common::BattleCamp_Camp_None},
    {"Camp_1", Common::BattleCamp_Camp_1},
    {"Camp_2", Common::BattleCamp_Camp_2}};

// Decides under which type BattleMapComponent::Convert files a path, so a path read with a
// different name here ends up in a different link path group.
const std::initializer_list<std::pair<const char*, Battle::BattleLinkPathGroup::Types::Type>> kPathTypes = {
    {"None", Battle::BattleLinkPathGroup::Types::None},
    {"P1_To_P2", Battle::BattleLinkPathGroup::Types::P1_To_P2},
    {"P2_To_P1", Battle::BattleLinkPathGroup::Types::P2_To_P1},
    {"Level_To_P1", Battle::BattleLinkPathGroup::Types::Level_To_P1},
    {"Level_To_P2", Battle::BattleLinkPathGroup::Types::Level_To_P2}};

// The position in this table is the numeric BattleDirection value, in both reading and writing.
// The entries go clockwise from "Up" in steps of 22.5 degrees: "UR_45" is 2, "Right" is 4, "Down"
// is 8. Reordering the table or the enum alone would silently turn units to other directions.
const char* const kDirectionNames[] = {"Up",    "UR_22_5", "UR_45", "UR_67_5", "Right", "RD_22_5",
                                       "RD_45", "RD_67_5", "Down",  "DL_22_5", "DL_45", "DL_67_5",
                                       "Left",  "LU_22_5", "LU_45", "LU_67_5"};

// Matches the exact, case-sensitive name and leaves direction untouched when it returns false, so
// the caller has to check the result.
bool parse_direction(const Json& json, Battle::BattleDirection& direction) {
    if (!json.is_string()) return false;
    // The bound equals the length of kDirectionNames; a larger one would read past the table.
    for (int i = 0; i < 16; ++i)
        if (json.get<std::string>() == kDirectionNames[i]) {
            direction = static_cast<Battle::BattleDirection>(i);
            return true;
        }
    return false;
}

// Searches through NameOf, the same function frame_unit_json writes with, so names survive a round
// trip without a second table to maintain.
bool parse_animation(const Json& json, AnimationName& name) {
    if (!json.is_string()) return false;
    // Animation values 0 to 7 are tried. A value added above 7 would be written by frame_unit_json
    // but refused here until this bound is raised.
    for (int i = 0; i <= 7; ++i)
        if (json.get<std::string>() == TarvaneUnitDisplayComponent::NameOf(static_cast<AnimationName>(i))) {
            name = static_cast<AnimationName>(i);
            return true;
        }
    return false;
}

// {"Renderer": path, "FrameDataList": [{"Name", "Direction", "FrameInterval", "Loop", "FrameList"}]}
bool parse_frame_unit(const Json& json, std::shared_ptr<TarvaneUnitDisplayComponent::FrameUnit>& unit) {
    // Null is a valid setting meaning "no unit for this camp": unit stays null and the read
    // succeeds. It mirrors the null that frame_unit_json writes for an empty pointer.
    if (json.is_null()) return true;
    if (!json.is_object()) return false;
    // The unit is assigned before its frames are checked, so after a false return it may be partly
    // filled. The caller then drops the whole part that holds it.
    unit = std::make_shared<TarvaneUnitDisplayComponent::FrameUnit>();
    unit->RendererPath = json.value("Renderer", std::string());
    // A missing list reads as empty. value() returns a copy, which the range-for keeps alive until
    // the loop ends.
    for (const Json& item : json.value("FrameDataList", Json::array())) {
        TarvaneUnitDisplayComponent::FrameData data;
        // The object check has to come first, because value() throws on a JSON value that is not
        // an object. The defaults are Json rather than strings, so a number under "Name" reaches
        // parse_animation and is refused there instead of failing a conversion. Missing keys read
        // as "Idle" and "Down".
        if (!item.is_object() || !parse_animation(item.value("Name", Json("Idle")), data.Name) ||
            !parse_direction(item.value("Direction", Json("Down")), data.Direction))
            return false;
        data.FrameInterval = item.value("FrameInterval", 0.1f);
        data.Loop = item.value("Loop", false);
        for (const Json& frame : item.value("FrameList", Json::array())) {
            if (!frame.is_string()) return false;
            data.FrameList.push_back(frame.get<std::string>());
        }
        unit->FrameDataList.push_back(std::move(data));
    }
    return true;
}

// The inverse of parse_frame_unit: keys and nesting have to stay the same in both.
Json frame_unit_json(const std::shared_ptr<TarvaneUnitDisplayComponent::FrameUnit>& unit) {
    if (!unit) return Json();
    Json list = Json::array();
    // nlohmann turns a braced list of string-and-value pairs into an object, and ordered_json
    // keeps the keys in the order written here. The mask with 15 keeps the index inside the 16
    // direction names; a direction of 17, for instance, would be written as entry 1, "UR_22_5".
    for (const auto& data : unit->FrameDataList)
        list.push_back({{"Name", TarvaneUnitDisplayComponent::NameOf(data.Name)},
                        {"Direction", kDirectionNames[static_cast<int>(data.Direction) & 15]},
                        {"FrameInterval", data.FrameInterval},
                        {"Loop", data.Loop},
                        {"FrameList", data.FrameList}});
    return {{"Renderer", unit->RendererPath}, {"FrameDataList", list}};
}

// Each codec is one function that names the settings and binds them to the component's members, so
// a setting's key is written down once.
void register_unit_display() {
    ComponentCodecs::Register<TarvaneUnitDisplayComponent>(
        "TarvaneUnitDisplayComponent", [](TarvaneUnitDisplayComponent& c, F& f) {
            f.Enum<TarvaneSingleUnitEditorConfig_Style>(
                "Style", c.Style,
                {{"FrameComponent", TarvaneSingleUnitEditorConfig_Style_FrameComponent},
                 {"Spine_Combine", TarvaneSingleUnitEditorConfig_Style_Spine_Combine},
                 {"Spine_Split", TarvaneSingleUnitEditorConfig_Style_Spine_Split}});
            f.Field("FrameUnitRoot", c.FrameUnitRootPath);
            f.Field("SpineAnimationFront", c.SpineAnimationFrontPath);
            f.Field("SpineAnimationBack", c.SpineAnimationBackPath);
            // The nested part list goes through Raw, which takes a pair of functions: the first
            // builds the JSON from the component, the second fills the component and returns false
            // to refuse the input.
            f.Raw(
                "FrameComponentList",
                [&] {
                    Json list = Json::array();
                    for (const auto& part : c.FrameComponentList)
                        list.push_back({{"CampDifferentDisplay", part.CampDifferentDisplay},
                                        {"Unit_Camp_1", frame_unit_json(part.Unit_Camp_1)},
                                        {"Unit_Camp_2", frame_unit_json(part.Unit_Camp_2)}});
                    return list;
                },
                [&](const Json& json) {
                    if (!json.is_array()) return false;
                    for (const Json& item : json) {
                        TarvaneUnitDisplayComponent::FrameComponent part;
                        if (!item.is_object()) return false;
                        part.CampDifferentDisplay = item.value("CampDifferentDisplay", false);
                        // An absent camp defaults to null JSON, which parse_frame_unit accepts, so
                        // a part may define one camp and leave the other pointer empty.
                        if (!parse_frame_unit(item.value("Unit_Camp_1", Json()), part.Unit_Camp_1) ||
                            !parse_frame_unit(item.value("Unit_Camp_2", Json()), part.Unit_Camp_2))
                            return false;
                        // A part is appended once both camps have parsed. Parts accepted before a
                        // bad one stay in the list even though the read returns false.
                        c.FrameComponentList.push_back(std::move(part));
                    }
                    return true;
                });
        });
    // This component has no settings, but it still needs an entry for its name to be known; the
    // same holds for the empty codecs in register_map.
    ComponentCodecs::Register<BattleUnitDisplay>("BattleUnitDisplay", [](BattleUnitDisplay&, F&) {});
}

void register_map() {
    ComponentCodecs::Register<BattleMapComponent>("BattleMapComponent", [](BattleMapComponent& c, F& f) {
        f.Field("BattleMapID", c.BattleMapID);
        f.Field("LinkPathArrivedDistance", c.LinkPathArrivedDistance);
    });
    ComponentCodecs::Register<BattleLinkPathComponent>("BattleLinkPathComponent",
                                                       [](BattleLinkPathComponent& c, F& f) {
                                                           f.Field("LinkPathID", c.LinkPathID);
                                                           f.Enum("LinkPathType", c.LinkPathType, kPathTypes);
                                                       });
    ComponentCodecs::Register<BattleFixedLocationCampGroupComponent>(
        "BattleFixedLocationCampGroupComponent",
        [](BattleFixedLocationCampGroupComponent& c, F& f) { f.Enum("BattleCamp", c.BattleCamp, kCamps); });
    ComponentCodecs::Register<BattleFixedLocationGroupComponent>(
        "BattleFixedLocationGroupComponent", [](BattleFixedLocationGroupComponent& c, F& f) {
            f.Enum("BattleFixedLocationType", c.BattleFixedLocationType, kLocationTypes);
        });
    ComponentCodecs::Register<BattleBlockGroupComponent>("BattleBlockGroupComponent",
                                                         [](BattleBlockGroupComponent&, F&) {});
    ComponentCodecs::Register<BattleDeployGuideSignComponent>(
        "BattleDeployGuideSignComponent", [](BattleDeployGuideSignComponent& c, F& f) {
            f.Enum("BattleFixedLocationType", c.BattleFixedLocationType, kLocationTypes);
            f.Field("ID", c.ID);
        });
    // The two signs are other objects of the template, so they are bound as references through a
    // getter and a setter instead of as plain values. BattleProduceSignComponent::Refresh
    // tolerates either one being null.
    ComponentCodecs::Register<BattleProduceSignComponent>(
        "BattleProduceSignComponent", [](BattleProduceSignComponent& c, F& f) {
            f.Reference<platform::engine::Transform>(
                "FullSign", [&] { return c.FullSign; },
                [&](platform::engine::Transform* t) { c.FullSign = t; });
            f.Reference<platform::engine::Transform>(
                "EmptySign", [&] { return c.EmptySign; },
                [&](platform::engine::Transform* t) { c.EmptySign = t; });
        });
    ComponentCodecs::Register<BattleRizeHpComponent>("BattleRizeHpComponent",
                                                     [](BattleRizeHpComponent&, F&) {});
    ComponentCodecs::Register<BattleElementDisplayComponent>("BattleElementDisplayComponent",
                                                             [](BattleElementDisplayComponent&, F&) {});
    ComponentCodecs::Register<BattleLevelProgressComponent>("BattleLevelProgressComponent",
                                                            [](BattleLevelProgressComponent&, F&) {});
    ComponentCodecs::Register<TarvaneBattleCampSignComponent>("TarvaneBattleCampSignComponent",
                                                              [](TarvaneBattleCampSignComponent&, F&) {});
}

}  // namespace

// The function-local static runs both registrations on the first call and turns later calls into
// no-ops, so several callers may invoke this without registering a name twice. Its initialization
// is also thread-safe by the language rules.
void RegisterBattleClientComponents() {
    static const bool registered = [] {
        register_map();
        register_unit_display();
        return true;
    }();
    (void)registered;
}

}  // namespace DIDadezazev
