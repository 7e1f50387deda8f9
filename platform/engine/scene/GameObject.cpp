/*
 * Keeps an object's components, Transform and active state in step with each other and with the
 * world. The component list owns the Transform, and _transform merely points into it. Activation
 * flows from parent to child through a cached flag, refreshed when the object's own flag or its
 * place in the hierarchy changes.
 */
#include "platform/engine/scene/GameObject.h"

#include <algorithm>

#include "platform/engine/scene/World.h"

namespace platform::engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_game_object = this;
    // Set by hand because this Transform bypasses attach, so the world is not told of it.
    _transform->_awoken = true;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_active_self == active) return;
    _active_self = active;
    refresh_active_in_hierarchy();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The back-pointer and ownership are in place before the world is notified, so the component
    // can already reach its object.
    ref._game_object = this;
    _components.push_back(std::move(component));
    _world->component_added(ref);
}

void GameObject::hierarchy_changed() {
    refresh_active_in_hierarchy();
}

// Recomputes the flag for this subtree and tells the world about every component whose live
// state changed, parents before children.
void GameObject::refresh_active_in_hierarchy() {
    const Transform* parent = _transform->Parent();
    // The parent's cached flag is read here, so it must be refreshed before its children.
    const bool now = _active_self && (parent == nullptr || parent->gameObject()._active_in_hierarchy);
    if (now != _active_in_hierarchy) {
        _active_in_hierarchy = now;
        _world->object_activation_changed(*this, now);
    }
    // The loop walks a copy, so reparenting set off by a notification does not invalidate it.
    std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children)
        child->gameObject().refresh_active_in_hierarchy();
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform& old = *_transform;
    Transform& ref = *replacement;
    ref._game_object = this;
    ref._awoken = true;
    ref._parent = old._parent;
    ref._children = std::move(old._children);
    ref._local_position = old._local_position;
    ref._local_scale = old._local_scale;
    ref._local_rotation_z = old._local_rotation_z;
    for (Transform* child : ref._children)
        child->_parent = &ref;
    // Overwriting the entry in the sibling list keeps the index and so the order among siblings.
    std::vector<Transform*>& siblings = old.siblings();
    std::replace(siblings.begin(), siblings.end(), &old, &ref);
    _transform = &ref;
    // Storing the replacement destroys the old Transform, so everything taken from it must be read
    // before this loop.
    for (auto& component : _components)
        if (component.get() == &old) component = std::move(replacement);
    return ref;
}

}  // namespace platform::engine
