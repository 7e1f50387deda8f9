#pragma once

#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev::Battle {

class BattleContext;

// Production of units and products.
namespace BattleExtension {

// Creates units of a camp and type from configuration; the list of what was produced.
UnitList ProduceUnit(BattleContext& context, Common::BattleCamp produce_battle_camp,
                     BattleUnitType produce_unit_type, std::int32_t config_id, std::int32_t card_level,
                     std::int32_t merge_level, std::int32_t stage, Fix64 hp_factor, Fix64 attack_factor,
                     const UnitPtr& src_unit, const LocationPtr& fixed_location,
                     bool use_src_unit_init_position, std::int32_t formation_count,
                     std::int32_t formation_index, const std::shared_ptr<BattleUnitDropData>& drop_data);

// The units a producer produces once (its Produce affect names what).
UnitList Produce(const UnitPtr& producer, BattleContext& context);

bool TryTriggerProduce(const LocationPtr& fixed_location, bool enable_produce, Common::BattleCamp battle_camp,
                       BattleContext& context);

// A product released by src_unit carrying the cast's power; null when the row is missing.
UnitPtr ProduceProduct(BattleContext& context, std::int32_t product_id,
                       const std::shared_ptr<BattleProperty>& power_property,
                       const std::shared_ptr<BattleAffect>& src_affect, const UnitPtr& src_unit,
                       const UnitPtr& target_unit);

bool TryFindLinkPath(const std::shared_ptr<BattleMap>& battle_map, BattleClassifyID classify_id,
                     std::int32_t link_path_id, std::shared_ptr<BattleLinkPath>& link_path);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
