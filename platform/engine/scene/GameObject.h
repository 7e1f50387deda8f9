#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

class RectTransform;

// A named scene object in a world: active flag, layer, one Transform and the components it owns.
// Created through World::CreateGameObject; destroyed (deferred) with Object::Destroy.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool IsActiveSelf() const { return _active_self; }
    bool IsActiveInHierarchy() const { return _active_in_hierarchy; }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    // Swaps the Transform for `replacement` in place (parent, sibling index, children and local
    // values kept); the canvas uses it to give user-interface objects their RectTransform
    // (EnsureRectTransform in canvas/RectTransform.h). References to the old Transform die with it
    // (handles to it answer "gone").
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);
    World& world() const { return *_world; }

    template <class T>
    requires std::is_base_of_v<Component, T> T& AddComponent() {
        auto component = std::make_unique<T>();
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyRequested())
                return found;
        return nullptr;
    }

    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !_active_in_hierarchy) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : _transform->Children())
            if (T* found = child->gameObject().template GetComponentInChildren<T>(include_inactive))
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

protected:
    World* world_of() const override { return _world; }

private:
    friend class World;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    void hierarchy_changed();
    void refresh_active_in_hierarchy();

    World* _world;
    std::string _name;
    int _layer = 0;
    bool _active_self = true;
    bool _active_in_hierarchy = true;
    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
};

}  // namespace platform::engine
