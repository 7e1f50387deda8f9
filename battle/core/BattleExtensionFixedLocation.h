#pragma once

#include "battle/core/BattleExtensionTypes.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Battle {

class BattleContext;
class BattleRandom;

// The map's fixed locations.
namespace BattleExtension {

// Fixed locations, found by camp, location type and id; false with null outputs when a level
// of the location tree is missing. "First" and "in order" follow the map's insertion order.
bool FindFixedLocationGroup(const std::shared_ptr<BattleMap>& battle_map, Common::BattleCamp battle_camp,
                            BattleFixedLocationType fixed_location_type, LocationGroupPtr& find_group);

bool TryGetFixedLocationGroup(const Battle& battle, Common::BattleCamp camp,
                              BattleFixedLocationType fixed_location_type,
                              LocationGroupPtr& fixed_location_group);

// Ids of 0 or less name no location here (a unit that stands nowhere has id 0).
bool FindFixedLocation(const std::shared_ptr<BattleMap>& battle_map, Common::BattleCamp battle_camp,
                       BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                       LocationPtr& fixed_location);

// Finds any id the map holds, 0 and negative ones included.
bool TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                         BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                         LocationPtr& fixed_location);

// Both locations of one group, or false with both outputs null.
bool TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                         BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                         std::int32_t fixed_location_id_2, LocationPtr& fixed_location,
                         LocationPtr& fixed_location_2);

bool FindFirstFixedLocation(const std::shared_ptr<BattleMap>& battle_map, Common::BattleCamp battle_camp,
                            BattleFixedLocationType fixed_location_type, LocationPtr& fixed_location);

// A random empty location: the k-th empty one in map order for one draw k in [0, count). A
// full or missing group draws nothing, which keeps every peer's draw count equal.
bool TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                              BattleFixedLocationType fixed_location_type, BattleRandom& random,
                              LocationPtr& fixed_location);

// The same with a generator outside the battle's random source (tools and windows).
bool TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                              BattleFixedLocationType fixed_location_type, platform::random::Random& random,
                              LocationPtr& fixed_location);

// True when no location of the group is empty; a missing group counts as full.
bool IsFixedLocationMax(const Battle& battle, Common::BattleCamp camp,
                        BattleFixedLocationType fixed_location_type, const BattleContext& context,
                        std::int32_t& empty_count);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
