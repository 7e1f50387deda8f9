#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/system/Screen.h"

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

    // Screen points are pixels from the lower-left corner; z passes through as a depth offset.
    Vector3 ScreenToWorldPoint(Vector3 screen) const {
        const Vector3 centre = transform().Position();
        const float half_height = _orthographic_size;
        const float half_width = _orthographic_size * aspect();
        return {centre.x + (screen.x / screen_width() * 2.0f - 1.0f) * half_width,
                centre.y + (screen.y / screen_height() * 2.0f - 1.0f) * half_height, centre.z + screen.z};
    }
    Vector3 WorldToScreenPoint(Vector3 world) const {
        const Vector3 centre = transform().Position();
        const float half_height = _orthographic_size > 0.0f ? _orthographic_size : 1.0f;
        const float half_width = half_height * aspect();
        return {((world.x - centre.x) / half_width + 1.0f) * 0.5f * screen_width(),
                ((world.y - centre.y) / half_height + 1.0f) * 0.5f * screen_height(), world.z - centre.z};
    }

private:
    // A zero-sized screen counts as one pixel so that no conversion divides by zero.
    static float screen_width() { return Screen::Width() > 0 ? static_cast<float>(Screen::Width()) : 1.0f; }
    static float screen_height() {
        return Screen::Height() > 0 ? static_cast<float>(Screen::Height()) : 1.0f;
    }
    static float aspect() { return screen_width() / screen_height(); }

    float _orthographic_size = 5.0f;
    float _depth = 0.0f;
    int _culling_mask = -1;
};

}  // namespace platform::engine
