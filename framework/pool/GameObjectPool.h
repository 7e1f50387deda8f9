#pragma once

#include <string>

#include "framework/pool/PoolGameObjectInfo.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class ResourcesManager;

// The holder of one template path: loads the template once and keeps a copy of it under its own
// (inactive) object, so the copy stays inert; every instance is made from that copy.
class GameObjectPool : public platform::engine::Component {
public:
    // False (logged) when the template cannot be loaded.
    bool Init(ResourcesManager* resources_manager, const std::string& prefab_path);
    // A new instance under parent, named like the template and marked with the path; none when
    // the template copy is gone.
    PoolGameObjectInfo* Spawn(platform::engine::Transform* parent);
    void Recycle(PoolGameObjectInfo* info);

    const std::string& PrefabPath() const { return _prefab_path; }
    platform::engine::GameObject* Prefab() const { return _prefab.Get(); }

private:
    std::string _prefab_path;
    platform::engine::Handle<platform::engine::GameObject> _prefab;
};

}  // namespace DIDadezazev
