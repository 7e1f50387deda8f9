#pragma once

#include "framework/ui/BaseUI.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Vector3.h"

namespace DIDadezazev::Prototype {

// An interface widget kept over a scene transform: the target's world point is carried through
// the screen from the scene camera to the widget's camera, then flattened onto the canvas plane.
class FollowUI : public BaseUI {
public:
    void Update(float dt) override;

protected:
    void init(platform::engine::Transform* target, platform::engine::Camera* target_camera,
              platform::engine::Camera* self_camera);
    void refresh();

    platform::engine::Handle<platform::engine::Transform> _target;
    platform::engine::Handle<platform::engine::Camera> _target_camera;
    platform::engine::Handle<platform::engine::Camera> _self_camera;
    platform::engine::Vector3 _follow_diff;
};

}  // namespace DIDadezazev::Prototype
