/*
 * Wraps the module's start and clean-up with the scene's music and object: Init takes the
 * framework from the parameters and starts the music last, and Cleanup undoes this after the
 * module's own clean-up.
 */
#include "framework/scene/BaseScene.h"

#include <any>

#include "framework/audio/AudioManager.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

namespace {
DIDadezazev::Framework* framework_in(const ParamList& param_list) {
    if (param_list.empty()) return nullptr;
    // The pointer form of any_cast yields null instead of throwing when the front parameter holds
    // another type.
    DIDadezazev::Framework* const* framework = std::any_cast<DIDadezazev::Framework*>(&param_list.front());
    return framework ? *framework : nullptr;
}
}  // namespace

Routine BaseScene::Init(CSBehaviour* main_module, ParamList param_list) {
    _framework = framework_in(param_list);
    _scene_music_id = -1;
    // The framework's entry is dropped, so the base Init sees only the parameters after it.
    if (!param_list.empty()) param_list.erase(param_list.begin());
    co_await UntypedModule::Init(main_module, std::move(param_list));
    AudioManager* audio = _framework ? _framework->AudioManager() : nullptr;
    if (!SceneMusicName.empty() && audio != nullptr)
        _scene_music_id = audio->PlayMusic(SceneMusicName, 1.0f, true, 0.0f, 0.0f);
}

Routine BaseScene::Cleanup() {
    co_await UntypedModule::Cleanup();
    AudioManager* audio = _framework ? _framework->AudioManager() : nullptr;
    // An id of -1 means no music was started; resetting it keeps a second clean-up from stopping
    // it again.
    if (_scene_music_id >= 0) {
        if (audio != nullptr) audio->stop_audio(_scene_music_id);
        _scene_music_id = -1;
    }
    platform::engine::Object::Destroy(&gameObject());
}

}  // namespace DIDadezazev
