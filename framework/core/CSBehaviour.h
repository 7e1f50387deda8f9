#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

// The base of every component of the system hosted on a scene object.
class CSBehaviour : public platform::engine::Behaviour {
public:
    // Adds a new component of type T to the scene object that carries this one.
    template <class T>
    T& Create() {
        return gameObject().AddComponent<T>();
    }
};

}  // namespace DIDadezazev
