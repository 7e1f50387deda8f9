#pragma once

#include <vector>

#include "platform/engine/input/PointerEvents.h"

namespace platform::engine {

// What finds the pointer's hits for the event system. The hits are graphics of the canvas, which
// builds on the input events; so the canvas implements this and hands itself to its world's event
// system, which knows only this interface.
class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    // Every graphic under the screen point that the pointer can hit, topmost first.
    virtual std::vector<RaycastResult> RaycastAll(Vector2 screen) = 0;
};

}  // namespace platform::engine
