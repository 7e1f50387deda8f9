/*
 * Hands out scene objects made from templates, with one holder object per template path. Spawn
 * looks the path up and builds the holder when there is none; Recycle finds the way back from an
 * object through the marker component on it. Both rely on the path map and the root that on_init
 * sets, so on_init has to run before the first Spawn.
 */
#include "framework/pool/GameObjectPoolManager.h"

#include "platform/engine/scene/World.h"

namespace DIDadezazev {

using platform::engine::GameObject;
using platform::engine::NextFrame;
using platform::engine::Transform;

Routine GameObjectPoolManager::on_init(ParamList) {
    _pool_dict.clear();
    _pool_root = main_module() ? main_module()->Context().GameObjectPoolRoot : nullptr;
    co_await NextFrame();
}

GameObject* GameObjectPoolManager::Spawn(const std::string& prefab_path, Transform* parent) {
    GameObjectPool* pool = FindPool(prefab_path);
    if (pool == nullptr) pool = create_pool(prefab_path);
    if (pool == nullptr) return nullptr;
    PoolGameObjectInfo* info = pool->Spawn(parent);
    return info ? &info->gameObject() : nullptr;
}

void GameObjectPoolManager::Recycle(GameObject* obj) {
    if (obj == nullptr) return;
    const PoolGameObjectInfo* info = obj->GetComponent<PoolGameObjectInfo>();
    // An object without the marker, or whose path has no pool, is destroyed directly below.
    GameObjectPool* pool = info ? FindPool(info->PrefabPath) : nullptr;
    if (pool != nullptr)
        pool->Recycle(obj->GetComponent<PoolGameObjectInfo>());
    else
        platform::engine::Object::Destroy(obj);
}

GameObjectPool* GameObjectPoolManager::FindPool(const std::string& prefab_path) const {
    auto it = _pool_dict.find(prefab_path);
    return it == _pool_dict.end() ? nullptr : it->second.Get();
}

// The holder object is inactive: the template copy under it never wakes up.
GameObjectPool* GameObjectPoolManager::create_pool(const std::string& prefab_path) {
    GameObject& holder = gameObject().world().CreateGameObject(prefab_path, _pool_root.Get());
    // Comes before Init, which puts the template copy under this object; under an active holder
    // the copy would wake up.
    holder.SetActive(false);
    GameObjectPool& pool = holder.AddComponent<GameObjectPool>();
    if (!pool.Init(main_module() ? main_module()->ResourcesManager() : nullptr, prefab_path)) {
        platform::engine::Object::Destroy(&holder);
        return nullptr;
    }
    // FindPool gave nothing for this path, so this adds the entry or replaces one whose handle no
    // longer yields a pool.
    _pool_dict[prefab_path] = &pool;
    return &pool;
}

}  // namespace DIDadezazev
