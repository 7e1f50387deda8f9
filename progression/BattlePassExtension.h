#pragma once

#include <cstdint>

#include "battle/config/IConfigSource.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

// Battle-pass coins are earned by battles and spent automatically, in ladder order, on the rows
// of the current season.
class BattlePassExtension {
public:
    // bp_coin must be 0 or more (else std::invalid_argument, nothing changed); 0 only re-runs
    // the spending walk. The balance saturates at the int32 range.
    static void AddBPCoin(Common::PlayerData& player_data, const Battle::IConfigSource& config_manager,
                          std::int32_t bp_coin);
    // Unlocks locked rows by Index while the coins pay for them; the first row they cannot pay
    // for ends the walk.
    static void OnRefreshBattlePassRewardStatus(Common::PlayerData& player_data,
                                                const Battle::IConfigSource& config_manager);
};

}  // namespace DIDadezazev::Progression
