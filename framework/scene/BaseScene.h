#pragma once

#include <cstdint>
#include <string>

#include "framework/core/Module.h"

namespace DIDadezazev {

class Framework;

// The base of every scene: a module owned by the scene manager, living on the scene object
// spawned from its template. Its initialisation takes the root module from the front of the
// parameters and, once the concrete scene's on_init has finished, plays the scene's music; its
// clean-up stops that music and destroys the scene object. A scene asks nothing of its manager
// (it reaches the framework it was handed), so it knows the manager as a plain module.
class BaseScene : public Module<BaseModule> {
public:
    DIDadezazev::Framework* Framework() const { return _framework; }

    // The scene's music under the music folder; empty: none. Set before on_init ends.
    std::string SceneMusicName;
    // A progress value a scene may publish.
    float LoadingProgress = 0.0f;
    std::int32_t SceneMusicID() const { return _scene_music_id; }

    using UntypedModule::Init;
    Routine Init(CSBehaviour* main_module, ParamList param_list) override;
    Routine Cleanup() override;

private:
    DIDadezazev::Framework* _framework = nullptr;
    std::int32_t _scene_music_id = -1;
};

}  // namespace DIDadezazev
