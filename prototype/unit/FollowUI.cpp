/*
 * Keeps a widget over a moving scene target: init stores the handles and places the widget at
 * once, and Update repeats that step.
 */
#include "prototype/unit/FollowUI.h"

#include "framework/utils/Utils.h"

namespace DIDadezazev::Prototype {

using platform::engine::Vector3;

void FollowUI::init(platform::engine::Transform* target, platform::engine::Camera* target_camera,
                    platform::engine::Camera* self_camera) {
    _target = target;
    _target_camera = target_camera;
    _self_camera = self_camera;
    refresh();
}

void FollowUI::Update(float) {
    refresh();
}

void FollowUI::refresh() {
    platform::engine::Transform* target = _target.Get();
    // With the target gone the widget stays at its last place.
    if (target == nullptr) return;
    const Vector3 world = target->Position();
    transform().SetPosition(
        Utils::ConvertPosition(world.x, world.y, world.z, _target_camera.Get(), _self_camera.Get()));
    // Must be read after SetPosition, which moves the widget in world space; depth and offset are
    // applied in local space, so the final z is just that of _follow_diff.
    const Vector3 local = transform().LocalPosition();
    transform().SetLocalPosition(Vector3{local.x, local.y, 0.0f} + _follow_diff);
}

}  // namespace DIDadezazev::Prototype
