#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "battle/core/BattleExtensionTypes.h"

namespace DIDadezazev {
class TarvaneBattleLevelConfig;
class TarvaneBattleMapConfig;
}  // namespace DIDadezazev

namespace DIDadezazev::Battle {

class BattleContext;
class BattleTreasureChestOpener;
class IRandom;

// Battle creation and wave starts.
namespace BattleExtension {

// Battle creation (the lobby server's rules; clients only receive copies). A configuration
// that cannot make a playable battle (no map row, no camp-1 locations, no unlocked start
// wave, missing players, a wave chain that loops) answers null with an event-log line. Seeds
// and monster-collection draws come from clock-seeded generators, or from seed_random.
using PlayerDataList = std::vector<std::shared_ptr<Common::PlayerData>>;
using EventLog = std::function<void(const std::string&)>;

// The chest opener goes to the battle's context (see BattleContext).
std::shared_ptr<BattleContext> GenerateBattleContext(
    std::shared_ptr<const IConfigSource> config_manager,
    std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
    const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
    const PlayerDataList& player_data_list, const EventLog& event_log = {});

std::shared_ptr<BattleContext> GenerateBattleContext(
    std::shared_ptr<const IConfigSource> config_manager,
    std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
    const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
    const PlayerDataList& player_data_list, IRandom& seed_random, const EventLog& event_log = {});

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
