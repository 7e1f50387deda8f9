#pragma once

#include <string>

#include "framework/core/Framework.h"
#include "framework/core/Module.h"
#include "framework/core/ModuleFactory.h"

namespace DIDadezazev {

// Loads scenes and keeps the current one.
class SceneManager : public Module<Framework> {
public:
    template <class TScene, class TLoadingScene>
    Routine LoadScene(std::string scene_path, std::string loading_scene_path, ParamList param_list) {
        return LoadScene(ModuleFactory::Of<TScene>(), ModuleFactory::Of<TLoadingScene>(),
                         std::move(scene_path), std::move(loading_scene_path), std::move(param_list));
    }
    // The same with the two scene classes given as values (start-up tables name them that way).
    Routine LoadScene(ModuleFactory scene, ModuleFactory loading_scene, std::string scene_path,
                      std::string loading_scene_path, ParamList param_list) {
        (void)scene, (void)loading_scene, (void)scene_path, (void)loading_scene_path, (void)param_list;
        co_await platform::engine::NextFrame();
    }
};

}  // namespace DIDadezazev
