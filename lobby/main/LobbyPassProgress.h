#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// What the lobby's pass boxes show of the battle pass: the next row whose free reward is still to
// claim (null when the season has no rows) and whether any reward can be claimed now. It reads the
// record only.
struct LobbyPassProgress {
    std::shared_ptr<const TarvaneBattlePassConfig> NextRewardRow;
    bool HasClaim = false;

    static LobbyPassProgress Of(const Common::PlayerData& player, const ConfigManager& configs);
};

}  // namespace DIDadezazev
