#include "platform/engine/scene/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
void collect(Transform& node, Vector2 point, int layer_mask, std::vector<Collider2D*>& hits) {
    GameObject& object = node.gameObject();
    if (!object.IsActiveInHierarchy()) return;
    if ((layer_mask & (1 << (object.Layer() & 31))) != 0) {
        for (const auto& component : object.Components())
            if (auto* collider = dynamic_cast<Collider2D*>(component.get());
                collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(point))
                hits.push_back(collider);
    }
    const std::vector<Transform*> children = node.Children();
    for (Transform* child : children)
        collect(*child, point, layer_mask, hits);
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 world_point) const {
    const Vector3 local = transform().InverseTransformPoint(world_point.ToVector3());
    return std::abs(local.x - Offset.x) <= Size.x * 0.5f && std::abs(local.y - Offset.y) <= Size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world_point) const {
    const Vector3 centre = transform().TransformPoint(Offset.ToVector3());
    const Vector3 scale = transform().LossyScale();
    const float radius = Radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return std::hypot(world_point.x - centre.x, world_point.y - centre.y) <= radius;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(World& world, Vector2 point, int layer_mask) {
    std::vector<Collider2D*> hits;
    const std::vector<Transform*> roots = world.Roots();
    for (Transform* root : roots)
        collect(*root, point, layer_mask, hits);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(World& world, Vector2 point, int layer_mask) {
    std::vector<Collider2D*> hits = OverlapPointAll(world, point, layer_mask);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace platform::engine
