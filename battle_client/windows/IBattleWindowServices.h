#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

// What the battle windows ask of the layers above them. Each is implemented there and registered
// in the subsystem container; while none is registered the windows do without it. (The merge-hint
// question goes to the tutorial, IBattleGuide.)

// Queues item-change analytics records (the analytics sender).
class IBattleItemChangeRecorder {
public:
    virtual ~IBattleItemChangeRecorder() = default;
    // The rewards, the player's record, the reason (ITEM_CHANGE_REASON_...), whether a cost.
    virtual void RecordItemChange(const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
                                  const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason,
                                  bool cost) = 0;
};

// Opens the lobby's card information window for a row (base-card and red-card variants).
class IBattleCardInfo {
public:
    virtual ~IBattleCardInfo() = default;
    virtual void OpenCardInfo(const std::shared_ptr<const TarvaneResourceConfig>& config, bool base_card,
                              bool red_card) = 0;
};

// Analytics reasons of the settle windows.
constexpr std::int32_t ITEM_CHANGE_REASON_PVP = 7;
constexpr std::int32_t ITEM_CHANGE_REASON_PVE = 8;

}  // namespace DIDadezazev
