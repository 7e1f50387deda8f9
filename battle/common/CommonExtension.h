#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {
class TarvaneBattleLevelConfig;
}

namespace DIDadezazev::Battle {

// Shared static rules of the battle, the battle client, the servers and the lobby: the timer
// records, ids and camps, the fixed enum mappings, raw Fix64 conversions and map helpers.
class CommonExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using SchedulerFloat = Common::SchedulerFloat;
    using SchedulerLong = Common::SchedulerLong;
    using SchedulerFix64 = Common::SchedulerFix64;
    using SchedulerCounterFix64 = Common::SchedulerCounterFix64;
    using SchedulerLoopCounterInt32 = Common::SchedulerLoopCounterInt32;

    template <class T>
    using BoolAction = std::function<bool(const T&)>;

    // Timers. A timer has arrived when escape_value is at or past value; Tick never resets by
    // itself, and a period of 0 or less never fires. Every operation returning the record returns
    // the one it was given; a missing record is left alone.
    static std::shared_ptr<SchedulerFloat> Init(const std::shared_ptr<SchedulerFloat>& s, float v);
    static std::shared_ptr<SchedulerFloat> Reset(const std::shared_ptr<SchedulerFloat>& s);
    static bool Tick(const std::shared_ptr<SchedulerFloat>& s, float dt);
    static bool IsArrived(const std::shared_ptr<SchedulerFloat>& s);
    // escape_value / value clamped to [0, 1]; a zero period answers 1 once arrived, else 0.
    static float Percent(const std::shared_ptr<SchedulerFloat>& s);

    static std::shared_ptr<SchedulerLong> Init(const std::shared_ptr<SchedulerLong>& s, int64_t v);
    static std::shared_ptr<SchedulerLong> Reset(const std::shared_ptr<SchedulerLong>& s, int64_t v);
    static bool Tick(const std::shared_ptr<SchedulerLong>& s, int64_t dt);
    // Takes one period off and keeps the overshoot, for fixed-step loops.
    static std::shared_ptr<SchedulerLong> Sub(const std::shared_ptr<SchedulerLong>& s, int64_t v);

    static std::shared_ptr<SchedulerFix64> Init(const std::shared_ptr<SchedulerFix64>& s, float v);
    static std::shared_ptr<SchedulerFix64> Init(const std::shared_ptr<SchedulerFix64>& s, Fix64 v);
    static std::shared_ptr<SchedulerFix64> InitRaw(const std::shared_ptr<SchedulerFix64>& s, int64_t rv);
    static std::shared_ptr<SchedulerFix64> Reset(const std::shared_ptr<SchedulerFix64>& s);
    static bool Tick(const std::shared_ptr<SchedulerFix64>& s, Fix64 dt);
    static bool IsArrived(const std::shared_ptr<SchedulerFix64>& s);
    // escape_value / value clamped to [0, 1]; a zero period answers 1 once arrived, else 0.
    static float Percent(const std::shared_ptr<SchedulerFix64>& s);
    static Fix64 GetRemainingValue(const std::shared_ptr<SchedulerFix64>& s);

    // A repeating timer with a limited number of firings; unlike Tick it fires at most once per
    // call, carries the overshoot past the period, and a period of 0 or less fires every call.
    static std::shared_ptr<SchedulerCounterFix64> Init(const std::shared_ptr<SchedulerCounterFix64>& s,
                                                       float v, int32_t count);
    static std::shared_ptr<SchedulerCounterFix64> Init(const std::shared_ptr<SchedulerCounterFix64>& s,
                                                       Fix64 v, int32_t count);
    static bool TickCount(const std::shared_ptr<SchedulerCounterFix64>& s, Fix64 dt);
    static std::shared_ptr<SchedulerCounterFix64> Reset(const std::shared_ptr<SchedulerCounterFix64>& s);
    // current_count / count, not clamped; a count of 0 has nothing left to fire and answers 1.
    static float Percent(const std::shared_ptr<SchedulerCounterFix64>& s);

    // A cursor that hands out value_list in order and may start over from the first id.
    static void SetMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t max, bool allow_loop);
    static bool Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, int32_t& value);
    static bool Next(const std::shared_ptr<SchedulerLoopCounterInt32>& s, bool allow_loop, int32_t& value);
    // A missing cursor has nothing more to hand out.
    static bool IsMax(const std::shared_ptr<SchedulerLoopCounterInt32>& s);

    // Restarts a cast's interval and swing timers; an absent cast is ignored.
    static void Reset(const std::shared_ptr<BattleUnitCastProperty>& cast);

    // Ids and camps. A full id packs a main id with a level 0..99 as id * 100 + level.
    static int32_t FullID(int32_t id, int32_t level);
    static int32_t ParseMainID(int32_t full_id);
    static int32_t ParseLevel(int32_t full_id);
    static Common::BattleCamp OppositeBattleCamp(Common::BattleCamp battle_camp);

    // The fixed mappings between the three enums that classify a unit; unlisted values give 0.
    static BattleUnitType ToBattleUnitType(BattleFixedLocationType fixed_location_type);
    static BattleUnitType ToBattleUnitType(Common::ResourceType resource_type);
    static Common::ResourceType ToResourceType(BattleFixedLocationType fixed_location_type);
    static Common::ResourceType ToResourceType(BattleUnitType unit_type);
    static BattleFixedLocationType ToFixedLocationType(BattleUnitType unit_type);
    static BattleFixedLocationType ToFixedLocationType(Common::ResourceType resource_type);

    // Coarse direction tests: the main direction and three steps on either side.
    static bool IsUp(BattleDirection d);
    static bool IsRight(BattleDirection d);
    static bool IsDown(BattleDirection d);
    static bool IsLeft(BattleDirection d);

    // The raw int64 a schema stores for a Fix64 (value x 2^32).
    static int64_t ConvertFix64RawValue(float number);
    static int64_t ConvertFix64RawValue(int32_t number);
    // Only the low 32 bits of number count.
    static int64_t ConvertFix64RawValue(int64_t number);

    // The value under key; when absent a default-made value (a new record for message values) is
    // stored first. Works on message maps and on the program's own maps. The value is returned
    // by copy (a shared record for message values): a reference into an insertion-ordered map
    // would not survive the next insertion.
    template <class Map, class Key>
    static typename Map::mapped_type EnsureGetValue(Map& map, const Key& key);

    // map becomes a copy of target_map in target_map's order; message values are shared.
    template <class Map>
    static void Sync(Map& map, const Map& target_map);
    // Sets every entry of target_map into map without clearing; a key already in map keeps its
    // place and takes target_map's value.
    template <class Map>
    static void Append(Map& map, const Map& target_map);

    // The first element of list for which action is true, or null.
    template <class List, class Predicate>
    static auto Find(const List& list, const Predicate& action)
        -> std::remove_cvref_t<decltype(*list.begin())>;

    // Battle players (battle creation). battle must already hold its map, level and pools. Defined
    // with the creation rules they use (battle/core/CommonExtensionBattlePlayer.cpp).
    static std::shared_ptr<BattlePlayer> GenerateBattlePlayer(
        Common::PlayerData& player_data, const std::string& player_id, int32_t battle_player_id,
        Common::BattleCamp battle_camp, int32_t initial_energy, const IConfigSource& config_manager,
        const TarvaneBattleLevelConfig& level_config, const std::vector<int32_t>* producer_id_list,
        const Battle& battle);
    // Card pools and base unit from the player's active deck; missing deck entries are added.
    static void SyncCard(const std::shared_ptr<BattlePlayer>& battle_player, Common::PlayerData& player_data,
                         const TarvaneBattleLevelConfig& level_config, const IConfigSource& config_manager);
    // The player's active deck, created empty when none is stored.
    static std::shared_ptr<Common::PrepareGroup> GetCurrentPrepareGroup(Common::PlayerData& player_data);

private:
    template <class Map>
    static constexpr bool is_message_map = requires(Map& map, const typename Map::key_type& key,
                                                    const typename Map::mapped_type& value) {
        map.Find(key);
        map.Set(key, value);
    };

    template <class T>
    static T make_default() {
        if constexpr (requires { typename T::element_type; })
            return std::make_shared<typename T::element_type>();
        else
            return T{};
    }
};

template <class Map, class Key>
typename Map::mapped_type CommonExtension::EnsureGetValue(Map& map, const Key& key) {
    using Value = typename Map::mapped_type;
    if constexpr (is_message_map<Map>) {
        if (const Value* found = map.Find(key)) return *found;
        Value value = make_default<Value>();
        map.Set(key, value);
        return value;
    } else {
        auto found = map.find(key);
        if (found != map.end()) return found->second;
        return map.emplace(key, make_default<Value>()).first->second;
    }
}

template <class Map>
void CommonExtension::Sync(Map& map, const Map& target_map) {
    if (&map == &target_map) return;  // clearing first would lose the entries to copy
    map.clear();
    Append(map, target_map);
}

template <class Map>
void CommonExtension::Append(Map& map, const Map& target_map) {
    if (&map == &target_map) return;
    for (const auto& [key, value] : target_map) {
        if constexpr (is_message_map<Map>)
            map.Set(key, value);
        else
            map[key] = value;
    }
}

template <class List, class Predicate>
auto CommonExtension::Find(const List& list, const Predicate& action)
    -> std::remove_cvref_t<decltype(*list.begin())> {
    for (const auto& element : list) {
        if (action(element)) return element;
    }
    return {};
}

}  // namespace DIDadezazev::Battle
