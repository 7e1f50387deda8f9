#pragma once

#include <string>

#include "framework/core/CSBehaviour.h"

namespace DIDadezazev {

// The marker on every spawned object: the template path it was made from. A behaviour, so that
// modules (scenes) can be created beside it on the spawned object.
class PoolGameObjectInfo : public CSBehaviour {
public:
    std::string PrefabPath;
};

// A component of a template may implement this to learn that a fresh instance was made.
// OnRecycle is never called: recycled objects are destroyed, not reused.
class IPoolableComponent {
public:
    virtual ~IPoolableComponent() = default;
    virtual void OnSpawn() = 0;
    virtual void OnRecycle() = 0;
};

}  // namespace DIDadezazev
