#pragma once

#include <cstdint>
#include <memory>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Ids, camps, directions and the conversions between unit, resource and location types.
namespace CommonExtension {

// Ids and camps. A full id packs a main id with a level 0..99 as id * 100 + level.
int32_t FullID(int32_t id, int32_t level);

int32_t ParseMainID(int32_t full_id);

int32_t ParseLevel(int32_t full_id);

Common::BattleCamp OppositeBattleCamp(Common::BattleCamp battle_camp);

// The fixed mappings between the three enums that classify a unit; unlisted values give 0.
BattleUnitType ToBattleUnitType(BattleFixedLocationType fixed_location_type);

BattleUnitType ToBattleUnitType(Common::ResourceType resource_type);

Common::ResourceType ToResourceType(BattleFixedLocationType fixed_location_type);

Common::ResourceType ToResourceType(BattleUnitType unit_type);

BattleFixedLocationType ToFixedLocationType(BattleUnitType unit_type);

BattleFixedLocationType ToFixedLocationType(Common::ResourceType resource_type);

// Coarse direction tests: the main direction and three steps on either side.
bool IsUp(BattleDirection d);

bool IsRight(BattleDirection d);

bool IsDown(BattleDirection d);

bool IsLeft(BattleDirection d);

// The raw int64 a schema stores for a Fix64 (value x 2^32).
int64_t ConvertFix64RawValue(float number);

int64_t ConvertFix64RawValue(int32_t number);

// Only the low 32 bits of number count.
int64_t ConvertFix64RawValue(int64_t number);

// The player's active deck, created empty when none is stored.
std::shared_ptr<Common::PrepareGroup> GetCurrentPrepareGroup(Common::PlayerData& player_data);

}  // namespace CommonExtension

}  // namespace DIDadezazev::Battle
