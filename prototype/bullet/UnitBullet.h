#pragma once

#include <memory>

#include "framework/core/CSBehaviour.h"
#include "platform/containers/OrderedSlotMap.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Physics2D.h"
#include "platform/engine/scene/Vector2.h"
#include "prototype/bullet/UnitBulletConfig.h"
#include "prototype/unit/Unit.h"

namespace DIDadezazev::Prototype {

class UnitBulletCore;
class UnitHost;
class UnitManager;

// One shot of a unit: moves in one of six ways and touches units on arrival or through 2D trigger
// contacts, healing friends or damaging enemies. Units are held by handle: one that is gone is
// touched by nothing, also where it is still a key of the contact table.
class UnitBullet : public CSBehaviour, public platform::engine::ITriggerListener2D {
public:
    using UnitBulletConfig = Prototype::UnitBulletConfig;

    struct UnitBulletData {
        int ID = 0;
        std::shared_ptr<UnitBulletConfig> Config;
        bool IsArrived = false;
        float EscapeTime = 0.0f;
        float CollisionEscapeTime = 0.0f;
        platform::engine::Handle<Unit> SrcUnit;
        std::shared_ptr<UnitData> SrcUnitData;
        platform::engine::Handle<Unit> TargetUnit;
        std::shared_ptr<UnitData> TargetUnitData;
        platform::engine::Vector2 StartPosition;
        platform::engine::Vector2 TargetPosition;
        platform::engine::Vector2 MoveDirection;
    };

    struct UnitCollisionData {
        int TriggerCount = 0;
        bool InCollision = false;
    };

    using ContactTable =
        platform::containers::OrderedSlotMap<platform::engine::Handle<Unit>, UnitCollisionData>;

    UnitBullet& Init(UnitHost* unit_manager, int id, std::shared_ptr<UnitBulletConfig> config, Unit* src_unit,
                     std::shared_ptr<UnitData> src_unit_data, Unit* target_unit,
                     std::shared_ptr<UnitData> target_unit_data, platform::engine::Vector2 target_position);

    const UnitBulletData& Data() const { return _data; }
    const ContactTable& Contacts() const { return _collision_unit_data_dict; }
    void Tick(float dt);
    void ApplyArrived() { on_arrived(); }
    void OnUnitDestroy(Unit& unit);
    void OnUnitDeath(Unit& unit) { OnUnitDestroy(unit); }
    void Cleanup() {}

    void OnTriggerEnter2D(platform::engine::Collider2D& other) override;
    void OnTriggerExit2D(platform::engine::Collider2D& other) override;

private:
    friend class UnitManager;
    using Step = void (UnitBullet::*)(float);

    void on_arrived();
    void on_affect(const platform::engine::Handle<Unit>& unit);

    void tick_fixed(float dt);
    void tick_follow(float dt);
    void tick_position(float dt);
    void tick_direction(float dt);
    void tick_link(float dt);
    void tick_blink(float dt);
    void tick_frame_collision(float dt);
    void tick_colliding(float dt);

    platform::engine::Vector2 position() const;
    void set_position(platform::engine::Vector2 xy);
    void translate(platform::engine::Vector2 by);
    void turn_to(platform::engine::Vector2 direction);
    std::vector<platform::engine::Handle<Unit>> units_in_contact() const;

    platform::engine::Handle<UnitHost> _unit_manager;
    UnitBulletData _data;
    platform::engine::Handle<UnitBulletCore> _info;
    Step _tick_movement_executor = nullptr;
    Step _tick_collision_executor = nullptr;
    ContactTable _collision_unit_data_dict;
    bool _zero_origin_size_logged = false;
};

}  // namespace DIDadezazev::Prototype
