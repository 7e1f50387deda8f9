#pragma once

#include <cstdint>

#include "battle_client/windows/BattleMainSettleItems.h"
#include "framework/config/records/TarvaneResourceConfig.h"

namespace DIDadezazev {

// The card tile the reward windows show for a card reward: the rarity-framed mini card with its
// icon and count.
struct RewardCardTile {
    using Tile = BattleMainSettleItem;
    static constexpr const char* TemplatePath = "Common/Common_MiniCard";

    static void Refresh(Tile* tile, const TarvaneResourceConfig& row, std::int32_t count) {
        if (tile != nullptr) tile->Refresh(row.ID, false, false, false, count);
    }
};

}  // namespace DIDadezazev
