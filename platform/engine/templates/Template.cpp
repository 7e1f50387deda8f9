/*
 * Builds trees of scene objects from JSON and captures live trees back into the same form; cloning
 * is a capture followed by a build. Each component type has a codec whose describe function serves
 * both directions, with TemplateFields deciding whether a setting is read or written. A build
 * creates the nodes under an inactive root, then resolves the references collected on the way, and
 * activates the root last. Settings of the wrong kind are generally reported as warnings and
 * skipped, so the rest of the tree is still built.
 */
#include "platform/engine/templates/Template.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Log.h"

namespace platform::engine {

using Json = nlohmann::ordered_json;

void register_builtin_components();  // TemplateComponents.cpp

namespace {
void warn(const std::string& text) {
    Log::Write(LogChannel::Warning, "[W]> " + text);
}

// Constructed on first use, so it exists no matter which caller or static initialiser registers
// first.
std::vector<ComponentCodecs::Codec>& codec_list() {
    static std::vector<ComponentCodecs::Codec> list;
    return list;
}

// The built-in types come first, so that a later registration of the same name replaces them.
std::vector<ComponentCodecs::Codec>& codecs() {
    static bool registered = false;
    if (!registered) {
        // Set before the call: ComponentCodecs::add comes back through this function and would
        // start the registration over if the flag were still false.
        registered = true;
        register_builtin_components();
    }
    return codec_list();
}

// The node must be root or lie below it, which callers check with is_below, because the walk stops
// only at root. Names are put in front while climbing: c under b under root gives "b/c". Root's
// own name is left out, so root itself gives an empty path.
std::string path_below(const Transform& root, const Transform& node) {
    std::string path;
    for (const Transform* t = &node; t != &root; t = t->Parent())
        path = path.empty() ? t->gameObject().Name() : t->gameObject().Name() + "/" + path;
    return path;
}

// Root counts as below itself, so a reference to the captured root is also stored as a path.
bool is_below(const Transform& root, const Transform& node) {
    for (const Transform* t = &node; t != nullptr; t = t->Parent())
        if (t == &root) return true;
    return false;
}

// Holds the inert answers of failed lookups, inactive so that nothing on them ever runs.
class InertObjects : public WorldService {
public:
    explicit InertObjects(World& world) : WorldService(world) {}
    Transform& Holder() {
        // Reached through a handle, so once the handle no longer yields the holder, the next
        // failed lookup makes a new one.
        if (GameObject* holder = _holder.Get()) return holder->transform();
        GameObject& holder = world().CreateGameObject("(Inert)");
        holder.SetActive(false);
        _holder = &holder;
        return holder.transform();
    }

private:
    Handle<GameObject> _holder;
};
}  // namespace

namespace detail {

// State of one build, shared by all its nodes. The deferred lookups keep a pointer to it, so they
// must run while it is still alive, as instantiate_json does.
struct TemplateBuild {
    World& world;
    std::string template_name;
    GameObject* root = nullptr;  // not its transform: that may still turn into a RectTransform
    std::vector<std::function<void()>> deferred;
};

// Passed unchanged through the whole capture, so paths are relative to the top of the captured
// tree and not to the node being written.
struct TemplateCapture {
    const Transform& root;
};

}  // namespace detail

// Both directions of a setting meet here. When writing, a null value leaves the key out; when
// reading, a missing key leaves the component as it is, and only a present value that read refuses
// causes a warning.
void TemplateFields::Raw(const char* key, const std::function<Json()>& write,
                         const std::function<bool(const Json&)>& read) {
    if (!Reading()) {
        Json value = write();
        if (!value.is_null()) _settings[key] = std::move(value);
        return;
    }
    auto it = _settings.find(key);
    if (it == _settings.end()) return;
    if (!read(*it))
        warn("Template [" + _build->template_name + "]: setting [" + key + "] of " + _where +
             " is not valid");
}

// A target inside the captured tree is stored as a path, so a clone refers to its own copy. One
// outside is stored by slot and generation, as in {"External": [12, 3]}, so a clone refers to the
// same live object. That pair has meaning only while the process runs. A null target gives null
// JSON.
Json TemplateFields::reference_json(const Object* target) const {
    const Transform* node = nullptr;
    if (const auto* component = dynamic_cast<const Component*>(target))
        node = &component->transform();
    else if (const auto* object = dynamic_cast<const GameObject*>(target))
        node = &object->transform();
    if (node == nullptr) return Json();
    if (is_below(_capture->root, *node)) return path_below(_capture->root, *node);
    return Json{{"External", Json::array({target->InstanceSlot(), target->InstanceGeneration()})}};
}

void TemplateFields::defer_reference(const char* key, const Json& value,
                                     std::function<bool(Object*, GameObject*)> resolve) {
    detail::TemplateBuild* build = _build;
    const std::string where = std::string("[") + key + "] of " + _where;
    // The lookup waits because the target may be a node not built yet. The value and the
    // description are captured by copy, since the settings they come from are locals of
    // read_components and gone by then.
    build->deferred.push_back([build, value, resolve, where] {
        Object* external = nullptr;
        GameObject* node = nullptr;
        if (value.is_string()) {
            const std::string path = value.get<std::string>();
            // An empty path means the root itself, matching what path_below writes.
            Transform* found = path.empty() ? &build->root->transform() : build->root->transform().Find(path);
            node = found ? &found->gameObject() : nullptr;
        } else if (value.is_object() && value.contains("External") && value["External"].size() == 2) {
            external = Object::Resolve(value["External"][0].get<std::uint32_t>(),
                                       value["External"][1].get<std::uint32_t>());
        }
        // At most one of the two pointers is set. When nothing was found both are null, and
        // resolve decides whether that is a failure.
        if (!resolve(external, node))
            warn("Template [" + build->template_name + "]: reference " + where + " not found");
    });
}

// The kind is checked before converting because get throws on a mismatch; when the result is
// false, v keeps its value.
bool TemplateFields::from_json(const Json& json, float& v) {
    if (!json.is_number()) return false;
    v = json.get<float>();
    return true;
}

bool TemplateFields::from_json(const Json& json, int& v) {
    // Stricter than the float version: 3 is accepted, 3.0 is not.
    if (!json.is_number_integer()) return false;
    v = json.get<int>();
    return true;
}

bool TemplateFields::from_json(const Json& json, bool& v) {
    if (!json.is_boolean()) return false;
    v = json.get<bool>();
    return true;
}

bool TemplateFields::from_json(const Json& json, std::string& v) {
    if (!json.is_string()) return false;
    v = json.get<std::string>();
    return true;
}

bool TemplateFields::from_json(const Json& json, Vector2& v) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) return false;
    v = {json[0].get<float>(), json[1].get<float>()};
    return true;
}

// One number fills all three axes, so 2 gives (2, 2, 2). An array may leave out z: [1, 2] gives
// (1, 2, 0).
bool TemplateFields::from_json(const Json& json, Vector3& v) {
    if (json.is_number()) {
        const float s = json.get<float>();
        v = {s, s, s};
        return true;
    }
    if (!json.is_array() || json.size() < 2 || json.size() > 3) return false;
    for (const Json& item : json)
        if (!item.is_number()) return false;
    v = {json[0].get<float>(), json[1].get<float>(), json.size() == 3 ? json[2].get<float>() : 0.0f};
    return true;
}

bool TemplateFields::from_json(const Json& json, Color& v) {
    return json.is_string() && Color::TryParseHtmlString(json.get<std::string>(), v);
}

void ComponentCodecs::add(Codec codec) {
    std::vector<Codec>& list = codecs();
    for (Codec& existing : list) {
        if (existing.type == codec.type) {
            // Replaced in place, so a type name occurs once in the list and the later registration
            // wins.
            existing = std::move(codec);
            return;
        }
    }
    list.push_back(std::move(codec));
}

// The pointer leads into the list, which a later registration may reallocate, so it should be used
// at once and not kept.
const ComponentCodecs::Codec* ComponentCodecs::Find(std::string_view type) {
    for (const Codec& codec : codecs())
        if (codec.type == type) return &codec;
    return nullptr;
}

// Compares the exact dynamic type: an object of a class derived from a registered one does not
// match its base's codec.
const ComponentCodecs::Codec* ComponentCodecs::FindFor(const Component& component) {
    const std::type_index id(typeid(component));
    for (const Codec& codec : codecs())
        if (codec.id == id) return &codec;
    return nullptr;
}

namespace {
// Every key is optional. A missing one leaves the new object's value alone, and an invalid one
// does the same after a warning.
void read_placement(const Json& node, GameObject& object, detail::TemplateBuild& build) {
    Transform& t = object.transform();
    const auto bad = [&](const char* key) {
        warn("Template [" + build.template_name + "]: [" + key + "] of [" + object.Name() + "] is not valid");
    };
    Vector3 v;
    if (auto it = node.find("Position"); it != node.end()) {
        if (TemplateFields::from_json(*it, v))
            t.SetLocalPosition(v);
        else
            bad("Position");
    }
    if (auto it = node.find("Scale"); it != node.end()) {
        if (TemplateFields::from_json(*it, v))
            t.SetLocalScale(v);
        else
            bad("Scale");
    }
    if (auto it = node.find("Rotation"); it != node.end()) {
        if (it->is_number())
            t.SetLocalRotationZ(it->get<float>());
        else
            bad("Rotation");
    }
    auto rect_it = node.find("Rect");
    if (rect_it == node.end()) return;
    // This may put a RectTransform in place of the plain transform, so t must not be used from
    // here on. The key's presence is enough: an empty Rect still gives the object a rect
    // transform.
    RectTransform& rect = EnsureRectTransform(object);
    const Json& r = *rect_it;
    const auto vec2 = [&](const char* key, auto apply) {
        if (!r.is_object() || !r.contains(key)) return;
        Vector2 value;
        if (TemplateFields::from_json(r[key], value))
            apply(value);
        else
            bad(key);
    };
    vec2("AnchorMin", [&](Vector2 value) { rect.SetAnchorMin(value); });
    vec2("AnchorMax", [&](Vector2 value) { rect.SetAnchorMax(value); });
    vec2("Pivot", [&](Vector2 value) { rect.SetPivot(value); });
    vec2("SizeDelta", [&](Vector2 value) { rect.SetSizeDelta(value); });
    vec2("AnchoredPosition", [&](Vector2 value) { rect.SetAnchoredPosition(value); });
}

void read_components(const Json& node, GameObject& object, detail::TemplateBuild& build) {
    auto it = node.find("Components");
    if (it == node.end() || !it->is_array()) return;
    for (const Json& entry : *it) {
        const std::string type = entry.is_object() && entry.contains("Type") && entry["Type"].is_string()
                                     ? entry["Type"].get<std::string>()
                                     : std::string();
        const ComponentCodecs::Codec* codec = ComponentCodecs::Find(type);
        if (codec == nullptr) {
            warn("Template [" + build.template_name + "]: unknown component [" + type + "] on [" +
                 object.Name() + "]");
            // Skips just this entry; the node keeps its other components and its children.
            continue;
        }
        Component& component = codec->add(object);
        // Fields works on a Json it may modify, so it gets a copy. The template itself stays
        // unchanged and can be instantiated again.
        Json settings = entry;
        TemplateFields fields(settings, &build, nullptr, "[" + type + "] on [" + object.Name() + "]");
        codec->describe(component, fields);
        // Handled here for every behaviour, so codecs need not describe it. It is read after the
        // codec's own settings, and without the key the component keeps its state.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
            fields.Property<bool>(
                "Enabled", [&] { return behaviour->IsEnabledSelf(); },
                [&](bool v) { behaviour->SetEnabled(v); });
    }
}

GameObject& build_node(const Json& node, Transform* parent, detail::TemplateBuild& build, bool is_root) {
    const std::string name = node.contains("Name") && node["Name"].is_string()
                                 ? node["Name"].get<std::string>()
                                 : std::string("GameObject");
    GameObject& object = build.world.CreateGameObject(name, parent);
    if (is_root) {
        // Done before any component is added, so behaviours in the tree do not start while it is
        // half built. The root's own Active value is left for instantiate_json to apply at the
        // end.
        object.SetActive(false);
        build.root = &object;
    } else if (node.contains("Active") && node["Active"].is_boolean()) {
        object.SetActive(node["Active"].get<bool>());
    }
    if (auto it = node.find("Layer"); it != node.end() && it->is_number_integer())
        object.SetLayer(it->get<int>());
    read_placement(node, object, build);
    // Components are read before the children exist, which is why their references to nodes
    // further down have to be deferred.
    read_components(node, object, build);
    if (auto it = node.find("Children"); it != node.end() && it->is_array()) {
        for (const Json& child : *it) {
            if (!child.is_object()) {
                warn("Template [" + build.template_name + "]: a child of [" + name + "] is not an object");
                continue;
            }
            build_node(child, &object.transform(), build, false);
        }
    }
    return object;
}

// The order matters: build all nodes, resolve references, then activate. Activating earlier would
// let behaviours run with references still unset.
GameObject& instantiate_json(const Json& root, const std::string& name, World& world, Transform* parent) {
    detail::TemplateBuild build{world, name, nullptr, {}};
    static const Json empty = Json::object();
    // A root that is no object is logged and built as an empty one, so the caller still gets an
    // active object, named "GameObject(Clone)".
    const Json& node = root.is_object() ? root : empty;
    if (!root.is_object())
        Log::Write(LogChannel::Error, "[E]> Template [" + name + "]: the root is not an object");
    GameObject& object = build_node(node, parent, build, true);
    for (const std::function<void()>& resolve : build.deferred)
        resolve();
    // Renaming the root does not affect references, as their paths start below it. Cloning a clone
    // adds the suffix again: "Coin(Clone)" becomes "Coin(Clone)(Clone)".
    object.SetName(object.Name() + "(Clone)");
    // Without a boolean Active the root becomes active; only an explicit false keeps it inactive.
    object.SetActive(!(node.contains("Active") && node["Active"].is_boolean()) || node["Active"].get<bool>());
    return object;
}

// Writes the same keys that build_node and its helpers read. Values such as layer 0, scale one or
// rotation 0 are left out, while Position is written every time. A key added here needs its
// counterpart on the reading side.
Json capture_node(const GameObject& object, detail::TemplateCapture& capture) {
    Json node = Json::object();
    node["Name"] = object.Name();
    if (!object.IsActiveSelf()) node["Active"] = false;
    if (object.Layer() != 0) node["Layer"] = object.Layer();
    const Transform& t = object.transform();
    node["Position"] = TemplateFields::to_json(t.LocalPosition());
    if (t.LocalScale() != Vector3::One()) node["Scale"] = TemplateFields::to_json(t.LocalScale());
    if (t.LocalRotationZ() != 0.0f) node["Rotation"] = t.LocalRotationZ();
    if (const auto* rect = dynamic_cast<const RectTransform*>(&t)) {
        node["Rect"] = Json{{"AnchorMin", TemplateFields::to_json(rect->AnchorMin())},
                            {"AnchorMax", TemplateFields::to_json(rect->AnchorMax())},
                            {"Pivot", TemplateFields::to_json(rect->Pivot())},
                            {"SizeDelta", TemplateFields::to_json(rect->SizeDelta())},
                            {"AnchoredPosition", TemplateFields::to_json(rect->AnchoredPosition())}};
    }
    Json components = Json::array();
    for (const auto& component : object.Components()) {
        // The transform is itself in the component list but has already been written as placement.
        // Components waiting for their destruction are not carried into the copy.
        if (component.get() == &t || component->IsDestroyRequested()) continue;
        const ComponentCodecs::Codec* codec = ComponentCodecs::FindFor(*component);
        // A type without a codec is left out, so a clone does not have that component.
        if (codec == nullptr) continue;
        Json settings = Json{{"Type", codec->type}};
        // Given a capture in place of a build, the same describe call that reads settings now
        // writes them.
        TemplateFields fields(settings, nullptr, &capture, "");
        codec->describe(*component, fields);
        // Written only when false, because read_components leaves a behaviour's state alone when
        // the key is absent.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
            behaviour && !behaviour->IsEnabledSelf())
            settings["Enabled"] = false;
        components.push_back(std::move(settings));
    }
    if (!components.empty()) node["Components"] = std::move(components);
    // Children keep their order, and an empty list is not written.
    Json children = Json::array();
    for (const Transform* child : t.Children())
        children.push_back(capture_node(child->gameObject(), capture));
    if (!children.empty()) node["Children"] = std::move(children);
    return node;
}
}  // namespace

Template::Template(Json root, std::string name) : _root(std::move(root)), _name(std::move(name)) {}

bool Template::TryParse(std::string_view text, Template& result, std::string& error, std::string name) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    // Result is assigned only after both checks pass.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "the root of a template must be an object";
        return false;
    }
    result = Template(std::move(root), std::move(name));
    return true;
}

GameObject& Template::Instantiate(World& world, Transform* parent) const {
    return instantiate_json(_root, _name, world, parent);
}

Json Template::Capture(const GameObject& root) {
    detail::TemplateCapture capture{root.transform()};
    return capture_node(root, capture);
}

// Going through JSON means the clone carries what the codecs describe; other state starts as in a
// newly added component. The clone is made in the original's world.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return instantiate_json(Template::Capture(original), original.Name(), original.world(), parent);
}

// A failed lookup warns and returns a new object under the inactive holder, so the caller can go
// on without a null check. Each miss creates another object, named after the last step of the
// path: "panel/ok" gives "ok".
GameObject& FindChildOrInert(GameObject& from, std::string_view path) {
    if (Transform* found = from.transform().Find(path)) return found->gameObject();
    warn("FindChild: not found [" + std::string(path) + "] in [" + from.Name() + "]");
    const std::size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    World& world = from.world();
    GameObject& inert = world.CreateGameObject(name, &world.Service<InertObjects>().Holder());
    // If the search began on a rect transform, the inert object gets one too, so code that expects
    // a RectTransform there finds it.
    if (dynamic_cast<RectTransform*>(&from.transform()) != nullptr) EnsureRectTransform(inert);
    return inert;
}

}  // namespace platform::engine
