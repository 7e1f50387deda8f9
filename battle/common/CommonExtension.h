#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Shared rules of the battle, the battle client, the servers and the lobby, one header per concern:
// the map helpers here, the timer records (CommonExtensionScheduler.h), ids, camps and the fixed
// enum mappings (CommonExtensionIds.h), battle players (core/CommonExtensionBattlePlayer.h).
namespace CommonExtension {

using Fix64 = platform::fix64::Fix64;
using SchedulerFloat = Common::SchedulerFloat;
using SchedulerLong = Common::SchedulerLong;
using SchedulerFix64 = Common::SchedulerFix64;
using SchedulerCounterFix64 = Common::SchedulerCounterFix64;
using SchedulerLoopCounterInt32 = Common::SchedulerLoopCounterInt32;

template <class T>
using BoolAction = std::function<bool(const T&)>;

// The value under key; when absent a default-made value (a new record for message values) is
// stored first. Works on message maps and on the program's own maps. The value is returned
// by copy (a shared record for message values): a reference into an insertion-ordered map
// would not survive the next insertion.
template <class Map, class Key>
typename Map::mapped_type EnsureGetValue(Map& map, const Key& key);

// map becomes a copy of target_map in target_map's order; message values are shared.
template <class Map>
void Sync(Map& map, const Map& target_map);

// Sets every entry of target_map into map without clearing; a key already in map keeps its
// place and takes target_map's value.
template <class Map>
void Append(Map& map, const Map& target_map);

// The first element of list for which action is true, or null.
template <class List, class Predicate>
auto Find(const List& list, const Predicate& action) -> std::remove_cvref_t<decltype(*list.begin())>;

// Steps of the map templates below.

template <class Map>
inline constexpr bool is_message_map = requires(Map& map, const typename Map::key_type& key,
                                                const typename Map::mapped_type& value) {
    map.Find(key);
    map.Set(key, value);
};

template <class T>
T make_default() {
    if constexpr (requires { typename T::element_type; })
        return std::make_shared<typename T::element_type>();
    else
        return T{};
}

}  // namespace CommonExtension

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
