#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// What the battle windows ask of the layers above them (the tutorial, analytics, the lobby's card
// window); each is installed by its owner and does nothing while unset.
struct BattleWindowHooks {
    // Whether a tutorial merge hint is shown anywhere under the Block window layer.
    std::function<bool()> HasMergeGuide;
    // Queues an item-change analytics record (rewards, the player's record, reason, whether a cost).
    std::function<void(const std::vector<std::shared_ptr<Common::RewardData>>&,
                       const std::shared_ptr<Common::PlayerData>&, std::int32_t, bool)>
        SendItemChange;
    // Opens the card information window for a row (base-card and red-card variants).
    std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&, bool, bool)> OpenCardInfo;
};
void SetBattleWindowHooks(BattleWindowHooks hooks);
const BattleWindowHooks& GetBattleWindowHooks();

// Analytics reasons of the settle windows.
constexpr std::int32_t ITEM_CHANGE_REASON_PVP = 7;
constexpr std::int32_t ITEM_CHANGE_REASON_PVE = 8;

}  // namespace DIDadezazev
