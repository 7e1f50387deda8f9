#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

// The reward list that reward windows take, and the callback that receives the advanced copy of
// the player's record (the copy taken before the request whose reply granted the rewards).
using RewardDataList = std::vector<std::shared_ptr<Common::RewardData>>;
using PlayerDataPtr = std::shared_ptr<Common::PlayerData>;
using RefreshOriginDataCallback = std::function<void(const PlayerDataPtr&)>;

}  // namespace DIDadezazev
