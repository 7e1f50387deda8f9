/*
 * Flies one bullet and applies its effect to units. Init stores the shooter, target and config,
 * then picks one movement and one contact function, which Tick calls in that order. Movement only
 * sets IsArrived; the manager sees the flag after its bullet pass and calls on_arrived, which may
 * affect the target, spawn a follow-up bullet and destroy the object. Trigger callbacks record
 * which units are touched, and the contact functions read those records. Units are held by handle
 * and looked up before use, while the shooter's shared data stays usable after the shooter is
 * gone.
 */
#include "prototype/bullet/UnitBullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/text/Format.h"
#include "prototype/bullet/UnitBulletCore.h"
#include "prototype/unit/UnitHost.h"

namespace DIDadezazev::Prototype {

using platform::engine::Handle;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::text::Format;

namespace {
float length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A zero vector stays zero instead of being divided by its length; (3, 4) has length 5 and becomes
// (0.6, 0.8).
Vector2 normalized(Vector2 v) {
    const float n = length(v);
    return n > 0.0f ? Vector2{v.x / n, v.y / n} : Vector2{};
}

// Degrees from up (0, 1) to v, counter-clockwise positive: right is -90.
float signed_angle_from_up(Vector2 v) {
    // A vector without direction counts as pointing up, so a bullet already on its target gets
    // angle 0.
    if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
    return std::atan2(-v.x, v.y) * 180.0f / std::numbers::pi_v<float>;
}

Vector2 xy_of(const Unit& unit) {
    return Vector2::From(unit.transform().Position());
}
}  // namespace

// Can be run again on the same object: the data is reset, the contact records are cleared and both
// function pointers are set afresh.
UnitBullet& UnitBullet::Init(UnitHost* unit_manager, int id, std::shared_ptr<UnitBulletConfig> config,
                             Unit* src_unit, std::shared_ptr<UnitData> src_unit_data, Unit* target_unit,
                             std::shared_ptr<UnitData> target_unit_data, Vector2 target_position) {
    _unit_manager = unit_manager;
    _data = {};
    _data.ID = id;
    // A null config becomes a default one, so later code can read Config without checking it.
    _data.Config = config ? std::move(config) : std::make_shared<UnitBulletConfig>();
    _data.SrcUnit = src_unit;
    _data.SrcUnitData = std::move(src_unit_data);
    _data.TargetUnit = target_unit;
    _data.TargetUnitData = std::move(target_unit_data);
    _data.StartPosition = src_unit ? xy_of(*src_unit) : Vector2{};
    _data.TargetPosition = target_position;
    // The direction is fixed here, from the shooter's position to the target position, and only
    // the Direction movement uses it; later moves of the target do not bend that path.
    _data.MoveDirection = normalized(target_position - _data.StartPosition);
    // The core is optional: without it the bullet moves as usual, but turning and stretching are
    // skipped.
    _info = gameObject().GetComponent<UnitBulletCore>();
    gameObject().SetLayer(_data.Config->Layer);

    switch (_data.Config->MovementType) {
        case UnitBulletMovementType::Fixed:
            _tick_movement_executor = &UnitBullet::tick_fixed;
            break;
        case UnitBulletMovementType::Follow:
            _tick_movement_executor = &UnitBullet::tick_follow;
            break;
        case UnitBulletMovementType::Position:
            _tick_movement_executor = &UnitBullet::tick_position;
            break;
        case UnitBulletMovementType::Direction:
            _tick_movement_executor = &UnitBullet::tick_direction;
            break;
        case UnitBulletMovementType::Link:
            _tick_movement_executor = &UnitBullet::tick_link;
            break;
        case UnitBulletMovementType::Blink:
            _tick_movement_executor = &UnitBullet::tick_blink;
            break;
        case UnitBulletMovementType::None:
            // With no movement function a tick never sets IsArrived, so the bullet stays until
            // something else ends it.
            _tick_movement_executor = nullptr;
            break;
    }
    _collision_unit_data_dict.Clear();
    switch (_data.Config->AffectType) {
        case UnitBulletAffectType::Colliding:
            _tick_collision_executor = &UnitBullet::tick_colliding;
            break;
        case UnitBulletAffectType::FrameCollision:
            _tick_collision_executor = &UnitBullet::tick_frame_collision;
            break;
        // Covers the Arrived type among others: its effect is applied once in on_arrived and needs
        // no work per tick.
        default:
            _tick_collision_executor = nullptr;
            break;
    }

    // Placed, turned and stretched before the first frame.
    Tick(0.0f);
    if (auto* animator = gameObject().GetComponent<platform::engine::Animator>())
        Utils::PlayAnimation(animator, _data.Config->StartAnimationName);
    return *this;
}

// Contacts are handled even in the tick in which the movement sets IsArrived, so a bullet can
// still hit on its last step.
void UnitBullet::Tick(float dt) {
    if (_tick_movement_executor) (this->*_tick_movement_executor)(dt);
    if (_tick_collision_executor) (this->*_tick_collision_executor)(dt);
}

void UnitBullet::on_arrived() {
    if (_data.Config->AffectType == UnitBulletAffectType::Arrived) on_affect(_data.TargetUnit);
    if (_data.Config->ArrivedProduceBulletConfig) {
        // The follow-up bullet inherits the shooter's and target's data, and units that are gone
        // are passed as null. It starts where this bullet ended, with the same point as its target
        // position.
        if (UnitHost* manager = _unit_manager.Get()) {
            const Vector2 here = position();
            manager->ProduceUnitBullet(LiveUnit(_data.SrcUnit), _data.SrcUnitData, LiveUnit(_data.TargetUnit),
                                       _data.TargetUnitData, _data.Config->ArrivedProduceBulletConfig, here,
                                       here);
        }
    }
    platform::engine::Object::Destroy(&gameObject());
}

// Applies the shooter's attack to one unit. CureFriend decides the side: a curing shooter affects
// only camps in its friend list, any other shooter only those in its enemy list. Without shooter
// data, or with a unit that is gone, nothing happens at all.
void UnitBullet::on_affect(const Handle<Unit>& handle) {
    Unit* unit = LiveUnit(handle);
    if (unit == nullptr || !_data.SrcUnitData) return;
    UnitData& shooter = *_data.SrcUnitData;
    const int camp = unit->Data().CampData->Camp;
    const auto in = [camp](const std::vector<int>& camps) {
        return std::find(camps.begin(), camps.end(), camp) != camps.end();
    };
    const bool cure = shooter.CureFriend.Value();
    const bool friendly = cure && in(shooter.CampData->FriendCampSequence);
    const bool hostile = !cure && in(shooter.CampData->EnemyCampSequence);
    if (friendly || hostile) {
        for (const auto& effect : shooter.Config->AttachEffectConfigList)
            unit->AddAttachEffect(effect);
    }
    // The effects above may have ended the unit's life through a callback; it is looked up again.
    unit = LiveUnit(handle);
    if (unit != nullptr && friendly) {
        const int value = static_cast<int>(shooter.Attack.Value());
        if (value > 0) unit->Cure(&shooter, value);
    } else if (unit != nullptr && hostile) {
        // Defence works as a percentage and is capped so that damage cannot turn negative. Attack
        // 10 against defence 25 keeps 0.75, giving 7.5, which is cut to 7. At defence 100 or more
        // the result is 0 and Damage is not called.
        const float kept = std::max(1.0f - 0.01f * unit->Data().Defence.Value(), 0.0f);
        const int value = static_cast<int>(shooter.Attack.Value() * kept);
        if (value > 0) unit->Damage(&shooter, value);
    }
    // The hit effect belongs to the touch and not to the outcome: it is requested even if the camp
    // matched neither list, the value was cut to 0 or the unit has just gone.
    if (UnitHost* manager = _unit_manager.Get()) manager->ProduceHitEffect(*this);
}

// Called by the manager while the unit still exists. Only the handle is dropped; the shared unit
// data stays, so a bullet in flight keeps its shooter's attack values.
void UnitBullet::OnUnitDestroy(Unit& unit) {
    const Handle<Unit> gone(&unit);
    if (_data.SrcUnit == gone)
        _data.SrcUnit = nullptr;
    else if (_data.TargetUnit == gone)
        _data.TargetUnit = nullptr;
    if (UnitCollisionData* record = _collision_unit_data_dict.Find(gone)) {
        record->InCollision = false;
        _collision_unit_data_dict.Remove(gone);
    }
}

void UnitBullet::OnTriggerEnter2D(platform::engine::Collider2D& other) {
    Unit* unit = other.gameObject().GetComponent<Unit>();
    if (unit == nullptr) return;
    const Handle<Unit> key(unit);
    UnitCollisionData* record = _collision_unit_data_dict.Find(key);
    // A record is created at the first contact only. A unit that leaves and comes back keeps its
    // TriggerCount, so re-entering does not renew its share of hits.
    if (record == nullptr) record = &_collision_unit_data_dict.Set(key, {});
    record->InCollision = true;
}

void UnitBullet::OnTriggerExit2D(platform::engine::Collider2D& other) {
    Unit* unit = other.gameObject().GetComponent<Unit>();
    if (unit == nullptr) return;
    // Only the flag is cleared; removing the record here would lose the hit count.
    if (UnitCollisionData* record = _collision_unit_data_dict.Find(Handle<Unit>(unit)))
        record->InCollision = false;
}

// ---- movement ----

void UnitBullet::tick_fixed(float dt) {
    _data.EscapeTime += dt;
    // The bullet stays where it is and arrives in the first tick that reaches Duration. A Duration
    // of 0 is already reached in the zero-time tick that Init runs.
    if (_data.EscapeTime >= _data.Config->Duration) _data.IsArrived = true;
}

void UnitBullet::tick_follow(float dt) {
    // When the target is gone, the last known position remains, so the bullet flies on to that
    // point and arrives there.
    if (Unit* target = LiveUnit(_data.TargetUnit)) _data.TargetPosition = xy_of(*target);
    tick_position(dt);
}

void UnitBullet::tick_position(float dt) {
    const Vector2 delta = _data.TargetPosition - position();
    const float step = _data.Config->Speed * dt;
    // The last step is shortened to the remaining distance so the bullet cannot overshoot and
    // swing back. At speed 10 and dt 0.1 the step is 1: from 2.5 away it needs two full steps,
    // then one of 0.5 that arrives.
    if (length(delta) <= step) {
        translate(delta);
        turn_to(delta);
        _data.IsArrived = true;
        return;
    }
    translate(normalized(delta) * step);
    turn_to(delta);
}

void UnitBullet::tick_direction(float dt) {
    _data.EscapeTime += dt;
    if (_data.EscapeTime >= _data.Config->Duration) _data.IsArrived = true;
    translate(_data.MoveDirection * (_data.Config->Speed * dt));
    turn_to(_data.MoveDirection);
}

void UnitBullet::tick_link(float dt) {
    _data.EscapeTime += dt;
    if (_data.EscapeTime >= _data.Config->Duration) {
        _data.IsArrived = true;
        return;
    }
    Unit* shooter = LiveUnit(_data.SrcUnit);
    // A link needs its shooter and ends with it; a lost target only freezes the far end at its
    // last position.
    if (shooter == nullptr) {
        _data.IsArrived = true;
        return;
    }
    if (Unit* target = LiveUnit(_data.TargetUnit)) _data.TargetPosition = xy_of(*target);
    _data.StartPosition = xy_of(*shooter);
    const Vector2 d = _data.TargetPosition - _data.StartPosition;
    // The object sits halfway and its content is stretched over the whole distance. From (0, 0) to
    // (0, 6) with a content height of 2, the centre is (0, 3) and the scale is 3.
    set_position(_data.StartPosition + d * 0.5f);
    if (UnitBulletCore* core = _info.Get()) {
        // A content of no height cannot be stretched to a length: its scale is left alone.
        const float origin_height = core->Size().y;
        if (origin_height != 0.0f && std::isfinite(origin_height)) {
            core->SetScaleY(length(d) / origin_height);
        } else if (!_zero_origin_size_logged) {
            // The flag keeps this from being logged again on every tick of the same bullet.
            _zero_origin_size_logged = true;
            Logger::Error(
                Format("UnitBullet {0} link content has no height, not stretched", gameObject().Name()));
        }
    }
    turn_to(d);
}

void UnitBullet::tick_blink(float dt) {
    _data.EscapeTime += dt;
    if (_data.EscapeTime >= _data.Config->Duration) {
        _data.IsArrived = true;
        return;
    }
    if (Unit* target = LiveUnit(_data.TargetUnit)) _data.TargetPosition = xy_of(*target);
    // The bullet jumps onto the target on each tick until Duration is over, without travelling or
    // turning.
    set_position(_data.TargetPosition);
}

// ---- contacts ----

std::vector<Handle<Unit>> UnitBullet::units_in_contact() const {
    // The result is a copy of the handles, because on_affect can lead to OnUnitDestroy, which
    // removes records while the caller is still looping.
    std::vector<Handle<Unit>> units;
    for (const auto& entry : _collision_unit_data_dict)
        if (entry.Value.InCollision && LiveUnit(entry.Key)) units.push_back(entry.Key);
    return units;
}

void UnitBullet::tick_frame_collision(float dt) {
    // Both checks together make this a single strike: the time passes the threshold once, and
    // later ticks leave here. With a threshold of 0.5 and ticks of 0.2, the strike falls on the
    // third tick, at 0.6, and hits the units in contact at that moment.
    if (_data.CollisionEscapeTime >= _data.Config->CollisionFrameTime) return;
    _data.CollisionEscapeTime += dt;
    if (_data.CollisionEscapeTime < _data.Config->CollisionFrameTime) return;
    for (const Handle<Unit>& unit : units_in_contact())
        on_affect(unit);
}

void UnitBullet::tick_colliding(float) {
    for (const Handle<Unit>& unit : units_in_contact()) {
        UnitCollisionData* record = _collision_unit_data_dict.Find(unit);
        // Each unit has its own count. With CollisionAffectCount 3, a unit in steady contact is
        // hit on three ticks and then left alone, while other units can still be hit. The record
        // is looked up anew since an earlier hit in this loop may have removed it.
        if (record == nullptr || record->TriggerCount >= _data.Config->CollisionAffectCount) continue;
        on_affect(unit);
        // The touch may have removed the record (the unit died and was forgotten).
        if ((record = _collision_unit_data_dict.Find(unit))) record->TriggerCount += 1;
    }
}

// ---- placement ----

Vector2 UnitBullet::position() const {
    return Vector2::From(transform().Position());
}

void UnitBullet::set_position(Vector2 xy) {
    Utils::SetPosition(transform(), xy.x, xy.y);
}

// In the object's own axes: the world offset is the vector turned by the object's rotation.
void UnitBullet::translate(Vector2 by) {
    const float radians = transform().RotationZ() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vector3 here = transform().Position();
    if (radians == 0.0f) {
        transform().SetPosition({here.x + by.x, here.y + by.y, here.z});
        return;
    }
    // For an object turned by 90 degrees, a move of (1, 0) becomes (0, 1) in the world; z is kept.
    transform().SetPosition({here.x + by.x * c - by.y * s, here.y + by.x * s + by.y * c, here.z});
}

// The angle goes to the core and not to this object's transform, whose own rotation is what
// translate works with.
void UnitBullet::turn_to(Vector2 direction) {
    if (UnitBulletCore* core = _info.Get()) core->SetAngle(signed_angle_from_up(direction));
}

}  // namespace DIDadezazev::Prototype
