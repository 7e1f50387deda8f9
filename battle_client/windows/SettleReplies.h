#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// The parts of the lobby's replies the settle windows read; the battle flow fills them from the
// exit reply of a PVE battle and the result of a PVP battle.
struct SettlePveReply {
    std::int32_t Result = 0;
    std::shared_ptr<Common::PlayerData> PlayerData;
    std::shared_ptr<Battle::BattlePlayerInfoData> BattlePlayerInfo;
    std::vector<std::shared_ptr<Common::RewardData>> RewardList;
    std::vector<std::shared_ptr<Common::RewardData>> FirstPassRewardList;
};

struct SettlePvpResult {
    std::int32_t Result = 0;
    // The player's record after the battle.
    std::shared_ptr<Common::PlayerData> PlayerData;
    std::vector<std::shared_ptr<Battle::BattlePlayerInfoData>> BattlePlayerInfoList;
};

}  // namespace DIDadezazev
