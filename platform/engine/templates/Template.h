#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

class World;

// Templates: trees of scene objects kept as JSON (the files under assets/Prefab/...). One node:
//
//   {
//     "Name": "CommonWindow",          object name ("GameObject" when absent)
//     "Active": true,                  own active flag (default true)
//     "Layer": 5,                      object layer 0..31 (default 0)
//     "Position": [x, y, z],           local position (default 0, 0, 0)
//     "Scale": [x, y, z] or s,         local scale (default 1)
//     "Rotation": degrees,             local rotation about z (default 0)
//     "Rect": {                        present: a user-interface node with a RectTransform
//       "AnchorMin": [x, y], "AnchorMax": [x, y], "Pivot": [x, y],   (default 0.5 each)
//       "SizeDelta": [w, h],           (default 100, 100)
//       "AnchoredPosition": [x, y]     (default 0, 0; replaces x and y of "Position")
//     },
//     "Components": [ {"Type": "Image", "Sprite": "btn_ok", "Color": "#ffcc00"}, ... ],
//     "Children": [ node, ... ]
//   }
//
// A component entry names its registered type ("Type") and its settings; a behaviour may say
// "Enabled": false. Settings that refer to other nodes (a toggle's check mark, a scroll view's
// content) give the node's path from the template's root: "" is the root, "Content/Mark" a node
// below it. The settings of every built-in type are listed where it is registered
// (TemplateComponents.cpp); colours are "#rrggbb[aa]" or a colour name, enumerations their
// member names. Unknown types, bad values and dangling paths are logged and skipped.
//
// Instantiating builds the whole tree inactive, applies every setting, resolves the paths and
// only then activates the root (when its "Active" allows), so Awake sees a complete object.
// The root is named like the template's root with "(Clone)" appended, as engine copies are.
class Template {
public:
    Template() = default;
    explicit Template(nlohmann::ordered_json root, std::string name = "");
    // False with error when the text is not JSON or its top is not an object.
    static bool TryParse(std::string_view text, Template& result, std::string& error, std::string name = "");

    const nlohmann::ordered_json& Root() const { return _root; }
    const std::string& Name() const { return _name; }

    GameObject& Instantiate(World& world, Transform* parent) const;

    // The template form of a live subtree (the registered components only).
    static nlohmann::ordered_json Capture(const GameObject& root);

private:
    nlohmann::ordered_json _root = nlohmann::ordered_json::object();
    std::string _name;
};

// An engine copy of a live object and its subtree under a parent (the registered components,
// with their settings; references inside the subtree point into the copy, references outside it
// keep their target). Named like the original with "(Clone)" appended.
GameObject& Instantiate(const GameObject& original, Transform* parent);

// The object at a path below `from` ("a/b/c"). A missing one is logged as a warning and answered
// with a fresh inert object (inactive, parked under a hidden inactive holder of the world) that
// takes any use without effect.
GameObject& FindChildOrInert(GameObject& from, std::string_view path);

namespace detail {
struct TemplateBuild;
struct TemplateCapture;
}  // namespace detail

// The settings of one component in a template: the same description reads a component from its
// JSON and writes a component to it.
class TemplateFields {
public:
    using Json = nlohmann::ordered_json;

    // Made by the template reader (build set) and writer (capture set) only.
    TemplateFields(Json& settings, detail::TemplateBuild* build, detail::TemplateCapture* capture,
                   std::string where)
        : _settings(settings), _build(build), _capture(capture), _where(std::move(where)) {}

    bool Reading() const { return _build != nullptr; }

    template <class V>
    void Field(const char* key, V& value) {
        Property<V>(
            key, [&] { return value; }, [&](V v) { value = std::move(v); });
    }
    template <class V>
    void Property(const char* key, std::function<V()> get, std::function<void(V)> set) {
        Raw(
            key, [&] { return to_json(get()); },
            [&](const Json& json) {
                V value{};
                if (!from_json(json, value)) return false;
                set(std::move(value));
                return true;
            });
    }
    template <class E>
    void Enum(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) {
        EnumProperty<E>(
            key, [&] { return value; }, [&](E v) { value = v; }, names);
    }
    template <class E>
    void EnumProperty(const char* key, std::function<E()> get, std::function<void(E)> set,
                      std::initializer_list<std::pair<const char*, E>> names) {
        Raw(
            key,
            [&] {
                for (const auto& [name, member] : names)
                    if (member == get()) return Json(name);
                return Json();
            },
            [&](const Json& json) {
                for (const auto& [name, member] : names) {
                    if (!json.is_string() || json.get<std::string>() != name) continue;
                    set(member);
                    return true;
                }
                return false;
            });
    }
    // A reference to a component (or a transform) on another node.
    template <class T>
    void Reference(const char* key, std::function<T*()> get, std::function<void(T*)> set) {
        if (!Reading()) {
            if (T* target = get()) _settings[key] = reference_json(target);
            return;
        }
        auto it = _settings.find(key);
        if (it == _settings.end()) return;
        if (it->is_null()) return set(nullptr);
        defer_reference(key, *it, [set](Object* object, GameObject* node) {
            T* target = node ? node->GetComponent<T>() : dynamic_cast<T*>(object);
            set(target);
            return target != nullptr;
        });
    }
    // Any JSON form: write() gives the value to store; read() takes a stored one and answers
    // whether it was valid.
    void Raw(const char* key, const std::function<Json()>& write,
             const std::function<bool(const Json&)>& read);

    static Json to_json(float v) { return v; }
    static Json to_json(int v) { return v; }
    static Json to_json(bool v) { return v; }
    static Json to_json(const std::string& v) { return v; }
    static Json to_json(Vector2 v) { return Json::array({v.x, v.y}); }
    static Json to_json(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
    static Json to_json(const Color& v) { return "#" + v.ToHtmlStringRGBA(); }
    static bool from_json(const Json& json, float& v);
    static bool from_json(const Json& json, int& v);
    static bool from_json(const Json& json, bool& v);
    static bool from_json(const Json& json, std::string& v);
    static bool from_json(const Json& json, Vector2& v);
    static bool from_json(const Json& json, Vector3& v);
    static bool from_json(const Json& json, Color& v);

private:
    Json reference_json(const Object* target) const;
    void defer_reference(const char* key, const Json& value,
                         std::function<bool(Object*, GameObject*)> resolve);

    Json& _settings;
    detail::TemplateBuild* _build;
    detail::TemplateCapture* _capture;
    std::string _where;
};

// The component types a template can name.
class ComponentCodecs {
public:
    struct Codec {
        std::string type;
        std::type_index id;
        std::function<Component&(GameObject&)> add;
        std::function<void(Component&, TemplateFields&)> describe;
    };

    // Registers (or replaces) the type under a name.
    template <class T>
    static void Register(std::string type, std::function<void(T&, TemplateFields&)> describe) {
        add(Codec{std::move(type), std::type_index(typeid(T)),
                  [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
                  [describe](Component& c, TemplateFields& f) { describe(static_cast<T&>(c), f); }});
    }
    static const Codec* Find(std::string_view type);
    // The codec of the component's exact type; null when it has none.
    static const Codec* FindFor(const Component& component);

private:
    static void add(Codec codec);
};

}  // namespace platform::engine
