#pragma once

#include "platform/engine/Component.h"

namespace platform::engine {

class Camera;

// The root of a user-interface tree; the camera that draws it may be absent (screen overlay).
class Canvas : public Behaviour {
public:
    Camera* WorldCamera() const { return _world_camera; }
    void SetWorldCamera(Camera* camera) { _world_camera = camera; }

private:
    Camera* _world_camera = nullptr;
};

}  // namespace platform::engine
