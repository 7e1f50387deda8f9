#pragma once

#include <vector>

#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

class Canvas;
class Graphic;
class RectTransform;

// One graphic of the world in drawing order: its canvas (the nearest one), the order it draws at,
// its place in the hierarchy walk, and the masks above it that clip it.
struct CanvasGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int SortingOrder = 0;
    int Depth = 0;
    std::vector<const RectTransform*> Masks;
};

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

    // Every active, enabled graphic under a canvas, back to front: by the canvas's sorting order,
    // then by hierarchy order (a later node draws over an earlier one). Drawing and the pointer
    // both go by it.
    static std::vector<CanvasGraphic> DrawOrder(World& world);
};

}  // namespace platform::engine
