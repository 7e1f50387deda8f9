/*
 * Finds the colliders that cover a point and passes trigger and collision contacts to listeners.
 * Point queries walk the hierarchy from the world's roots, filtering by layer and live state.
 * Contacts are not detected here: the caller supplies the pair and the phase, and both sides are
 * told about each other.
 */
#include "platform/engine/scene/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
void collect(Transform& node, Vector2 point, int layer_mask, std::vector<Collider2D*>& hits) {
    GameObject& object = node.gameObject();
    // Descendants of an inactive object cannot be active either, so the whole branch is skipped.
    if (!object.IsActiveInHierarchy()) return;
    // The mask holds one bit per layer: 5 accepts layers 0 and 2. The & 31 keeps the shift in
    // range, so layer 33 tests bit 1. A mismatch skips this object's colliders while its children
    // are still searched.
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

// The live listeners of a kind on the collider's object, gathered first so that a listener that
// adds or removes components meanwhile does not disturb the walk.
template <class Listener>
std::vector<Listener*> listeners_on(Collider2D& self) {
    // The list is settled before delivery begins, so a listener disabled by an earlier one is
    // still called. The raw pointers rely on Destroy being deferred.
    std::vector<Listener*> listeners;
    for (const auto& component : self.gameObject().Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        auto* listener = dynamic_cast<Listener*>(component.get());
        if (listener && behaviour && behaviour->IsActiveAndEnabled() && !behaviour->IsDestroyRequested())
            listeners.push_back(listener);
    }
    return listeners;
}

void deliver_collision(Collider2D& self, Collider2D& other, CollisionPhase2D phase) {
    for (ICollisionListener2D* listener : listeners_on<ICollisionListener2D>(self)) {
        // Built anew for each listener, with the other collider first and the receiving one
        // second.
        Collision2D collision{&other, &self};
        switch (phase) {
            case CollisionPhase2D::Enter:
                listener->OnCollisionEnter2D(collision);
                break;
            case CollisionPhase2D::Stay:
                listener->OnCollisionStay2D(collision);
                break;
            case CollisionPhase2D::Exit:
                listener->OnCollisionExit2D(collision);
                break;
        }
    }
}

void deliver(Collider2D& self, Collider2D& other, TriggerPhase2D phase) {
    for (ITriggerListener2D* listener : listeners_on<ITriggerListener2D>(self)) {
        switch (phase) {
            case TriggerPhase2D::Enter:
                listener->OnTriggerEnter2D(other);
                break;
            case TriggerPhase2D::Stay:
                listener->OnTriggerStay2D(other);
                break;
            case TriggerPhase2D::Exit:
                listener->OnTriggerExit2D(other);
                break;
        }
    }
}
}  // namespace

bool Physics2D::SendTriggerContact(Collider2D& a, Collider2D& b, TriggerPhase2D phase) {
    // One trigger is enough here, while SendCollisionContact wants none, so a given pair is
    // accepted by one of the two functions and refused by the other.
    if (!a.IsTrigger && !b.IsTrigger) return false;
    // An exit is still heard when a side has just been switched off: that is how contacts end.
    if (phase != TriggerPhase2D::Exit && (!a.IsActiveAndEnabled() || !b.IsActiveAndEnabled())) return false;
    // All listeners on a's object run before those on b's. The result says that the contact was
    // accepted, even if nobody was listening.
    deliver(a, b, phase);
    deliver(b, a, phase);
    return true;
}

bool Physics2D::SendCollisionContact(Collider2D& a, Collider2D& b, CollisionPhase2D phase) {
    if (a.IsTrigger || b.IsTrigger) return false;
    // As with triggers, an exit passes although a collider has just been disabled, so that a begun
    // contact can end.
    if (phase != CollisionPhase2D::Exit && (!a.IsActiveAndEnabled() || !b.IsActiveAndEnabled())) return false;
    deliver_collision(a, b, phase);
    deliver_collision(b, a, phase);
    return true;
}

bool BoxCollider2D::OverlapPoint(Vector2 world_point) const {
    // Testing in local space lets the box follow the object's transform. Edges count as inside:
    // Offset.x 1 with Size.x 2 covers local x from 0 to 2.
    const Vector3 local = transform().InverseTransformPoint(world_point.ToVector3());
    return std::abs(local.x - Offset.x) <= Size.x * 0.5f && std::abs(local.y - Offset.y) <= Size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 world_point) const {
    const Vector3 centre = transform().TransformPoint(Offset.ToVector3());
    const Vector3 scale = transform().LossyScale();
    // The shape stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) becomes 1.5. The absolute values keep mirrored objects from getting a negative
    // radius.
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
    // The first hit follows walk order, with roots in the world's order and parents before
    // children; distance to the point plays no part.
    std::vector<Collider2D*> hits = OverlapPointAll(world, point, layer_mask);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace platform::engine
