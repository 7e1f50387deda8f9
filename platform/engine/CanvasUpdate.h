#pragma once

#include "platform/engine/WorldService.h"

namespace platform::engine {

// Once per frame, after the tweens and animators: fits the screen-space root canvases to the
// screen, lays out the layout groups whose inputs changed and reports scroll views that moved.
// The pointer runs Rebuild before it hit-tests, so input always sees settled rectangles.
class CanvasUpdate : public WorldService {
public:
    explicit CanvasUpdate(World& world) : WorldService(world) {}
    static CanvasUpdate& Of(World& world);

    static constexpr int Order = 400;
    int StepOrder() const override { return Order; }
    void FrameStep(float dt) override;

    void Rebuild();
};

}  // namespace platform::engine
