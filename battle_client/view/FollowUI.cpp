/*
 * Keeps an element over a scene transform: Set stores handles to the target and both cameras, and
 * Place works out the element's position from them anew on each call.
 */
#include "battle_client/view/FollowUI.h"

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

using platform::engine::Vector3;

void FollowPlacement::Set(platform::engine::Transform* target, platform::engine::Camera* target_camera,
                          platform::engine::Camera* self_camera) {
    _target = platform::engine::Handle<platform::engine::Transform>(target);
    _target_camera = platform::engine::Handle<platform::engine::Camera>(target_camera);
    _self_camera = platform::engine::Handle<platform::engine::Camera>(self_camera);
}

void FollowPlacement::Place(platform::engine::Transform& self) const {
    platform::engine::Transform* target = _target.Get();
    if (target == nullptr) return;
    const Vector3 world = target->Position();
    platform::engine::Camera* scene_camera = _target_camera.Get();
    Vector3 placed = world;
    if (scene_camera != nullptr) {
        const Vector3 screen = scene_camera->WorldToScreenPoint(world);
        if (platform::engine::Canvas* canvas = platform::engine::Canvas::Of(self.gameObject()))
            placed = canvas->ScreenToWorld({screen.x, screen.y});
        else if (platform::engine::Camera* own = _self_camera.Get())
            placed = own->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    self.SetPosition(placed);
    const Vector3 local = self.LocalPosition();
    // The offset's x and y are added to the position just written, so repeated calls do not pile
    // it up, while z is replaced by the offset's z. Local (100, 40, 7) with offset (0, 12, 0) ends
    // at (100, 52, 0).
    self.SetLocalPosition({local.x + _follow_diff.x, local.y + _follow_diff.y, _follow_diff.z});
}

}  // namespace DIDadezazev
