#pragma once

#include <string>

#include "framework/core/Module.h"
#include "framework/core/ModuleFactory.h"
#include "framework/root/Framework.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class BaseScene;
class BaseLoadingScene;

// Loads scenes and keeps the current one, passing both ticks to it. A load puts up the loading
// scene, cleans up the old scene, creates and initialises the new one and takes the loading scene
// down; scene objects come from their templates through the object spawner, under the scene root.
// One load at a time: a load asked for while another runs is refused with a warning.
class SceneManager : public Module<Framework> {
public:
    template <class TScene, class TLoadingScene = BaseLoadingScene>
    Routine LoadScene(std::string scene_path, std::string loading_scene_path, ParamList param_list) {
        return LoadScene(ModuleFactory::Of<TScene>(), ModuleFactory::Of<TLoadingScene>(),
                         std::move(scene_path), std::move(loading_scene_path), std::move(param_list));
    }
    // The same with the two scene classes given as values (start-up tables name them that way).
    Routine LoadScene(ModuleFactory scene, ModuleFactory loading_scene, std::string scene_path,
                      std::string loading_scene_path, ParamList param_list);

    // Start a load as a routine of the scene manager's own; the caller does not wait.
    template <class TScene>
    Routine StartLoadScene(ParamList param_list = {}) {
        return StartLoadScene<TScene, BaseLoadingScene>(default_scene_path(), default_loading_scene_path(),
                                                        std::move(param_list));
    }
    template <class TScene, class TLoadingScene>
    Routine StartLoadScene(ParamList param_list = {}) {
        return StartLoadScene<TScene, TLoadingScene>(default_scene_path(), default_loading_scene_path(),
                                                     std::move(param_list));
    }
    template <class TScene>
    Routine StartLoadScene(std::string scene_path, ParamList param_list = {}) {
        return StartLoadScene<TScene, BaseLoadingScene>(std::move(scene_path), default_loading_scene_path(),
                                                        std::move(param_list));
    }
    template <class TScene, class TLoadingScene>
    Routine StartLoadScene(std::string scene_path, ParamList param_list = {}) {
        return StartLoadScene<TScene, TLoadingScene>(std::move(scene_path), default_loading_scene_path(),
                                                     std::move(param_list));
    }
    template <class TScene, class TLoadingScene>
    Routine StartLoadScene(std::string scene_path, std::string loading_scene_path, ParamList param_list) {
        return StartRoutine(LoadScene<TScene, TLoadingScene>(
            std::move(scene_path), std::move(loading_scene_path), std::move(param_list)));
    }

    BaseScene* CurrentScene() const;
    bool IsLoading() const { return _loading; }

protected:
    void on_tick(float dt) override;
    void on_millisecond_tick(std::int64_t ms_dt) override;

private:
    BaseScene* create_scene(const ModuleFactory& factory, const std::string& path);
    std::string default_scene_path() const;
    std::string default_loading_scene_path() const;

    platform::engine::Handle<BaseScene> _current_scene;
    bool _loading = false;
};

}  // namespace DIDadezazev
