/*
 * Makes copies of one template and hands them out with a record of where they came from. Init
 * loads the template and keeps a single copy under the pool's own transform; Spawn clones that
 * copy, and Recycle destroys the clone and does not keep it for reuse.
 */
#include "framework/pool/GameObjectPool.h"

#include "framework/core/Logger.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/utils/ComponentUtils.h"
#include "framework/utils/Utils.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/templates/Template.h"
#include "platform/engine/templates/TemplateAsset.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::GameObject;
using platform::engine::TemplateAsset;
using platform::engine::Transform;
using platform::text::Format;

bool GameObjectPool::Init(ResourcesManager* resources_manager, const std::string& prefab_path) {
    _prefab_path = prefab_path;
    const std::shared_ptr<TemplateAsset> asset =
        resources_manager ? resources_manager->LoadResource<TemplateAsset>(prefab_path, false) : nullptr;
    if (!asset) {
        Logger::Warning(Format("GameObjectPool Init: template not found [{0}]", prefab_path));
        // _prefab is not set on this path, so Init has to succeed before Spawn can return
        // anything.
        return false;
    }
    _prefab = &asset->GetTemplate().Instantiate(gameObject().world(), &transform());
    return true;
}

PoolGameObjectInfo* GameObjectPool::Spawn(Transform* parent) {
    const GameObject* prefab = _prefab.Get();
    // The copy is an ordinary scene object and can be destroyed from outside, so it is looked up
    // anew on each spawn.
    if (prefab == nullptr) {
        Logger::Error(Format("GameObjectPool Spawn: the template copy of [{0}] is gone", _prefab_path));
        return nullptr;
    }
    GameObject& spawned = platform::engine::Instantiate(*prefab, parent);
    spawned.SetName(Utils::RemoveClone(spawned.Name()));
    PoolGameObjectInfo& info = GetOrCreateComponent<PoolGameObjectInfo>(spawned);
    info.PrefabPath = _prefab_path;
    // Called before the placement below, which overwrites a local position, scale or z rotation
    // set in OnSpawn.
    if (IPoolableComponent* poolable = FindComponentOf<IPoolableComponent>(spawned)) poolable->OnSpawn();
    // The copy keeps the template's local placement whatever the parent's own placement.
    Transform& target = spawned.transform();
    target.SetLocalPosition(prefab->transform().LocalPosition());
    target.SetLocalScale(prefab->transform().LocalScale());
    target.SetLocalRotationZ(prefab->transform().LocalRotationZ());
    return &info;
}

void GameObjectPool::Recycle(PoolGameObjectInfo* info) {
    if (info != nullptr) platform::engine::Object::Destroy(&info->gameObject());
}

}  // namespace DIDadezazev
