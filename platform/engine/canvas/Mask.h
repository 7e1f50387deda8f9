#pragma once

#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

// Clips the subtree to this object's rectangle: drawing outside it is cut and the pointer hits
// nothing of the subtree outside it. ShowMaskGraphic says whether the mask's own graphic shows.
class Mask : public Behaviour {
public:
    bool ShowMaskGraphic = true;

    void Awake() override;
};

inline void Mask::Awake() {
    EnsureRectTransform(gameObject());
}

// A mask by rectangle only (it needs no graphic of its own).
class RectMask2D : public Mask {
public:
    RectMask2D() { ShowMaskGraphic = false; }
};

}  // namespace platform::engine
