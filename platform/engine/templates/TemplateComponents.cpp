// The component types every template can name, with their settings.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/assets/SpriteAtlasManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/Mask.h"
#include "platform/engine/canvas/ScrollRect.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/input/EventTrigger.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Mesh.h"
#include "platform/engine/scene/Physics2D.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/templates/Template.h"

namespace platform::engine {

namespace {

// Text alignment names, shared by the layout groups and the text label.
const std::initializer_list<std::pair<const char*, TextAnchor>> kTextAnchorNames = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
// At namespace scope, so the list's array lives as long as the codecs that read it.
const std::initializer_list<std::pair<const char*, FitMode>> kFitModeNames = {
    {"Unconstrained", FitMode::Unconstrained},
    {"MinSize", FitMode::MinSize},
    {"PreferredSize", FitMode::PreferredSize}};

using Json = nlohmann::ordered_json;
using F = TemplateFields;

// Settings shared by every graphic: "Color", "RaycastTarget".
void graphic_fields(Graphic& g, F& f) {
    // The colour goes through the getter and setter, not straight to a member. Property needs its
    // type spelled out, because it cannot be deduced from the two lambdas. A JSON value that does
    // not convert never reaches the setter, so the graphic keeps the colour it had.
    f.Property<Color>(
        "Color", [&] { return g.GetColor(); }, [&](Color c) { g.SetColor(c); });
    f.Property<bool>(
        "RaycastTarget", [&] { return g.RaycastTarget(); }, [&](bool v) { g.SetRaycastTarget(v); });
}

// Settings shared by every control: "Interactable", "TargetGraphic" (path).
void selectable_fields(Selectable& s, F& f) {
    f.Property<bool>(
        "Interactable", [&] { return s.Interactable(); }, [&](bool v) { s.SetInteractable(v); });
    // When a path is read, the setter is stored and runs only once the tree's paths are resolved,
    // after this function has returned. It may therefore use the control that s refers to, but no
    // local variable of this function.
    f.Reference<Graphic>(
        "TargetGraphic", [&] { return s.TargetGraphic(); }, [&](Graphic* g) { s.SetTargetGraphic(g); });
}

// "Sorting": order within the layer, "SortingLayer": its name.
void renderer_fields(Renderer& r, F& f) {
    // The keys are "SortingOrder" and "SortingLayer"; the second one fills the member
    // SortingLayerName.
    f.Field("SortingOrder", r.SortingOrder);
    f.Field("SortingLayer", r.SortingLayerName);
}

// "Padding": [left, right, top, bottom]; "ChildAlignment": a TextAnchor name.
void layout_group_fields(LayoutGroup& g, F& f) {
    f.Raw(
        "Padding",
        [&] {
            // The order is left, right, top, bottom. The reading side below picks the sides by
            // index, so the two must change together.
            return Json::array({g.Padding.Left, g.Padding.Right, g.Padding.Top, g.Padding.Bottom});
        },
        [&](const Json& json) {
            // All four entries are checked before anything is stored, so a refused value leaves
            // the padding as it was. [4, 4, 2, 0] gives Left 4, Right 4, Top 2 and Bottom 0; a
            // list of three, or one holding 4.5, is refused.
            if (!json.is_array() || json.size() != 4) return false;
            for (const Json& item : json)
                if (!item.is_number_integer()) return false;
            g.Padding = {json[0].get<int>(), json[1].get<int>(), json[2].get<int>(), json[3].get<int>()};
            return true;
        });
    f.Enum<TextAnchor>("ChildAlignment", g.ChildAlignment, kTextAnchorNames);
}

// A describe function given to Register works in both directions: on instantiating, its setters
// and members receive JSON values, and on capturing, its getters and members supply them. One
// entry per setting is enough for both, but its key must stay stable, since stored templates refer
// to it.
void register_canvas_types() {
    ComponentCodecs::Register<Canvas>("Canvas", [](Canvas& c, F& f) {
        // The match is exact: "worldspace", or a value that is not a string, is refused and
        // SetRenderMode is not called.
        f.EnumProperty<RenderMode>(
            "RenderMode", [&] { return c.GetRenderMode(); }, [&](RenderMode m) { c.SetRenderMode(m); },
            {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
             {"WorldSpace", RenderMode::WorldSpace}});
        f.Property<int>(
            "SortingOrder", [&] { return c.SortingOrder(); }, [&](int v) { c.SetSortingOrder(v); });
        f.Property<bool>(
            "OverrideSorting", [&] { return c.OverrideSorting(); }, [&](bool v) { c.SetOverrideSorting(v); });
        f.Property<float>(
            "ScaleFactor", [&] { return c.ScaleFactor(); }, [&](float v) { c.SetScaleFactor(v); });
        // The path has to name a node that carries a Camera. A JSON null clears the reference at
        // once, whereas a path waits until the paths are resolved. A canvas without a camera
        // writes no key at all.
        f.Reference<Camera>(
            "WorldCamera", [&] { return c.WorldCamera(); }, [&](Camera* cam) { c.SetWorldCamera(cam); });
    });
    ComponentCodecs::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, F& f) {
        // Key and member differ here: "ScaleMode" fills UiScaleMode, and "ScaleFactor" below fills
        // ConstantScaleFactor. A member can be renamed freely, but a renamed key no longer matches
        // existing templates.
        f.Enum<ScaleMode>("ScaleMode", s.UiScaleMode,
                          {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                           {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
        f.Field("ScaleFactor", s.ConstantScaleFactor);
        f.Field("ReferenceResolution", s.ReferenceResolution);
        f.Field("MatchWidthOrHeight", s.MatchWidthOrHeight);
    });
    ComponentCodecs::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, F& f) {
        f.Field("Alpha", g.Alpha);
        f.Field("Interactable", g.Interactable);
        f.Field("BlocksRaycasts", g.BlocksRaycasts);
        f.Field("IgnoreParentGroups", g.IgnoreParentGroups);
    });
    // There are no settings to describe, yet the type must still be registered: that is what lets
    // a template add it by name and a capture find its codec.
    ComponentCodecs::Register<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster&, F&) {});
    ComponentCodecs::Register<Mask>("Mask",
                                    [](Mask& m, F& f) { f.Field("ShowMaskGraphic", m.ShowMaskGraphic); });
    ComponentCodecs::Register<RectMask2D>("RectMask2D", [](RectMask2D&, F&) {});
    ComponentCodecs::Register<EventTrigger>("EventTrigger", [](EventTrigger&, F&) {});
}

void register_graphics() {
    // "Sprite": sprite name; "ImageType": Simple | Sliced | Tiled | Filled; "FillMethod"; "FillAmount" 0..1;
    // "FillOrigin"; "FillClockwise"; "PreserveAspect".
    ComponentCodecs::Register<Image>("Image", [](Image& i, F& f) {
        graphic_fields(i, f);
        // "Sprite": "<atlas>/<sprite>" shows that atlas picture; any other name is kept as it is.
        f.Property<std::string>(
            "Sprite", [&] { return i.SpriteName(); },
            [&](std::string v) {
                // The lookup has to come before the moves, because either branch gives the string
                // away. A found sprite is set together with its name; otherwise the name alone is
                // kept.
                if (auto sprite = SpriteAtlasManager::FindSprite(v))
                    i.SetSprite(std::move(sprite), std::move(v));
                else
                    i.SetSpriteName(std::move(v));
            });
        // The key is "ImageType" although the member is called Type, because "Type" in a component
        // entry already names the component itself.
        f.Enum<ImageType>("ImageType", i.Type,
                          {{"Simple", ImageType::Simple},
                           {"Sliced", ImageType::Sliced},
                           {"Tiled", ImageType::Tiled},
                           {"Filled", ImageType::Filled}});
        f.Enum<FillMethod>("FillMethod", i.Method,
                           {{"Horizontal", FillMethod::Horizontal},
                            {"Vertical", FillMethod::Vertical},
                            {"Radial90", FillMethod::Radial90},
                            {"Radial180", FillMethod::Radial180},
                            {"Radial360", FillMethod::Radial360}});
        // This one uses a setter, unlike the plain members after it, so whatever SetFillAmount
        // does with a value also applies to values from templates.
        f.Property<float>(
            "FillAmount", [&] { return i.FillAmount(); }, [&](float v) { i.SetFillAmount(v); });
        f.Field("FillOrigin", i.FillOrigin);
        f.Field("FillClockwise", i.FillClockwise);
        f.Field("PreserveAspect", i.PreserveAspect);
    });
    // "Text"; "FontSize"; "FontStyle": Normal | Bold | Italic | BoldAndItalic; "Alignment": a
    // TextAnchor name; "RichText".
    ComponentCodecs::Register<Text>("Text", [](Text& t, F& f) {
        graphic_fields(t, f);
        f.Property<std::string>(
            "Text", [&] { return t.GetText(); }, [&](std::string v) { t.SetText(std::move(v)); });
        f.Field("FontSize", t.FontSize);
        f.Enum<FontStyle>("FontStyle", t.Style,
                          {{"Normal", FontStyle::Normal},
                           {"Bold", FontStyle::Bold},
                           {"Italic", FontStyle::Italic},
                           {"BoldAndItalic", FontStyle::BoldAndItalic}});
        // Uses the same nine names as "ChildAlignment" of the layout groups, so a further anchor
        // has to be added only once, in kTextAnchorNames.
        f.Enum<TextAnchor>("Alignment", t.Alignment, kTextAnchorNames);
        f.Field("RichText", t.SupportRichText);
    });
}

void register_controls() {
    // A button has just the shared control settings. What a click does is not among them, so a
    // template does not carry it.
    ComponentCodecs::Register<Button>("Button", [](Button& b, F& f) { selectable_fields(b, f); });
    // "IsOn"; "Graphic": path of the check mark; "Group": path of the toggle group.
    ComponentCodecs::Register<Toggle>("Toggle", [](Toggle& t, F& f) {
        selectable_fields(t, f);
        // The state is set through the setter that does not notify, so building a tree is not
        // reported as a change made by the user. It is also applied before a "Group" path is
        // resolved, so the toggle joins its group with its state already set.
        f.Property<bool>(
            "IsOn", [&] { return t.IsOn(); }, [&](bool v) { t.SetIsOnWithoutNotify(v); });
        // If the named node has no such component, the setter is called with null, so a check mark
        // set earlier is cleared and not kept.
        f.Reference<Graphic>(
            "Graphic", [&] { return t.CheckGraphic(); }, [&](Graphic* g) { t.SetCheckGraphic(g); });
        f.Reference<ToggleGroup>(
            "Group", [&] { return t.Group(); }, [&](ToggleGroup* g) { t.SetGroup(g); });
    });
    ComponentCodecs::Register<ToggleGroup>(
        "ToggleGroup", [](ToggleGroup& g, F& f) { f.Field("AllowSwitchOff", g.AllowSwitchOff); });
    // "MinValue", "MaxValue", "WholeNumbers", "Value"; "Direction": LeftToRight | RightToLeft |
    // BottomToTop | TopToBottom; "FillRect", "HandleRect": paths.
    ComponentCodecs::Register<Slider>("Slider", [](Slider& s, F& f) {
        selectable_fields(s, f);
        // SetRange takes both ends, so each of these two settings passes the new end along with
        // the current value of the other. That way a template may give only one of them.
        f.Property<float>(
            "MinValue", [&] { return s.MinValue(); }, [&](float v) { s.SetRange(v, s.MaxValue()); });
        f.Property<float>(
            "MaxValue", [&] { return s.MaxValue(); }, [&](float v) { s.SetRange(s.MinValue(), v); });
        f.Property<bool>(
            "WholeNumbers", [&] { return s.WholeNumbers(); }, [&](bool v) { s.SetWholeNumbers(v); });
        // The value comes after the range and "WholeNumbers", so those limits are in place when it
        // is set. With MinValue 0, MaxValue 100 and Value 40, the calls are SetRange(0, current
        // maximum), SetRange(0, 100) and then the value 40. Moved further up, it would be set
        // against the former range.
        f.Property<float>(
            "Value", [&] { return s.Value(); }, [&](float v) { s.SetValueWithoutNotify(v); });
        f.Enum<SliderDirection>("Direction", s.Direction,
                                {{"LeftToRight", SliderDirection::LeftToRight},
                                 {"RightToLeft", SliderDirection::RightToLeft},
                                 {"BottomToTop", SliderDirection::BottomToTop},
                                 {"TopToBottom", SliderDirection::TopToBottom}});
        // The target is a RectTransform, so the path must lead to a user-interface node, one whose
        // JSON has a "Rect". The same holds for "HandleRect".
        f.Reference<RectTransform>(
            "FillRect", [&] { return s.FillRect(); }, [&](RectTransform* r) { s.SetFillRect(r); });
        f.Reference<RectTransform>(
            "HandleRect", [&] { return s.HandleRect(); }, [&](RectTransform* r) { s.SetHandleRect(r); });
    });
    // "Text"; "CharacterLimit" (0: none); "ContentType": Standard | IntegerNumber | DecimalNumber |
    // Alphanumeric | Password; "TextComponent", "Placeholder": paths.
    ComponentCodecs::Register<InputField>("InputField", [](InputField& i, F& f) {
        selectable_fields(i, f);
        f.Enum<ContentType>("ContentType", i.Type,
                            {{"Standard", ContentType::Standard},
                             {"IntegerNumber", ContentType::IntegerNumber},
                             {"DecimalNumber", ContentType::DecimalNumber},
                             {"Alphanumeric", ContentType::Alphanumeric},
                             {"Password", ContentType::Password}});
        f.Property<int>(
            "CharacterLimit", [&] { return i.CharacterLimit(); }, [&](int v) { i.SetCharacterLimit(v); });
        // The text follows "ContentType" and "CharacterLimit", so both are already in place when
        // it is set. Keep this order when adding settings.
        f.Property<std::string>(
            "Text", [&] { return i.GetText(); },
            [&](std::string v) { i.SetTextWithoutNotify(std::move(v)); });
        f.Reference<Text>(
            "TextComponent", [&] { return i.TextComponent(); }, [&](Text* t) { i.SetTextComponent(t); });
        f.Reference<Graphic>(
            "Placeholder", [&] { return i.Placeholder(); }, [&](Graphic* g) { i.SetPlaceholder(g); });
    });
    // "Content", "Viewport": paths; "Horizontal", "Vertical"; "MovementType".
    ComponentCodecs::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, F& f) {
        f.Reference<RectTransform>(
            "Content", [&] { return s.Content(); }, [&](RectTransform* r) { s.SetContent(r); });
        // When the viewport is the scroll view's own transform, the getter answers null and no key
        // is written. Only a viewport on another node is stored as a path.
        f.Reference<RectTransform>(
            "Viewport", [&] { return s.Viewport() == &s.gameObject().transform() ? nullptr : s.Viewport(); },
            [&](RectTransform* r) { s.SetViewport(r); });
        f.Field("Horizontal", s.Horizontal);
        f.Field("Vertical", s.Vertical);
        f.Enum<MovementType>("MovementType", s.Movement,
                             {{"Unrestricted", MovementType::Unrestricted},
                              {"Elastic", MovementType::Elastic},
                              {"Clamped", MovementType::Clamped}});
    });
}

void register_layout() {
    // "Spacing"; "ChildControlWidth", "ChildControlHeight", "ChildForceExpandWidth",
    // "ChildForceExpandHeight"; plus "Padding" and "ChildAlignment".
    const auto row_or_column = [](HorizontalOrVerticalLayoutGroup& g, F& f) {
        layout_group_fields(g, f);
        f.Field("Spacing", g.Spacing);
        f.Field("ChildControlWidth", g.ChildControlWidth);
        f.Field("ChildControlHeight", g.ChildControlHeight);
        f.Field("ChildForceExpandWidth", g.ChildForceExpandWidth);
        f.Field("ChildForceExpandHeight", g.ChildForceExpandHeight);
    };
    // The shared function takes the common base class, so it fits both registrations. The type
    // given to Register decides which component is added and which exact type a capture
    // recognises.
    ComponentCodecs::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", row_or_column);
    ComponentCodecs::Register<VerticalLayoutGroup>("VerticalLayoutGroup", row_or_column);
    // "CellSize", "Spacing": [x, y]; "StartCorner"; "StartAxis"; "Constraint"; "ConstraintCount".
    ComponentCodecs::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, F& f) {
        layout_group_fields(g, f);
        f.Field("CellSize", g.CellSize);
        f.Field("Spacing", g.Spacing);
        f.Enum<GridCorner>("StartCorner", g.StartCorner,
                           {{"UpperLeft", GridCorner::UpperLeft},
                            {"UpperRight", GridCorner::UpperRight},
                            {"LowerLeft", GridCorner::LowerLeft},
                            {"LowerRight", GridCorner::LowerRight}});
        f.Enum<GridAxis>("StartAxis", g.StartAxis,
                         {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
        f.Enum<GridConstraint>("Constraint", g.Constraint,
                               {{"Flexible", GridConstraint::Flexible},
                                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                {"FixedRowCount", GridConstraint::FixedRowCount}});
        // The count is stored whatever "Constraint" says; reading does not check the two against
        // each other.
        f.Field("ConstraintCount", g.ConstraintCount);
    });
    ComponentCodecs::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& c, F& f) {
        // The two axes are separate settings, so a misspelt mode for one is skipped without
        // keeping the other from being read.
        f.Enum<FitMode>("HorizontalFit", c.HorizontalFit, kFitModeNames);
        f.Enum<FitMode>("VerticalFit", c.VerticalFit, kFitModeNames);
    });
    ComponentCodecs::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, F& f) {
        f.Field("IgnoreLayout", e.IgnoreLayout);
        f.Field("MinWidth", e.MinWidth);
        f.Field("MinHeight", e.MinHeight);
        f.Field("PreferredWidth", e.PreferredWidth);
        f.Field("PreferredHeight", e.PreferredHeight);
    });
    ComponentCodecs::Register<Grid>("Grid", [](Grid& g, F& f) {
        f.Field("CellSize", g.CellSize);
        f.Field("CellGap", g.CellGap);
    });
}

// The one list form of the codecs below: a JSON array, one element per item. Reading appends to
// the list and stops at the first element that does not read, refusing the member.
template <class T, class Write>
Json write_list(const std::vector<T>& items, Write write) {
    // Starts from an explicit array, because a default Json is null. An empty list is therefore
    // written as [], which read_list accepts, while it refuses null.
    Json list = Json::array();
    for (const T& item : items)
        list.push_back(write(item));
    return list;
}
// The list is not cleared first, and items read before a failure stay in it. A caller that needs
// all or nothing reads into a local list, as "Vertices" of the mesh filter does.
template <class T, class Read>
bool read_list(const Json& json, std::vector<T>& items, Read read) {
    if (!json.is_array()) return false;
    for (const Json& element : json) {
        // Each element gets a fresh item, which is appended only after it has been read in full,
        // so no half-read item enters the list. If the second of three elements is bad, the first
        // stays, the third is not looked at and the result is false.
        T item{};
        if (!read(element, item)) return false;
        items.push_back(std::move(item));
    }
    return true;
}
// A list of plain values (names, paths, points) in their single-value form.
template <class T>
Json write_values(const std::vector<T>& items) {
    // The item type selects the to_json overload: a string becomes a JSON text, a Vector3 becomes
    // [x, y, z].
    return write_list(items, [](const T& item) { return F::to_json(item); });
}
// The value must be a list even for a single item: "Panel" is refused, ["Panel"] gives one entry.
template <class T>
bool read_values(const Json& json, std::vector<T>& items) {
    return read_list(json, items, [](const Json& element, T& item) { return F::from_json(element, item); });
}

// An element object must carry a text "Name".
bool read_name(const Json& item, std::string& name) {
    // The order of the tests matters: indexing a const JSON object requires that the key exists,
    // so contains has to be asked before the type of "Name".
    if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string()) return false;
    name = item["Name"].get<std::string>();
    return true;
}

// The skeleton's data, made on the first list that fills it.
SkeletonData& skeleton_data(SkeletonAnimation& k) {
    // Data that already exists is reused and added to, so animations, skins and bones end up in
    // one object whichever list comes first. Since the call itself creates the data, callers check
    // their input before making it.
    if (!k.Data) k.Data = std::make_shared<SkeletonData>();
    return *k.Data;
}

bool read_animation(const Json& item, SkeletonData::Animation& animation) {
    if (!read_name(item, animation.Name)) return false;
    // Only the name is required: {"Name": "idle"} gives an animation with Duration 1.
    animation.Duration = item.value("Duration", 1.0f);
    return true;
}

bool read_bone(const Json& item, SkeletonData::Bone& bone) {
    // "Position" may be absent, and the bone then keeps the position it was made with. One that is
    // present must be readable, or the whole bone is refused.
    return read_name(item, bone.Name) &&
           (!item.contains("Position") || F::from_json(item["Position"], bone.Position));
}

// "States": [{"Name", "Clip" (default: the name), "Length" seconds, "Loop", "Next", "Show" and
// "Hide" (lists of object paths)}].
bool read_state(const Json& item, AnimatorState& s) {
    // The name is read first because it is also the default for Clip. {"Name": "Open"} alone gives
    // Clip "Open", Length 1, Loop false and an empty Next.
    if (!read_name(item, s.Name)) return false;
    s.Clip = item.value("Clip", s.Name);
    s.Length = item.value("Length", 1.0f);
    s.Loop = item.value("Loop", false);
    s.Next = item.value("Next", std::string());
    // The pairs hold pointers to the two lists, so the loop fills the state's own members and not
    // copies. A missing key is fine, but a bad list refuses the whole state.
    for (auto [key, paths] : {std::pair{"Show", &s.Show}, std::pair{"Hide", &s.Hide}})
        if (item.contains(key) && !read_values(item[key], *paths)) return false;
    return true;
}

Json write_state(const AnimatorState& s) {
    // A braced list made up only of pairs that start with a string becomes a JSON object, not an
    // array. The seven keys are written even when they hold defaults, and they must match those
    // that read_state looks for.
    return {{"Name", s.Name}, {"Clip", s.Clip}, {"Length", s.Length}, {"Loop", s.Loop},
            {"Next", s.Next}, {"Show", s.Show}, {"Hide", s.Hide}};
}

// "Animations": [{"Name", "Duration"}]; "Skins": [names]; "Bones": [{"Name", "Position"}].
// Without "Animations" the skeleton has no data.
void skeleton_lists(SkeletonAnimation& k, F& f) {
    f.Raw(
        "Animations",
        [&] {
            // A skeleton without data answers null, not an empty array, because reading [] back
            // would create the data.
            if (!k.Data) return Json();
            return write_list(k.Data->Animations, [](const SkeletonData::Animation& a) {
                return Json{{"Name", a.Name}, {"Duration", a.Duration}};
            });
        },
        [&](const Json& json) {
            // The array test looks redundant beside the one in read_list, but skeleton_data(k) is
            // evaluated before read_list runs. Without the test, a value that is not an array
            // would be refused and still leave empty data on the skeleton. "Skins" and "Bones"
            // below do the same.
            return json.is_array() && read_list(json, skeleton_data(k).Animations, read_animation);
        });
    f.Raw(
        "Skins", [&] { return k.Data ? write_values(k.Data->Skins) : Json(); },
        [&](const Json& json) { return json.is_array() && read_values(json, skeleton_data(k).Skins); });
    f.Raw(
        "Bones",
        [&] {
            if (!k.Data) return Json();
            return write_list(k.Data->Bones, [](const SkeletonData::Bone& b) {
                return Json{{"Name", b.Name}, {"Position", F::to_json(b.Position)}};
            });
        },
        [&](const Json& json) {
            // A bad bone ends the reading, but the bones before it stay in the data.
            return json.is_array() && read_list(json, skeleton_data(k).Bones, read_bone);
        });
}

void register_scene_types() {
    ComponentCodecs::Register<Camera>("Camera", [](Camera& c, F& f) {
        f.Property<float>(
            "OrthographicSize", [&] { return c.OrthographicSize(); },
            [&](float v) { c.SetOrthographicSize(v); });
        f.Property<float>(
            "Depth", [&] { return c.Depth(); }, [&](float v) { c.SetDepth(v); });
        f.Property<int>(
            "CullingMask", [&] { return c.CullingMask(); }, [&](int v) { c.SetCullingMask(v); });
    });
    // "Sprite": name; "Color"; "FlipX", "FlipY"; "Size": [w, h] in world units.
    ComponentCodecs::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, F& f) {
        renderer_fields(r, f);
        // Only the name is passed on here; unlike the Image codec, this one does not look the
        // sprite up in an atlas.
        f.Property<std::string>(
            "Sprite", [&] { return r.SpriteName(); }, [&](std::string v) { r.SetSpriteName(v); });
        f.Field("Color", r.Tint);
        f.Field("FlipX", r.FlipX);
        f.Field("FlipY", r.FlipY);
        f.Field("Size", r.Size);
    });
    // "Size": [w, h]; "TimeScale"; "Color"; and the skeleton's lists.
    ComponentCodecs::Register<SkeletonAnimation>("SkeletonAnimation", [](SkeletonAnimation& k, F& f) {
        f.Field("Size", k.Size);
        f.Field("TimeScale", k.TimeScale);
        // The key is "Color" as for the graphics, though the member is called Tint, so templates
        // use one word for both.
        f.Field("Color", k.Tint);
        skeleton_lists(k, f);
    });
    // These three settings are the only ones a template or a capture holds for a particle system.
    ComponentCodecs::Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, F& f) {
        f.Field("PlayOnAwake", p.PlayOnAwake);
        f.Field("Loop", p.Loop);
        f.Field("Duration", p.Duration);
    });
    // The shared function can be passed directly, since one that takes the base class Renderer
    // also fits a derived type. This component has no settings beyond the sorting ones.
    ComponentCodecs::Register<ParticleSystemRenderer>("ParticleSystemRenderer", renderer_fields);
    // "States" (see read_state); "DefaultState"; "Speed".
    ComponentCodecs::Register<Animator>("Animator", [](Animator& a, F& f) {
        // States are read straight into the component. If the third of five is bad, the first two
        // remain and the setting still counts as refused.
        f.Raw(
            "States", [&] { return write_list(a.States, write_state); },
            [&](const Json& json) { return read_list(json, a.States, read_state); });
        f.Field("DefaultState", a.DefaultState);
        f.Field("Speed", a.Speed);
    });
    ComponentCodecs::Register<AudioSource>("AudioSource", [](AudioSource& s, F& f) {
        f.Field("Loop", s.Loop);
        f.Field("Mute", s.Mute);
        f.Field("PlayOnAwake", s.PlayOnAwake);
        // The volume goes through its setter, while the switches above are plain members. Which
        // sound is played is not a setting here, so templates and captures do not carry it.
        f.Property<float>(
            "Volume", [&] { return s.Volume(); }, [&](float v) { s.SetVolume(v); });
    });
    ComponentCodecs::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, F& f) {
        // "Offset" and "IsTrigger" are spelled out in both collider codecs, so a change to either
        // has to be repeated in the circle collider below.
        f.Field("Offset", c.Offset);
        f.Field("IsTrigger", c.IsTrigger);
        f.Field("Size", c.Size);
    });
    ComponentCodecs::Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, F& f) {
        f.Field("Offset", c.Offset);
        f.Field("IsTrigger", c.IsTrigger);
        f.Field("Radius", c.Radius);
    });
    // "Vertices": [[x, y, z], ...]; each filter gets a mesh of its own.
    ComponentCodecs::Register<MeshFilter>("MeshFilter", [](MeshFilter& m, F& f) {
        // A filter without a mesh is written as [], and reading that back gives it an empty mesh
        // instead of none.
        f.Raw(
            "Vertices", [&] { return m.SharedMesh ? write_values(m.SharedMesh->Vertices()) : Json::array(); },
            [&](const Json& json) {
                // The points are read into a local list first, so one bad point leaves the
                // filter's current mesh untouched.
                std::vector<Vector3> vertices;
                if (!read_values(json, vertices)) return false;
                // A new mesh is made and the old one is not refilled, because SharedMesh may be
                // held by other filters, whose shape would change too. The bounds are recalculated
                // last, as they depend on the vertices just set.
                m.SharedMesh = std::make_shared<Mesh>();
                m.SharedMesh->SetVertices(std::move(vertices));
                m.SharedMesh->RecalculateBounds();
                return true;
            });
    });
}
}  // namespace

// The one function here that other code can call. It has to run before templates using these types
// are instantiated or captured, because components are looked up among the registered codecs. The
// five groups register different names, so their order does not matter, and a repeated call just
// replaces the same entries.
void register_builtin_components() {
    register_canvas_types();
    register_graphics();
    register_controls();
    register_layout();
    register_scene_types();
}

}  // namespace platform::engine
