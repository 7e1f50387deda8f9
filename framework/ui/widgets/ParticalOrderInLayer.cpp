/*
 * Awake records the order of each renderer found at that moment; enabling adds the canvas's order
 * to it, and Update does so again once the canvas's order differs from the one last applied.
 */
#include "framework/ui/widgets/ParticalOrderInLayer.h"

#include "framework/utils/ComponentUtils.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

using platform::engine::Canvas;
using platform::engine::Renderer;

void ParticalOrderInLayer::Awake() {
    RenderSortingOrderDic.clear();
    renders.clear();
    ForEachComponentInChildren<Renderer>(gameObject(), [this](Renderer& renderer) {
        renders.emplace_back(&renderer);
        RenderSortingOrderDic.emplace_back(&renderer, renderer.SortingOrder);
    });
}

void ParticalOrderInLayer::RefreshSortingOrder() {
    Canvas* canvas = Canvas::Of(gameObject());
    parentCanvas = canvas;
    if (canvas == nullptr) return;
    parentOrder = canvas->SortingOrder();
    // Adds to the recorded order, not the current one, so repeats never pile up: 3 becomes 203
    // under a canvas at 200, then 303 at 300.
    for (const auto& [handle, relative_order] : RenderSortingOrderDic)
        if (Renderer* renderer = handle.Get()) renderer->SortingOrder = relative_order + parentOrder;
}

void ParticalOrderInLayer::Update(float) {
    const Canvas* canvas = parentCanvas.Get();
    if (canvas != nullptr && canvas->SortingOrder() != parentOrder) RefreshSortingOrder();
}

}  // namespace DIDadezazev
