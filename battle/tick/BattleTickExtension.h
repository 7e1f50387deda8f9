#pragma once

#include <memory>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/BattleLevel.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// The time-driven part of one logic frame (unit behaviour, collisions, energy supply, waves,
// removals, robots and the time limit), run by the logic frame before the frame's operations.
// The steps below are the frame's internal passes; they are public so the passes can be driven
// one by one.
class BattleTickExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using UnitPtr = std::shared_ptr<BattleUnit>;
    using PlayerPtr = std::shared_ptr<BattlePlayer>;
    using GroupPtr = std::shared_ptr<BattleClassifyGroup>;
    using VectorPtr = std::shared_ptr<BattleVector2>;

    static void Tick(Battle& battle, Fix64 dt, BattleContext& context);

    // Movement: one frame of a unit's movement; link-path walkers that arrive are marked for
    // removal when remove_on_arrived is set.
    static void tick_movement(const UnitPtr& unit, Fix64 dt, BattleContext& context, bool remove_on_arrived);
    // One step toward a point; whether the point counts as reached, and the time left over.
    static bool tick_movement_to_target_position(const UnitPtr& unit, Fix64 dt,
                                                 const BattleVector2& target_position, Fix64 arrived_distance,
                                                 Fix64& least_dt);
    // Where the unit is heading and the point it comes from; false with null points otherwise.
    static bool TryFindMovementTargetPosition(const UnitPtr& unit, VectorPtr& target_position,
                                              VectorPtr& previous_position);
    static bool TryFindMovementTargetPosition(const UnitPtr& unit, VectorPtr& target_position);

    // Waves: the current-wave production pass and the wave-advance pass of the battle, and the
    // per-player steps they run.
    static void tick_current_wave(Battle& battle, Fix64 dt, BattleContext& context);
    static void tick_next_wave(Battle& battle, Fix64 dt, BattleContext& context);
    static void tick_current_wave(const PlayerPtr& player, Fix64 dt, const BattleLevel& battle_level,
                                  BattleContext& context, bool& all_wave_produce_complete);
    static bool tick_next_wave(const PlayerPtr& player, Fix64 dt, const BattleLevel& battle_level,
                               BattleContext& context, bool& wave_use_up);
    static void produce_wave_unit(const PlayerPtr& player, const BattleProduceData& produce_data,
                                  BattleContext& context);

    // Collisions: the product collision pass of one Product group.
    static void tick_product_collision(const GroupPtr& classify_group, Fix64 dt, BattleContext& context);

    // Unit passes by unit type, and the per-unit steps they run.
    static void tick_product(const GroupPtr& classify_group, Fix64 dt, BattleContext& context);
    static void tick_soldier(const GroupPtr& classify_group, Fix64 dt, BattleContext& context,
                             bool remove_on_arrived);
    static void tick_tower(const GroupPtr& classify_group, Fix64 dt, BattleContext& context);
    static void tick_producer(const GroupPtr& classify_group, Fix64 dt, BattleContext& context);
    static void tick_base(const GroupPtr& classify_group, Fix64 dt, BattleContext& context);
    static void tick_life_duration(const UnitPtr& unit, Fix64 dt, BattleContext& context);
    static void tick_produce(const UnitPtr& unit, Common::BattleCamp battle_camp, Fix64 dt,
                             BattleContext& context);
    static void tick_attach(const UnitPtr& unit, Fix64 dt, BattleContext& context);
    static void tick_cast(const UnitPtr& unit, Fix64 dt, BattleContext& context, bool enable_moving);
};

}  // namespace DIDadezazev::Battle
