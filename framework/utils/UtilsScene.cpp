/*
 * Holds the Utils tools that work on engine objects: placing transforms, carrying a point from one
 * camera to another, playing animations by name and running a callback later. Each call works only
 * on what it is handed and keeps nothing in Utils. The optional cameras, animators and callbacks
 * are checked before use, so leaving one out is a normal case.
 */
#include <exception>
#include <utility>

#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Vector3;

void Utils::SetPosition(platform::engine::Transform& transform, float x, float y) {
    transform.SetPosition({x, y, transform.Position().z});
}

void Utils::SetPosition(platform::engine::GameObject& game_object, float x, float y) {
    SetPosition(game_object.transform(), x, y);
}

Vector3 Utils::ConvertPosition(float x, float y, float z, const platform::engine::Camera* src_camera,
                               const platform::engine::Camera* target_camera) {
    if (!src_camera || !target_camera) return {x, y, z};
    // The screen point is the common ground: the source camera projects onto it, and the target
    // camera turns it back into its own world.
    return target_camera->ScreenToWorldPoint(src_camera->WorldToScreenPoint({x, y, z}));
}

bool Utils::AnimationExist(const platform::engine::Animator* animator, std::string_view animation_name) {
    return animator && animator->HasClip(animation_name);
}

bool Utils::PlayAnimation(platform::engine::Animator* animator, std::string_view animation_name) {
    if (!AnimationExist(animator, animation_name)) return false;
    // Play is given a state name, and a state may be named differently from its clip. A state with
    // the clip's name wins; otherwise the list is searched in order and the first match is played.
    if (animator->HasState(animation_name)) {
        animator->Play(animation_name);
        return true;
    }
    for (const auto& state : animator->States) {
        if (state.Clip == animation_name) {
            animator->Play(state.Name);
            break;
        }
    }
    return true;
}

platform::engine::Tween Utils::DelayedCall(float delay_time, std::function<void()> callback,
                                           bool ignore_time_scale) {
    // The lambda owns the callback, so it outlives this call, and it catches failures itself
    // because it runs later, when the caller can no longer do so.
    auto guarded = [callback = std::move(callback)] {
        if (!callback) return;
        try {
            callback();
        } catch (const std::exception& error) {
            Logger::Error(platform::text::Format("DelayedCall exception: {0}", error.what()));
        } catch (...) {
            Logger::Error("DelayedCall exception: unknown failure");
        }
    };
    return platform::engine::Tweens::DelayedCall(delay_time, std::move(guarded), ignore_time_scale);
}

}  // namespace DIDadezazev
