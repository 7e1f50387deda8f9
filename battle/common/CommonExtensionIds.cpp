/*
 * Packs and unpacks level-carrying ids, translates between the enums that classify a unit, tests
 * directions and scales numbers to raw fixed-point values. These are pure computations that keep
 * no state, so call order doesn't matter; the exception is the deck lookup at the end, which can
 * insert a record into the player data it is given. The enum switches send unlisted values to a
 * fallback instead of failing, so a caller can't tell a fallback from a real match.
 */
#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtension.h"

namespace DIDadezazev::Battle {

namespace {

using Common::BattleCamp;
using Common::ResourceType;

}  // namespace

// int32 arithmetic that wraps instead of overflowing.
int32_t CommonExtension::FullID(int32_t id, int32_t level) {
    // Id 1203 at level 5 gives 120305. The level is not checked: 100 would carry into the main id,
    // as 12 with level 100 gives 1300, which reads back as 13 with level 0.
    return static_cast<int32_t>(static_cast<uint32_t>(id) * 100u + static_cast<uint32_t>(level));
}

int32_t CommonExtension::ParseMainID(int32_t full_id) {
    // Division drops the two level digits, so 120305 gives 1203.
    return full_id / 100;
}

int32_t CommonExtension::ParseLevel(int32_t full_id) {
    // The remainder takes the sign of full_id: 120305 gives 5, but -1205 gives -5.
    return full_id % 100;
}

Common::BattleCamp CommonExtension::OppositeBattleCamp(BattleCamp battle_camp) {
    switch (battle_camp) {
        case BattleCamp::BattleCamp_Camp_1:
            return BattleCamp::BattleCamp_Camp_2;
        case BattleCamp::BattleCamp_Camp_2:
            return BattleCamp::BattleCamp_Camp_1;
        default:
            // Any value but the two playing camps has no opponent, so callers must be ready for
            // None.
            return BattleCamp::BattleCamp_Camp_None;
    }
}

BattleUnitType CommonExtension::ToBattleUnitType(BattleFixedLocationType fixed_location_type) {
    switch (fixed_location_type) {
        case BattleFixedLocationType::BattleFixedLocationType_Tower:
            return BattleUnitType::Tower;
        case BattleFixedLocationType::BattleFixedLocationType_Producer:
            return BattleUnitType::Producer;
        case BattleFixedLocationType::BattleFixedLocationType_Base:
            return BattleUnitType::Base;
        default:
            // No fixed location maps to Soldier; only the resource type overload below yields it.
            return BattleUnitType::Product;
    }
}

BattleUnitType CommonExtension::ToBattleUnitType(ResourceType resource_type) {
    switch (resource_type) {
        case ResourceType::ResourceType_Producer:
            return BattleUnitType::Producer;
        case ResourceType::ResourceType_Tower:
            return BattleUnitType::Tower;
        case ResourceType::ResourceType_Soldier:
            return BattleUnitType::Soldier;
        case ResourceType::ResourceType_Base:
            return BattleUnitType::Base;
        default:
            return BattleUnitType::Product;
    }
}

Common::ResourceType CommonExtension::ToResourceType(BattleFixedLocationType fixed_location_type) {
    switch (fixed_location_type) {
        case BattleFixedLocationType::BattleFixedLocationType_Tower:
            return ResourceType::ResourceType_Tower;
        case BattleFixedLocationType::BattleFixedLocationType_Producer:
            return ResourceType::ResourceType_Producer;
        case BattleFixedLocationType::BattleFixedLocationType_Base:
            return ResourceType::ResourceType_Base;
        default:
            return ResourceType::ResourceType_Currency;
    }
}

// Not a full inverse of ToBattleUnitType: Soldier is not listed here, so ResourceType_Soldier
// converted to a unit type and back ends as ResourceType_Currency.
Common::ResourceType CommonExtension::ToResourceType(BattleUnitType unit_type) {
    switch (unit_type) {
        case BattleUnitType::Tower:
            return ResourceType::ResourceType_Tower;
        case BattleUnitType::Producer:
            return ResourceType::ResourceType_Producer;
        case BattleUnitType::Base:
            return ResourceType::ResourceType_Base;
        default:
            return ResourceType::ResourceType_Currency;
    }
}

BattleFixedLocationType CommonExtension::ToFixedLocationType(BattleUnitType unit_type) {
    switch (unit_type) {
        case BattleUnitType::Tower:
            return BattleFixedLocationType::BattleFixedLocationType_Tower;
        case BattleUnitType::Producer:
            return BattleFixedLocationType::BattleFixedLocationType_Producer;
        case BattleUnitType::Base:
            return BattleFixedLocationType::BattleFixedLocationType_Base;
        default:
            return BattleFixedLocationType::BattleFixedLocationType_None;
    }
}

BattleFixedLocationType CommonExtension::ToFixedLocationType(ResourceType resource_type) {
    switch (resource_type) {
        case ResourceType::ResourceType_Producer:
            return BattleFixedLocationType::BattleFixedLocationType_Producer;
        case ResourceType::ResourceType_Tower:
            return BattleFixedLocationType::BattleFixedLocationType_Tower;
        case ResourceType::ResourceType_Base:
            return BattleFixedLocationType::BattleFixedLocationType_Base;
        default:
            // Soldiers and currency land here, as they have no fixed location type.
            return BattleFixedLocationType::BattleFixedLocationType_None;
    }
}

// Directions run clockwise from Up (0) in sixteen steps: Right 4, Down 8, Left 12.
bool CommonExtension::IsUp(BattleDirection d) {
    const int32_t v = static_cast<int32_t>(d);
    // Up sits at the wrap point of the circle, so its range is split in two: 13 to 15 before it
    // and 0 to 3 from it on.
    return (v >= 13 && v <= 15) || (v >= 0 && v <= 3);
}

bool CommonExtension::IsRight(BattleDirection d) {
    const int32_t v = static_cast<int32_t>(d);
    // The ranges overlap on the diagonals: 2 is both up and right, while 4 is right only. Values
    // outside 0 to 15 fail all four tests.
    return v >= 1 && v <= 7;
}

bool CommonExtension::IsDown(BattleDirection d) {
    const int32_t v = static_cast<int32_t>(d);
    return v >= 5 && v <= 11;
}

bool CommonExtension::IsLeft(BattleDirection d) {
    const int32_t v = static_cast<int32_t>(d);
    return v >= 9 && v <= 15;
}

int64_t CommonExtension::ConvertFix64RawValue(float number) {
    return Fix64(number).Raw();
}

int64_t CommonExtension::ConvertFix64RawValue(int32_t number) {
    // Multiplying instead of shifting keeps negative numbers plain: -1 gives -4294967296. Every
    // int32 fits, since even the lowest, -2^31, scales to exactly -2^63.
    return static_cast<int64_t>(number) * (int64_t{1} << 32);
}

int64_t CommonExtension::ConvertFix64RawValue(int64_t number) {
    // The shift is done unsigned so that high bits fall away without signed overflow: 2^32 + 1
    // gives the same raw value as 1.
    return static_cast<int64_t>(static_cast<uint64_t>(number) << 32);
}

std::shared_ptr<Common::PrepareGroup> CommonExtension::GetCurrentPrepareGroup(
    Common::PlayerData& player_data) {
    // A missing deck is stored under the active id as well as returned, so this call can change
    // player_data. The result is the stored record itself, and edits to it reach the player.
    return EnsureGetValue(player_data.PrepareGroupDict, player_data.ActivePrepareGroupId);
}

}  // namespace DIDadezazev::Battle
