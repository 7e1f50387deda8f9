#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "lobby/rewards/RewardTypes.h"

namespace DIDadezazev {

class UIManager;

// Replacements for the windows of other lobby areas that the medal road opens (the choose-one
// reward window and the card information window); unset, the road opens the lobby's own.
struct MedalRoadHooks {
    using ClaimReward = std::function<void(std::int32_t reward_id, std::int32_t index)>;
    std::function<void(UIManager&, std::int32_t reward_id, const RewardDataList&, ClaimReward)>
        OpenChooseReward;
    std::function<void(UIManager&, const std::shared_ptr<const TarvaneResourceConfig>&)> OpenCardInfo;
};
void SetMedalRoadHooks(MedalRoadHooks hooks);
const MedalRoadHooks& GetMedalRoadHooks();

}  // namespace DIDadezazev
