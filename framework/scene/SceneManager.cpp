/*
 * Runs a scene change as one coroutine and forwards ticks to whichever scene is current. LoadScene
 * guards itself with the _loading flag, has create_scene turn each template path into a spawned
 * object carrying the wanted scene component, and awaits that scene's Init or Cleanup between
 * steps. Scenes are held through handles and looked up again after a wait, since the coroutine may
 * be suspended there. Everything hangs on main_module(): without it there is no pool, so creation
 * fails with an error.
 */
#include "framework/scene/SceneManager.h"

#include <any>

#include "framework/core/Logger.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/pool/PoolGameObjectInfo.h"
#include "framework/scene/BaseScene.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/ComponentUtils.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::text::Format;

namespace {
// Clears the loading flag however the load ends (finished, stopped by a failure, cancelled).
class LoadingFlag {
public:
    explicit LoadingFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~LoadingFlag() { _flag = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& _flag;
};
}  // namespace

std::string SceneManager::default_scene_path() const {
    return main_module() ? main_module()->Context().DefaultScenePath : std::string();
}

std::string SceneManager::default_loading_scene_path() const {
    return main_module() ? main_module()->Context().DefaultLoadingScenePath : std::string();
}

// Two loads at once would both work on the one current scene; the second is refused instead.
Routine SceneManager::LoadScene(ModuleFactory scene, ModuleFactory loading_scene, std::string scene_path,
                                std::string loading_scene_path, ParamList param_list) {
    if (_loading) {
        Logger::Warning(Format("SceneManager LoadScene: a scene load is running, load of {0} [{1}] refused",
                               scene.Name, scene_path));
        co_return;
    }
    LoadingFlag loading_flag(_loading);
    // Both scenes get the same list with the main module in front, so a caller's {a, b} arrives in
    // Init as {main, a, b} and its own values start at index 1.
    ParamList init_params = param_list;
    init_params.insert(init_params.begin(), std::any(main_module()));

    Handle<BaseScene> old_scene = _current_scene;
    if (BaseScene* current = old_scene.Get()) current->SetEnable(false);

    Handle<BaseScene> loading(create_scene(loading_scene, loading_scene_path));
    if (!loading) co_return;
    co_await loading->Init(this, init_params);

    // Get() is asked again because the old scene may have gone during the wait above. Until the
    // handle is cleared below, ticks still go to the old scene, even while its Cleanup is
    // suspended.
    if (BaseScene* current = old_scene.Get()) {
        if (main_module() != nullptr && main_module()->UIManager() != nullptr)
            main_module()->UIManager()->OnCleanupScene();
        co_await current->Cleanup();
        _current_scene = {};
    }

    Handle<BaseScene> next(create_scene(scene, scene_path));
    if (!next) co_return;
    // Set before Init is awaited, so CurrentScene() and both ticks already reach the new scene
    // while it is still initialising.
    _current_scene = next;
    co_await next->Init(this, init_params);

    if (BaseScene* loading_now = loading.Get()) co_await loading_now->Cleanup();
}

BaseScene* SceneManager::create_scene(const ModuleFactory& factory, const std::string& path) {
    GameObjectPoolManager* pool = main_module() ? main_module()->GameObjectPoolManager() : nullptr;
    platform::engine::Transform* root = main_module() ? main_module()->Context().SceneRoot : nullptr;
    GameObject* spawned = pool ? pool->Spawn(path, root) : nullptr;
    if (spawned == nullptr) {
        Logger::Error(
            Format("SceneManager LoadScene: scene [{0}] can not be created from [{1}]", factory.Name, path));
        return nullptr;
    }
    // An object that already carries the component is reused. The match is on the exact run-time
    // type: typeid on the dereferenced reference gives the dynamic class, so a class derived from
    // factory.Type does not count.
    for (const auto& component : spawned->Components())
        if (const auto& held = *component; std::type_index(typeid(held)) == factory.Type)
            return dynamic_cast<BaseScene*>(component.get());
    // Modules are created beside a behaviour of the object; the spawner's marker is one.
    BaseModule& created = factory.Create(GetOrCreateComponent<PoolGameObjectInfo>(*spawned));
    auto* created_scene = dynamic_cast<BaseScene*>(&created);
    if (created_scene == nullptr)
        Logger::Error(Format("SceneManager LoadScene: {0} is not a scene", factory.Name));
    return created_scene;
}

BaseScene* SceneManager::CurrentScene() const {
    return _current_scene.Get();
}

void SceneManager::on_tick(float dt) {
    if (BaseScene* scene = _current_scene.Get()) scene->Tick(dt);
}

void SceneManager::on_millisecond_tick(std::int64_t ms_dt) {
    if (BaseScene* scene = _current_scene.Get()) scene->MillisecondTick(ms_dt);
}

}  // namespace DIDadezazev
