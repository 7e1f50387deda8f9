#include "lobby/main/LobbyPassProgress.h"

#include "lobby/pass/BattlePassExtension.h"

namespace DIDadezazev {

// The pass rules may add missing row entries; the boxes only read, so they ask on a copy.
LobbyPassProgress LobbyPassProgress::Of(const Common::PlayerData& player, const ConfigManager& configs) {
    LobbyPassProgress progress;
    const auto pass = player.BattlePassData ? player.BattlePassData->Clone()
                                            : std::make_shared<Common::BattlePassData>();
    BattlePassConfigPtr next_vip;
    std::int32_t unlock_id = 0;
    std::int32_t unlock_index = 0;
    BattlePassExtension::GetBattlePassUnlockData(*pass, player, configs.Tables(), progress.NextRewardRow,
                                                 next_vip, unlock_id, unlock_index, progress.HasClaim);
    return progress;
}

}  // namespace DIDadezazev
