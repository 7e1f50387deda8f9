#pragma once

#include <cstdint>

#include "battle/context/BattleTreasureChestOpener.h"

namespace DIDadezazev::BattleHarness {

// The harness sits below the server, whose rules open the chests that killed units drop. It
// opens none and says so for every drop, so a battle whose outcome hangs on a chest is never
// recorded or replayed here unnoticed.
class UnopenedChests final : public Battle::BattleTreasureChestOpener {
public:
    bool TryOpen(Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                 std::int32_t treasure_chest_id, std::int32_t reward_multiple,
                 RewardList& reward_list) const override;
};

}  // namespace DIDadezazev::BattleHarness
