/*
 * Combines or swaps units that stand on fixed locations: two of equal merge level become one, a
 * unit is exchanged for one from another card, or a unit absorbs one with the same config id. A
 * location's first unit, resolved through the context's unit cache, stands for the whole location
 * when candidates are looked up. The query functions report candidates and levels without changing
 * the battle. The others finish their checks before touching a location, then give units that lose
 * their place a wait-for-removal status.
 */
#include <algorithm>

#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionCardPool.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/records/ConfigRecords.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;
using UnitPtr = BattleExtension::UnitPtr;
using LocationPtr = BattleExtension::LocationPtr;

std::int32_t battle_player_id_of(const BattlePlayer& player) {
    return player.InfoData ? player.InfoData->BattlePlayerId : 0;
}

// A missing pool or CommonConfig gives a cap of 0. Callers compare with >=, so units at merge
// level 0 or above then count as maxed out and merging stops.
std::int32_t max_merge_level_of(const Battle& battle) {
    const auto& pool = battle.BattleConfigPool;
    return pool && pool->CommonConfig ? pool->CommonConfig->MaxMergeLevel : 0;
}

// The first unit of a location, when the unit index knows it.
bool try_first_unit(const LocationPtr& location, const BattleContext& context, UnitPtr& unit) {
    unit = nullptr;
    if (!location || location->UnitList.empty() || !context.UnitCache) return false;
    return context.UnitCache->TryGetUnit(location->UnitList[0], unit);
}

std::int32_t merge_level_of(const BattleUnit& unit) {
    return unit.ConfigReference ? unit.ConfigReference->MergeLevel : 0;
}

}  // namespace

// Moves the source unit onto the target slot, raises its merge level by one and retires the unit
// that stood there. Both need the same merge level, below the cap: with a cap of 5, two units at 4
// become one at 5, while two at 5 are refused. Config ids are not compared here. A refusal changes
// no location or unit.
bool BattleExtension::ApplyMerge(const PlayerPtr& battle_player, BattleFixedLocationType fixed_location_type,
                                 std::int32_t fixed_location_id, std::int32_t target_fixed_location_id,
                                 BattleContext& context) {
    // With equal ids one unit would be both the survivor and the one marked for removal.
    if (!battle_player || fixed_location_id == target_fixed_location_id) return false;
    const std::int32_t player_id = battle_player_id_of(*battle_player);
    const auto camp = camp_of(*battle_player);
    LocationPtr source;
    LocationPtr target;
    UnitPtr moved;
    UnitPtr merged_away;
    const bool found = TryGetFixedLocation(*context.Battle, camp, fixed_location_type, fixed_location_id,
                                           target_fixed_location_id, source, target) &&
                       try_first_unit(source, context, moved) && try_first_unit(target, context, merged_away);
    // found is tested first because the comparisons dereference both units.
    if (!found || merge_level_of(*moved) != merge_level_of(*merged_away) ||
        merge_level_of(*moved) >= max_merge_level_of(*context.Battle)) {
        context.AddEventLog("{0} Apply Merge {1}, {2}, {3} Failed", player_id, EnumText(fixed_location_type),
                            fixed_location_id, target_fixed_location_id);
        return false;
    }
    // Saved before the lists are cleared. The same entry is then filed on the target, so the lists
    // and the unit's FixedLocationId agree.
    const auto moved_entry = source->UnitList[0];
    source->UnitList.Clear();
    target->UnitList.Clear();
    target->UnitList.Add(moved_entry);
    moved->FixedLocationId = target_fixed_location_id;
    // The merged unit stands on the slot itself: production adds the deploy offset, a merge does not.
    moved->ColliderInfo->Collider->Rect->Position = copy_of(target->Position);
    Upgrade(moved, 1, context);
    SetStatus(merged_away, BattleUnitStatus_WaitRemoveByMerge, nullptr, context);
    context.AddEventLog("{0} Apply Merge {1}, {2}, {3} Success", player_id, EnumText(fixed_location_type),
                        fixed_location_id, target_fixed_location_id);
    // Passing true forces production even if the slot's EnableProduce is off. It runs after the
    // list swap and the upgrade, so the moved unit is the one that produces, with its new merge
    // level.
    if (fixed_location_type == BattleFixedLocationType_Producer)
        TryTriggerProduce(target, true, camp, context);
    if (const auto pool =
            FindCardTypePool(battle_player, CommonExtension::ToResourceType(fixed_location_type)))
        ++pool->MergeTimes;
    // Raised last, so listeners see the final lists, levels and statuses.
    context.OnApplyMerge.Invoke(battle_player, fixed_location_type, fixed_location_id,
                                target_fixed_location_id, moved, merged_away);
    return true;
}

// Adds to the unit's merge level, then refreshes its base values from config with both factors at
// one. It applies no cap of its own; ApplyMerge checks the cap beforehand.
void BattleExtension::Upgrade(const UnitPtr& unit, std::int32_t increase_level, BattleContext& context) {
    if (!unit || !unit->ConfigReference) return;
    unit->ConfigReference->MergeLevel += increase_level;
    const IConfigSource* config = nullptr;
    if (!context.TryGetConfigManager("Upgrade", config)) return;
    BattlePropertyConfigExtension::RefreshPropertyBaseValue(unit, *config, Fix64::One, Fix64::One);
}

// Scans the cached units of one camp and type. The result is 0 if there is no such group, if it is
// empty, or if no level exceeds 0.
std::int32_t BattleExtension::MaxMergeLevel(Common::BattleCamp battle_camp, BattleUnitType unit_type,
                                            const BattleContext& context) {
    const BattleUnitCache::UnitDict* units = nullptr;
    if (!context.UnitCache || !context.UnitCache->TryGetUnitDict(Combine(battle_camp, unit_type), units))
        return 0;
    std::int32_t max_level = 0;
    for (const auto& [id, unit] : *units)
        max_level = std::max(max_level, merge_level_of(*unit));
    return max_level;
}

// Groups occupied locations of one type by merge level and keeps groups of two or more. With a cap
// of 3 and slots at levels 1, 2, 1 and 3, the level 3 slot is skipped, level 2 has no partner, and
// one group of level 1 with two locations remains. The cap test matches the one in ApplyMerge.
bool BattleExtension::TryGetEnableMergeLocation(const PlayerPtr& battle_player,
                                                BattleFixedLocationType fixed_location_type,
                                                const BattleContext& context,
                                                std::vector<BattleMergeGroup>& merge_group_list) {
    // Cleared before the first exit, so a false result leaves an empty list.
    merge_group_list.clear();
    if (!battle_player) return false;
    LocationGroupPtr group;
    if (!FindFixedLocationGroup(context.Battle->BattleMap, camp_of(*battle_player), fixed_location_type,
                                group))
        return false;
    const std::int32_t max_level = max_merge_level_of(*context.Battle);
    std::vector<BattleMergeGroup> groups;
    for (const auto& [id, location] : group->FixedLocationDict) {
        UnitPtr unit;
        if (!try_first_unit(location, context, unit)) continue;
        const std::int32_t level = merge_level_of(*unit);
        if (level >= max_level) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const BattleMergeGroup& candidate) {
            return candidate.MergeLevel == level;
        });
        // push_back may reallocate and invalidate the iterator, so it is set again to the new last
        // element.
        if (it == groups.end()) {
            groups.push_back(BattleMergeGroup{level, {}});
            it = groups.end() - 1;
        }
        it->LocationList.push_back(location);
    }
    for (auto& candidate : groups)
        if (candidate.LocationList.size() >= 2) merge_group_list.push_back(std::move(candidate));
    return !merge_group_list.empty();
}

// Returns the config ids found on at least two locations of the camp. Towers and producers feed
// the same counts, so one id on a tower slot and one on a producer slot reach 2 together.
// Locations without a known first unit add nothing.
std::vector<std::int32_t> BattleExtension::CalculateEnableGobbleUnit(const Battle& battle,
                                                                     Common::BattleCamp battle_camp,
                                                                     const BattleContext& context) {
    std::vector<std::pair<std::int32_t, std::int32_t>> counts;  // config id, count in first-seen order
    for (const auto type : {BattleFixedLocationType_Tower, BattleFixedLocationType_Producer}) {
        LocationGroupPtr group;
        if (!FindFixedLocationGroup(battle.BattleMap, battle_camp, type, group)) continue;
        for (const auto& [id, location] : group->FixedLocationDict) {
            UnitPtr unit;
            if (!try_first_unit(location, context, unit)) continue;
            const std::int32_t config_id = unit->ConfigReference->ConfigId;
            // A linear search over a vector keeps the result in the order the locations are
            // walked.
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const auto& c) { return c.first == config_id; });
            if (it == counts.end())
                counts.emplace_back(config_id, 1);
            else
                ++it->second;
        }
    }
    std::vector<std::int32_t> result;
    for (const auto& [config_id, count] : counts)
        if (count >= 2) result.push_back(config_id);
    return result;
}

// Replaces the unit on a location with one from another card of the same type pool, keeping Level,
// MergeLevel and Stage. The checks run before the old unit is marked, so a false return leaves the
// location as it was.
bool BattleExtension::apply_conversion(const PlayerPtr& battle_player, const LocationPtr& fixed_location,
                                       BattleContext& context) {
    UnitPtr unit;
    if (!battle_player || !try_first_unit(fixed_location, context, unit)) {
        context.AddEventLog("apply_conversion error, fixed_location was empty");
        return false;
    }
    BattleUnitType unit_type;
    Common::BattleCamp camp;
    Parse(unit->ClassifyId, camp, unit_type);
    const auto pool = FindCardTypePool(battle_player, CommonExtension::ToResourceType(unit_type));
    if (!pool) {
        context.AddEventLog("apply_conversion error, not found card_type_pool: {0}", EnumText(unit_type));
        return false;
    }
    const auto& reference = *unit->ConfigReference;
    const std::vector<std::int32_t> except{reference.ConfigId};
    const auto card = random_card(battle_player, pool, context, &except);
    if (!card) {
        // Only the converted unit's own card is in the pool: nothing to convert into.
        context.AddEventLog("apply_conversion error, no other card in card_type_pool: {0}",
                            EnumText(unit_type));
        return false;
    }
    const IConfigSource* config = nullptr;
    if (!context.TryGetConfigManager("apply_conversion", config)) return false;
    if (!config->Config<TarvaneBattleUnitConfig>(card->ReferenceId)) {
        // The old unit stays rather than leaving the slot empty.
        context.AddEventLog("apply_conversion error, not found unit config: {0}", card->ReferenceId);
        return false;
    }
    // Marks the whole slot, not just its first unit; entries the cache does not know are passed
    // over.
    for (std::size_t i = 0; i < fixed_location->UnitList.size(); ++i) {
        UnitPtr standing;
        if (context.UnitCache->TryGetUnit(fixed_location->UnitList[i], standing))
            SetStatus(standing, BattleUnitStatus_WaitRemoveByConversion, nullptr, context);
    }
    // reference still points into the old unit, which the local pointer keeps alive. Passing the
    // location makes production place the new unit there and append it to the slot's list.
    ProduceUnit(context, camp, unit_type, card->ReferenceId, reference.Level, reference.MergeLevel,
                reference.Stage, Fix64::One, Fix64::One, nullptr, fixed_location, false, 1, 0, nullptr);
    return true;
}

// Lets a unit absorb another with the same ConfigId on the same location type. The gobbler keeps
// its slot and goes through Upgrade, while the victim is marked for removal.
bool BattleExtension::apply_gobble(const PlayerPtr& battle_player,
                                   BattleFixedLocationType fixed_location_type,
                                   std::int32_t fixed_location_id, BattleContext& context) {
    if (!battle_player) return false;
    LocationGroupPtr group;
    if (!FindFixedLocationGroup(context.Battle->BattleMap, camp_of(*battle_player), fixed_location_type,
                                group)) {
        context.AddEventLog("apply_gobble error, not found fixed_location_type: {0}",
                            EnumText(fixed_location_type));
        return false;
    }
    const auto* location = group->FixedLocationDict.Find(fixed_location_id);
    UnitPtr gobbler;
    if (!location || !try_first_unit(*location, context, gobbler)) {
        context.AddEventLog("apply_gobble error, not found fixed_location_id: {0}", fixed_location_id);
        return false;
    }
    UnitPtr victim;
    for (const auto& [id, other] : group->FixedLocationDict) {
        // The gobbler's own slot would match its own config id, so it is skipped.
        if (id == fixed_location_id) continue;
        UnitPtr unit;
        if (!try_first_unit(other, context, unit)) continue;
        if (unit->ConfigReference->ConfigId != gobbler->ConfigReference->ConfigId) continue;
        // The lowest Level is chosen, and the strict comparison keeps the first of equals: with
        // Levels 3, 1 and 1 the second unit is taken, not the third.
        if (!victim || unit->ConfigReference->Level < victim->ConfigReference->Level) victim = unit;
    }
    if (!victim) {
        context.AddEventLog("apply_gobble error, not found same unit: {0}", fixed_location_id);
        return false;
    }
    Upgrade(gobbler, victim->ConfigReference->Level, context);
    SetStatus(victim, BattleUnitStatus_WaitRemoveByGobble, nullptr, context);
    return true;
}

}  // namespace DIDadezazev::Battle
