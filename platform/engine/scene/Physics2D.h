#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

class World;

// A 2D shape on a scene object for world-space hit tests, placed at the object's position plus
// Offset and following its scale and rotation.
class Collider2D : public Behaviour {
public:
    Vector2 Offset;
    bool IsTrigger = false;

    virtual bool OverlapPoint(Vector2 world_point) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size{1.0f, 1.0f};
    bool OverlapPoint(Vector2 world_point) const override;
};

// The radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float Radius = 0.5f;
    bool OverlapPoint(Vector2 world_point) const override;
};

// A behaviour that hears the trigger contacts of the colliders on its object: `other` is the
// collider on the far side of the contact.
class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

enum class TriggerPhase2D { Enter, Stay, Exit };

// One side's view of a collision between two solid colliders: `Collider` is the collider on the
// far side, `OtherCollider` the listener's own.
struct Collision2D {
    Collider2D* Collider = nullptr;
    Collider2D* OtherCollider = nullptr;
};

// A behaviour that hears the collisions of the colliders on its object.
class ICollisionListener2D {
public:
    virtual ~ICollisionListener2D() = default;
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }
};

enum class CollisionPhase2D { Enter, Stay, Exit };

class Physics2D {
public:
    // Delivers one trigger contact between two colliders, at least one of them a trigger: every
    // active, enabled listener on either object hears it with the other collider. Contacts come
    // from the host (a physics step or a test), never from the engine's own frame, so rules that
    // react to touches can be driven exactly. Answers false, delivering nothing, when neither
    // collider is a trigger, or (but for an exit) one of them is inactive or disabled.
    static bool SendTriggerContact(Collider2D& a, Collider2D& b, TriggerPhase2D phase);
    // Delivers one collision between two solid colliders (neither a trigger) the same way: every
    // active, enabled collision listener on either object hears it, with the far collider first.
    // A host that keeps two colliders touching sends Stay once per physics step. Answers false,
    // delivering nothing, when either collider is a trigger, or (but for an exit) one of them is
    // inactive or disabled.
    static bool SendCollisionContact(Collider2D& a, Collider2D& b, CollisionPhase2D phase);

    // The active, enabled colliders on objects of the masked layers that contain the point, in
    // hierarchy order; the first of them, or null.
    static std::vector<Collider2D*> OverlapPointAll(World& world, Vector2 point, int layer_mask = -1);
    static Collider2D* OverlapPoint(World& world, Vector2 point, int layer_mask = -1);
};

}  // namespace platform::engine
