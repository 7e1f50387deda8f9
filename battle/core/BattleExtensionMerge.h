/*
 * Declares the operations that combine or swap units on fixed locations, together with the queries
 * that find candidates for them.
 */
#pragma once

#include <vector>

#include "battle/core/BattleExtensionTypes.h"
#include "battle/frame/BattleMergeGroup.h"

namespace DIDadezazev::Battle {

// A forward declaration is enough here, since the context is passed by reference.
class BattleContext;

// Merging, conversion and gobbling.
namespace BattleExtension {

// Merges the unit of one location into the unit of another location of the same type.
bool ApplyMerge(const PlayerPtr& player, BattleFixedLocationType fixed_location_type,
                std::int32_t fixed_location_id, std::int32_t target_fixed_location_id,
                BattleContext& context);

// Merging, conversion and gobbling.
void Upgrade(const UnitPtr& unit, std::int32_t increase_level, BattleContext& context);

// Gives 0 when the camp has no units of that type.
std::int32_t MaxMergeLevel(Common::BattleCamp battle_camp, BattleUnitType unit_type,
                           const BattleContext& context);

// merge_group_list is overwritten; true means it holds at least one group.
bool TryGetEnableMergeLocation(const PlayerPtr& battle_player, BattleFixedLocationType fixed_location_type,
                               const BattleContext& context, std::vector<BattleMergeGroup>& merge_group_list);

// One entry per config id, however many locations hold it.
std::vector<std::int32_t> CalculateEnableGobbleUnit(const Battle& battle, Common::BattleCamp battle_camp,
                                                    const BattleContext& context);

// False leaves the old unit in place.
bool apply_conversion(const PlayerPtr& battle_player, const LocationPtr& fixed_location,
                      BattleContext& context);

// The location id names the unit that stays.
bool apply_gobble(const PlayerPtr& battle_player, BattleFixedLocationType fixed_location_type,
                  std::int32_t fixed_location_id, BattleContext& context);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
