/*
 * Looks up animations, skins and bones by name and runs the clock of a single animation track.
 * SetAnimation copies the name and length from the shared data and restarts the clock; Update
 * moves it and, at an end, wraps or stops it before calling the completion handlers.
 */
#include "platform/engine/anim/Skeleton.h"

#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace platform::engine {

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& animation : Animations)
        if (animation.Name == name) return &animation;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    for (const std::string& skin : Skins)
        if (skin == name) return true;
    return false;
}

const SkeletonData::Bone* SkeletonData::FindBone(std::string_view name) const {
    for (const Bone& bone : Bones)
        if (bone.Name == name) return &bone;
    return nullptr;
}

bool SkeletonAnimation::SetAnimation(std::string_view name, bool loop) {
    const SkeletonData::Animation* animation = Data ? Data->FindAnimation(name) : nullptr;
    if (animation == nullptr) return false;
    _current = animation->Name;
    _duration = animation->Duration;
    _loop = loop;
    _time = 0.0f;
    // Without this reset, Update would keep returning early after an earlier animation had run to
    // its end.
    _ended = false;
    return true;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!Data || !Data->HasSkin(name)) return false;
    _skin = std::string(name);
    return true;
}

bool SkeletonAnimation::TryGetBoneWorldPosition(std::string_view name, Vector3& position) const {
    const SkeletonData::Bone* bone = Data ? Data->FindBone(name) : nullptr;
    if (bone == nullptr) return false;
    position = transform().TransformPoint(bone->Position);
    return true;
}

Bounds SkeletonAnimation::GetBounds() const {
    const Vector3 scale = transform().LossyScale();
    // A mirrored object has a negative scale, and abs keeps the size positive: width 2 at scale -3
    // gives 6.
    return {transform().Position(), {std::abs(Size.x * scale.x), std::abs(Size.y * scale.y), 0.0f}};
}

void SkeletonAnimation::Update(float dt) {
    if (_current.empty() || _ended) return;
    _time += dt * TimeScale;
    // A zero-length animation ends at once (and, looping, once per frame) instead of dividing by 0.
    if (_time < _duration) return;
    if (_loop) {
        // The remainder keeps the loop in step with time: 1.1 seconds into an animation 1 second
        // long continues at 0.1.
        _time = _duration > 0.0f ? std::fmod(_time, _duration) : 0.0f;
    } else {
        _time = _duration;
        _ended = true;
    }
    // The name and the handler list are copied because a handler may call SetAnimation or add
    // another handler. The clock is settled before the calls, so an animation started by a handler
    // keeps its fresh state.
    const std::string finished = _current;
    const auto handlers = _complete_handlers;
    for (const CompleteHandler& handler : handlers)
        handler(finished);
}

}  // namespace platform::engine
