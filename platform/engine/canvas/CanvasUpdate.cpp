#include "platform/engine/canvas/CanvasUpdate.h"

#include <algorithm>
#include <vector>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/Mask.h"
#include "platform/engine/canvas/ScrollRect.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
// Visits go by object, not by transform: a visit may turn the transform into a RectTransform.
template <class Visit>
void walk_active(GameObject& object, Visit& visit) {
    if (!object.IsActiveInHierarchy()) return;
    visit(object);
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        walk_active(child->gameObject(), visit);
}

template <class Visit>
void walk_world(World& world, Visit visit) {
    const std::vector<Transform*> roots = world.Roots();
    for (Transform* root : roots)
        walk_active(root->gameObject(), visit);
}
}  // namespace

namespace {
struct DrawWalk {
    std::vector<CanvasGraphic> graphics;
    std::vector<const RectTransform*> masks;
    int depth = 0;
};

// An object whose destruction is pending is gone for the player: neither drawn nor hit.
void collect_graphics(GameObject& object, Canvas* canvas, DrawWalk& walk) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyRequested()) return;
    if (auto* own = object.GetComponent<Canvas>(); own != nullptr && own->IsEnabledSelf()) canvas = own;
    const auto* mask = object.GetComponent<Mask>();
    const bool masking = canvas != nullptr && mask != nullptr && mask->IsActiveAndEnabled();
    if (masking) walk.masks.push_back(&EnsureRectTransform(object));
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || canvas == nullptr || !graphic->IsActiveAndEnabled()) continue;
        walk.graphics.push_back({graphic, canvas, canvas->EffectiveSortingOrder(), ++walk.depth, walk.masks});
    }
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        collect_graphics(child->gameObject(), canvas, walk);
    if (masking) walk.masks.pop_back();
}
}  // namespace

std::vector<CanvasGraphic> CanvasUpdate::DrawOrder(World& world) {
    DrawWalk walk;
    const std::vector<Transform*> roots = world.Roots();
    for (Transform* root : roots)
        collect_graphics(root->gameObject(), nullptr, walk);
    std::stable_sort(
        walk.graphics.begin(), walk.graphics.end(),
        [](const CanvasGraphic& a, const CanvasGraphic& b) { return a.SortingOrder < b.SortingOrder; });
    return std::move(walk.graphics);
}

CanvasUpdate& CanvasUpdate::Of(World& world) {
    return world.Service<CanvasUpdate>();
}

void CanvasUpdate::Rebuild() {
    walk_world(world(), [](GameObject& object) {
        if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            canvas->FitToScreen();
    });
    const std::vector<Transform*> roots = world().Roots();
    for (Transform* root : roots)
        LayoutRebuilder::Rebuild(*root, false);
}

void CanvasUpdate::FrameStep(float) {
    Rebuild();
    walk_world(world(), [](GameObject& object) {
        if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            scroll->NotifyIfMoved();
    });
}

}  // namespace platform::engine
