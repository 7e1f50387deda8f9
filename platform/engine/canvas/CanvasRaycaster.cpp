#include "platform/engine/canvas/CanvasRaycaster.h"

#include <vector>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
bool receives_pointer(Canvas* canvas) {
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    return raycaster != nullptr && raycaster->IsActiveAndEnabled();
}

bool hit(const CanvasGraphic& entry, Vector2 screen) {
    Graphic& graphic = *entry.graphic;
    if (!graphic.RaycastTarget() || !receives_pointer(entry.canvas)) return false;
    if (!CanvasGroup::BlocksRaycastsOf(graphic.gameObject())) return false;
    const Vector3 world_point = entry.canvas->ScreenToWorld(screen);
    if (!graphic.rectTransform().ContainsWorldPoint(world_point)) return false;
    for (const RectTransform* mask : entry.Masks)
        if (!mask->ContainsWorldPoint(world_point)) return false;
    return true;
}
}  // namespace

CanvasRaycaster& CanvasRaycaster::Of(World& world) {
    return world.Service<CanvasRaycaster>();
}

std::vector<RaycastResult> CanvasRaycaster::RaycastAll(Vector2 screen) {
    CanvasUpdate::Of(world()).Rebuild();
    const std::vector<CanvasGraphic> order = CanvasUpdate::DrawOrder(world());
    std::vector<RaycastResult> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (hit(*it, screen))
            hits.push_back(
                {&it->graphic->gameObject(), it->graphic, it->canvas, screen, it->SortingOrder, it->Depth});
    return hits;
}

}  // namespace platform::engine
