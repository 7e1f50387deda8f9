#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/IConfigSource.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "lobby/common/CardPropertyRowUI.h"
#include "platform/engine/scene/Color.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

// What the card views share: property sets of a card at a level, the rows comparing two sets,
// the rarity display and the kind label.
class CardPropertyRows {
public:
    // The unit's properties at a card level, merge level 1, a stage, factors one, not PVP; none
    // when the unit row is missing.
    static std::shared_ptr<Battle::BattleUnitProperty> PropertyAt(const TarvaneResourceConfig& row,
                                                                  std::int32_t level, std::int32_t stage,
                                                                  const IConfigSource& config);
    // The rows comparing current with next for a card kind: a tower without "Hp", a producer with
    // it, any other kind none; a row whose two values are both 0 is left out.
    static std::vector<CardPropertyClass> Build(std::int32_t resource_type,
                                                const Battle::BattleUnitProperty* current,
                                                const Battle::BattleUnitProperty* next);
    // "Hero" for a producer, "Tower" for a tower, empty otherwise.
    static std::string TypeName(std::int32_t resource_type);
    // Rarity name and colour of a card rarity.
    static void GetDisplayParameter(std::int32_t rare_type, std::string& rare_name,
                                    platform::engine::Color& color);
    // The cards needed to leave `level`; false at MaxLevel, for kinds without upgrades and for
    // missing rows.
    static bool TryFindNeed(const TarvaneResourceConfig& row, std::int32_t level, const IConfigSource& config,
                            std::int32_t& need);
};

}  // namespace DIDadezazev
