/*
 * Settles the user interface's geometry by walking the world's object trees from their roots.
 * Rebuild can be called by itself, while FrameStep adds the scroll notifications after it, so they
 * compare settled positions.
 */
#include "platform/engine/CanvasUpdate.h"

#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/World.h"

namespace platform::engine {

namespace {
template <class Visit>
void walk_active(Transform& node, Visit& visit) {
    // An inactive object ends the walk for its whole subtree.
    if (!node.gameObject().IsActiveInHierarchy()) return;
    visit(node.gameObject());
    // Iterates over a copy, so a visitor that changes the child list does not invalidate the loop.
    const std::vector<Transform*> children = node.Children();
    for (Transform* child : children)
        walk_active(*child, visit);
}

template <class Visit>
void walk_world(World& world, Visit visit) {
    const std::vector<Transform*> roots = world.Roots();
    for (Transform* root : roots)
        walk_active(*root, visit);
}
}  // namespace

CanvasUpdate& CanvasUpdate::Of(World& world) {
    return world.Service<CanvasUpdate>();
}

void CanvasUpdate::Rebuild() {
    // Canvases are fitted before the layout pass, since layouts inside them depend on their size.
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
