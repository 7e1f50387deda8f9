#pragma once

#include <vector>

#include "platform/engine/input/IPointerRaycaster.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

// The pointer's hits on the canvas graphics of a world, for its event system; a canvas hands it
// over when it wakes.
class CanvasRaycaster : public WorldService, public IPointerRaycaster {
public:
    explicit CanvasRaycaster(World& world) : WorldService(world) {}

    static CanvasRaycaster& Of(World& world);

    std::vector<RaycastResult> RaycastAll(Vector2 screen) override;
};

}  // namespace platform::engine
