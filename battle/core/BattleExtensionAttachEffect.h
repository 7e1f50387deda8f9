#pragma once

#include "battle/config/IConfigSource.h"
#include "battle/core/BattleExtensionTypes.h"
#include "schemas/BattleLevel.msg.h"

namespace DIDadezazev {
class TarvaneBattleElementConfig;
}  // namespace DIDadezazev

namespace DIDadezazev::Battle {

// Attached effects and casts.
namespace BattleExtension {

// Attached effects. An effect's id keys the effect on the unit and every modifier it adds, so
// a unit carries at most one effect per element main id.
std::shared_ptr<BattleAttachEffect> CreateAttachEffect(const TarvaneBattleElementConfig& element_config,
                                                       const IConfigSource& config_manager);

// Replaces an effect with the same id (its modifiers removed first) by a copy of this one.
void OnAttach(const UnitPtr& battle_unit, const std::shared_ptr<BattleAttachEffect>& attach_effect);

void OnDetach(const UnitPtr& battle_unit, std::int32_t affect_id);

bool IsValueContain(BattleUnitSpecialAdvanced special_advance, std::int32_t value);

bool IsValueContain(BattleLevelModuleValue module_value, std::int32_t value);

// A cast with empty power, range and target count and timers that have no period yet.
std::shared_ptr<BattleUnitCastProperty> CreateCastProperty(
    const std::shared_ptr<BattleUnitProperty>& property);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
