#pragma once

#include <cstdint>
#include <memory>

#include "battle/config/IConfigSource.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {
class TarvaneBattleUnitConfig;
class TarvaneResourceConfig;
}  // namespace DIDadezazev

namespace DIDadezazev::Battle {

// A unit's property record computed from configuration: the unit row, the upgrade-card row of
// its card level (absolute values) and the battle-merge row of its merge level (growth
// factors), with a stage count and optional hit-point and attack multipliers. Serves the battle
// and the lobby's card windows alike. Missing rows are warnings; the unit keeps what it had.
class BattlePropertyConfigExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using UnitPropertyPtr = std::shared_ptr<BattleUnitProperty>;

    static UnitPropertyPtr CreateUnitProperty(const TarvaneBattleUnitConfig& unit_config,
                                              std::int32_t card_level, std::int32_t merge_level,
                                              std::int32_t stage, const IConfigSource& config_manager,
                                              Fix64 hp_factor, Fix64 attack_factor, bool is_pvp);
    // Builds the unit's record from the row of its config_reference.
    static void InitUnitProperty(const std::shared_ptr<BattleUnit>& unit, const IConfigSource& config_manager,
                                 Fix64 hp_factor, Fix64 attack_factor, bool is_pvp);
    // Recomputes the level-dependent values of the unit's record (after a merge or a gobble).
    static void RefreshPropertyBaseValue(const std::shared_ptr<BattleUnit>& unit,
                                         const IConfigSource& config_manager, Fix64 hp_factor,
                                         Fix64 attack_factor);
    // Base values only: modifiers on power, range, defence, move speed and target count stay;
    // hp (then full), produce interval and the cast timers are new records.
    static void RefreshBaseValue(const UnitPropertyPtr& property, const TarvaneBattleUnitConfig& unit_config,
                                 std::int32_t card_level, std::int32_t merge_level, std::int32_t stage,
                                 const IConfigSource& config_manager, Fix64 hp_factor, Fix64 attack_factor);

    // The cost of upgrading a producer or tower card below its maximum level: the card's own
    // resource and the upgrade row's stage count; false with both 0 otherwise.
    static bool TryFindUpgradeInfo(const TarvaneResourceConfig& resource_config, std::int32_t current_level,
                                   const IConfigSource& config_manager, std::int32_t& upgrade_resource_id,
                                   std::int32_t& upgrade_cost);

    // The row of a level among rows with consecutive ids from base_id (levels start at 1).
    static std::int32_t convert_config_id(std::int32_t base_id, std::int32_t level);
    // base + floor(base x factor), the product taken and floored in single precision.
    static std::int32_t merge_value(std::int32_t base, float factor);
    // base + base x factor in single precision.
    static float merge_value(float base, float factor);
    static std::int32_t stage_value(std::int32_t per_stage_value, std::int32_t stage);

private:
    static void init(const UnitPropertyPtr& property, const TarvaneBattleUnitConfig& unit_config,
                     bool is_pvp);
};

}  // namespace DIDadezazev::Battle
