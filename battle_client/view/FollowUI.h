#pragma once

#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Vector3.h"

namespace DIDadezazev {

// What keeps an interface element over a scene transform: the target's world position is
// projected through the scene camera and brought back through the element's own canvas (or
// camera). It never keeps its target alive; once the target is gone the element stays where it
// was last placed.
class FollowPlacement {
public:
    void Set(platform::engine::Transform* target, platform::engine::Camera* target_camera,
             platform::engine::Camera* self_camera);
    void Place(platform::engine::Transform& self) const;
    // An offset added in the element's local space after the projection.
    void SetDiff(platform::engine::Vector3 diff) { _follow_diff = diff; }

private:
    platform::engine::Handle<platform::engine::Transform> _target;
    platform::engine::Handle<platform::engine::Camera> _target_camera;
    platform::engine::Handle<platform::engine::Camera> _self_camera;
    platform::engine::Vector3 _follow_diff;
};

// The follow operations, on a widget base (FollowUI) or a window base (FollowWindowUI).
template <class Base>
class FollowBase : public Base {
public:
    void init(platform::engine::Transform* target, platform::engine::Camera* target_camera,
              platform::engine::Camera* self_camera) {
        _placement.Set(target, target_camera, self_camera);
        refresh();
    }
    void FollowSceneTransform(platform::engine::Transform* target, platform::engine::Camera* target_camera,
                              platform::engine::Camera* self_camera) {
        init(target, target_camera, self_camera);
    }
    void SetFollowDiff(platform::engine::Vector3 diff) { _placement.SetDiff(diff); }
    void refresh() { _placement.Place(this->transform()); }

    // The engine has no late per-frame call; the placement runs in the element's own update, which
    // comes after the root behaviour's (the battle's) update in creation order.
    void Update(float dt) override { after_update(dt); }

protected:
    virtual void after_update(float dt) {
        (void)dt;
        refresh();
    }

private:
    FollowPlacement _placement;
};

// A widget that stays over a scene transform.
class FollowUI : public FollowBase<BaseUI> {};

// A window that stays over a scene transform (or where its template puts it, without a target).
class FollowWindowUI : public FollowBase<WindowUI> {};

// The marker widget of the floating drop texts.
class BattleUIEffect : public BaseUI {};

}  // namespace DIDadezazev
