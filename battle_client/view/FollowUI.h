#pragma once

#include "framework/ui/BaseUI.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Vector3.h"

namespace DIDadezazev {

// A widget that stays over a scene transform: the target's world position is projected through
// the scene camera and brought back through the widget's own canvas (or camera). It never keeps
// its target alive; once the target is gone it stays where it was last placed.
class FollowUI : public BaseUI {
public:
    void init(platform::engine::Transform* target, platform::engine::Camera* target_camera,
              platform::engine::Camera* self_camera);
    void FollowSceneTransform(platform::engine::Transform* target, platform::engine::Camera* target_camera,
                              platform::engine::Camera* self_camera) {
        init(target, target_camera, self_camera);
    }
    void SetFollowDiff(platform::engine::Vector3 diff) { _follow_diff = diff; }
    platform::engine::Vector3 FollowDiff() const { return _follow_diff; }
    void refresh();

    // The engine has no late per-frame call; the placement runs in the widget's own update, which
    // comes after the root behaviour's (the battle's) update in creation order.
    void Update(float dt) override { after_update(dt); }

protected:
    virtual void after_update(float dt) {
        (void)dt;
        refresh();
    }

private:
    platform::engine::Handle<platform::engine::Transform> _target;
    platform::engine::Handle<platform::engine::Camera> _target_camera;
    platform::engine::Handle<platform::engine::Camera> _self_camera;
    platform::engine::Vector3 _follow_diff;
};

// The marker widget of the floating drop texts.
class BattleUIEffect : public BaseUI {};

}  // namespace DIDadezazev
