#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "framework/core/Module.h"
#include "framework/pool/GameObjectPool.h"
#include "framework/root/Framework.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// Makes scene objects from templates: one holder per template path (exactly as requested) loads
// the template once; Spawn copies it, Recycle destroys (nothing is ever reused).
class GameObjectPoolManager : public Module<Framework> {
public:
    // A new object under parent; none when the template cannot be loaded (the path is then not
    // remembered, so a later Spawn tries again).
    platform::engine::GameObject* Spawn(const std::string& prefab_path, platform::engine::Transform* parent);
    // Destroys the object (deferred to the end of the frame), spawned here or not.
    void Recycle(platform::engine::GameObject* obj);

    std::size_t PoolCount() const { return _pool_dict.size(); }
    GameObjectPool* FindPool(const std::string& prefab_path) const;

protected:
    Routine on_init(ParamList param_list) override;

private:
    GameObjectPool* create_pool(const std::string& prefab_path);

    std::map<std::string, platform::engine::Handle<GameObjectPool>> _pool_dict;
    platform::engine::Handle<platform::engine::Transform> _pool_root;
};

}  // namespace DIDadezazev
