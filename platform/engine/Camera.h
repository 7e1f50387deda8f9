#pragma once

#include "platform/engine/Component.h"

namespace platform::engine {

// An orthographic camera: OrthographicSize is half the visible height in world units.
class Camera : public Behaviour {
public:
    float OrthographicSize() const { return _orthographic_size; }
    void SetOrthographicSize(float size) { _orthographic_size = size; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit mask of the object layers this camera draws.
    int CullingMask() const { return _culling_mask; }
    void SetCullingMask(int mask) { _culling_mask = mask; }

private:
    float _orthographic_size = 5.0f;
    float _depth = 0.0f;
    int _culling_mask = -1;
};

}  // namespace platform::engine
