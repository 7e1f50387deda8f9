#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {
class TarvaneBattleLevelConfig;
}  // namespace DIDadezazev

namespace DIDadezazev::Battle {

// Battle players, made at battle creation from the players' records.
namespace CommonExtension {

// Battle players (battle creation). battle must already hold its map, level and pools.
std::shared_ptr<BattlePlayer> GenerateBattlePlayer(Common::PlayerData& player_data,
                                                   const std::string& player_id, int32_t battle_player_id,
                                                   Common::BattleCamp battle_camp, int32_t initial_energy,
                                                   const IConfigSource& config_manager,
                                                   const TarvaneBattleLevelConfig& level_config,
                                                   const std::vector<int32_t>* producer_id_list,
                                                   const Battle& battle);

// Card pools and base unit from the player's active deck; missing deck entries are added.
void SyncCard(const std::shared_ptr<BattlePlayer>& battle_player, Common::PlayerData& player_data,
              const TarvaneBattleLevelConfig& level_config, const IConfigSource& config_manager);

}  // namespace CommonExtension

}  // namespace DIDadezazev::Battle
