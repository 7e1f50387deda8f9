/*
 * Looks up places on the battle map by walking from camp to location type to id, and picks or
 * counts the empty ones. The lookups share FindFixedLocationGroup as their first step and add
 * their own rule for ids. Outputs are cleared before the search, so a failed call does not leave a
 * caller with an old pointer. A location is empty when its UnitList is, and this is worked out
 * afresh on each call, so placing or removing a unit takes effect at once.
 */
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/random/BattleRandom.h"

namespace DIDadezazev::Battle {

using LocationPtr = BattleExtension::LocationPtr;
using LocationGroupPtr = BattleExtension::LocationGroupPtr;

namespace {

// Keeps the order of the map's dictionary. The random pick relies on that: the same draw must lead
// to the same location on each peer.
std::vector<LocationPtr> empty_locations(const BattleFixedLocationGroup& group) {
    std::vector<LocationPtr> empty;
    for (const auto& [id, location] : group.FixedLocationDict)
        if (location->UnitList.empty()) empty.push_back(location);
    return empty;
}

// The draw is taken only when something is empty.
template <class Random>
bool try_get_empty(const Battle& battle, Common::BattleCamp camp, BattleFixedLocationType type,
                   Random& random, LocationPtr& fixed_location) {
    // Cleared first, so the two early returns below hand back null.
    fixed_location = nullptr;
    LocationGroupPtr group;
    if (!BattleExtension::TryGetFixedLocationGroup(battle, camp, type, group)) return false;
    const std::vector<LocationPtr> empty = empty_locations(*group);
    if (empty.empty()) return false;
    // The upper bound is exclusive: with three empty locations k is 0, 1 or 2, a valid index in
    // each case. The check above keeps the range from being 0 to 0.
    const std::int32_t k = random.Next(0, static_cast<std::int32_t>(empty.size()));
    fixed_location = empty[static_cast<std::size_t>(k)];
    return true;
}

}  // namespace

// The base of the other lookups. A null map or an unknown camp ends the search with find_group
// still null.
bool BattleExtension::FindFixedLocationGroup(const std::shared_ptr<BattleMap>& battle_map,
                                             Common::BattleCamp battle_camp,
                                             BattleFixedLocationType fixed_location_type,
                                             LocationGroupPtr& find_group) {
    find_group = nullptr;
    if (!battle_map) return false;
    std::shared_ptr<BattleFixedLocationCampGroup> camp_group;
    if (!battle_map->FixedLocationCampGroupDict.TryGetValue(battle_camp, camp_group)) return false;
    return camp_group->FixedLocationGroupDict.TryGetValue(fixed_location_type, find_group);
}

// The same search, starting from the map the battle holds.
bool BattleExtension::TryGetFixedLocationGroup(const Battle& battle, Common::BattleCamp camp,
                                               BattleFixedLocationType fixed_location_type,
                                               LocationGroupPtr& fixed_location_group) {
    return FindFixedLocationGroup(battle.BattleMap, camp, fixed_location_type, fixed_location_group);
}

bool BattleExtension::FindFixedLocation(const std::shared_ptr<BattleMap>& battle_map,
                                        Common::BattleCamp battle_camp,
                                        BattleFixedLocationType fixed_location_type,
                                        std::int32_t fixed_location_id, LocationPtr& fixed_location) {
    fixed_location = nullptr;
    // Rejected before the search, so a location stored under id 0 or below cannot be found this
    // way; TryGetFixedLocation has no such limit.
    if (fixed_location_id <= 0) return false;
    LocationGroupPtr group;
    if (!FindFixedLocationGroup(battle_map, battle_camp, fixed_location_type, group)) return false;
    return group->FixedLocationDict.TryGetValue(fixed_location_id, fixed_location);
}

bool BattleExtension::TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                          BattleFixedLocationType fixed_location_type,
                                          std::int32_t fixed_location_id, LocationPtr& fixed_location) {
    fixed_location = nullptr;
    LocationGroupPtr group;
    if (!TryGetFixedLocationGroup(battle, camp, fixed_location_type, group)) return false;
    return group->FixedLocationDict.TryGetValue(fixed_location_id, fixed_location);
}

bool BattleExtension::TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                          BattleFixedLocationType fixed_location_type,
                                          std::int32_t fixed_location_id, std::int32_t fixed_location_id_2,
                                          LocationPtr& fixed_location, LocationPtr& fixed_location_2) {
    fixed_location = nullptr;
    fixed_location_2 = nullptr;
    LocationGroupPtr group;
    if (!TryGetFixedLocationGroup(battle, camp, fixed_location_type, group)) return false;
    // Both results go to locals first. If the first id exists and the second does not, the outputs
    // are still null, and a caller cannot act on half a pair. Two equal ids are accepted and give
    // the same location twice.
    LocationPtr first;
    LocationPtr second;
    if (!group->FixedLocationDict.TryGetValue(fixed_location_id, first) ||
        !group->FixedLocationDict.TryGetValue(fixed_location_id_2, second))
        return false;
    fixed_location = first;
    fixed_location_2 = second;
    return true;
}

bool BattleExtension::FindFirstFixedLocation(const std::shared_ptr<BattleMap>& battle_map,
                                             Common::BattleCamp battle_camp,
                                             BattleFixedLocationType fixed_location_type,
                                             LocationPtr& fixed_location) {
    fixed_location = nullptr;
    LocationGroupPtr group;
    if (!FindFixedLocationGroup(battle_map, battle_camp, fixed_location_type, group)) return false;
    // Without this check begin() on an empty dictionary would be dereferenced.
    if (group->FixedLocationDict.empty()) return false;
    fixed_location = group->FixedLocationDict.begin()->second;
    return true;
}

// Advances the battle's own random source by one draw on success, so peers have to call it at the
// same point of the battle and with the same units placed.
bool BattleExtension::TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                               BattleFixedLocationType fixed_location_type,
                                               BattleRandom& random, LocationPtr& fixed_location) {
    return try_get_empty(battle, camp, fixed_location_type, random, fixed_location);
}

// The draw comes from the caller's generator and leaves the battle's random sequence where it was.
bool BattleExtension::TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                               BattleFixedLocationType fixed_location_type,
                                               platform::random::Random& random,
                                               LocationPtr& fixed_location) {
    return try_get_empty(battle, camp, fixed_location_type, random, fixed_location);
}

bool BattleExtension::IsFixedLocationMax(const Battle& battle, Common::BattleCamp camp,
                                         BattleFixedLocationType fixed_location_type, const BattleContext&,
                                         std::int32_t& empty_count) {
    // The count stays 0 when the group is missing, which is why that case is reported as full.
    // With two empty locations the count is 2 and the result is false.
    empty_count = 0;
    LocationGroupPtr group;
    if (TryGetFixedLocationGroup(battle, camp, fixed_location_type, group))
        empty_count = static_cast<std::int32_t>(empty_locations(*group).size());
    return empty_count == 0;
}

}  // namespace DIDadezazev::Battle
