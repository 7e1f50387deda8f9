#pragma once

#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

// The component T on the object, added when it has none.
template <class T>
T& GetOrCreateComponent(platform::engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

// The first component of the object that is also a T (an interface), or none.
template <class T>
T* FindComponentOf(const platform::engine::GameObject& object) {
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyRequested())
            return found;
    return nullptr;
}

// Every T on the object and below it, inactive objects included, depth first.
template <class T, class Visit>
void ForEachComponentInChildren(platform::engine::GameObject& object, Visit&& visit) {
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroyRequested())
            visit(*found);
    for (platform::engine::Transform* child : object.transform().Children())
        ForEachComponentInChildren<T>(child->gameObject(), visit);
}

}  // namespace DIDadezazev
