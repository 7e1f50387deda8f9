#pragma once

#include <cstdint>
#include <memory>

#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Read-only queries of one battle player for the battle windows; no rule calls them.
class BattlePlayerExtension {
public:
    // The loop counter of the player's location group that takes cards of resource_type: its
    // current index and its maximum. 0, 0 and false when the camp or the group is missing.
    static bool TryGetCardStatus(const std::shared_ptr<BattlePlayer>& battle_player, const Battle& battle,
                                 Common::ResourceType resource_type, std::int32_t& current_use_count,
                                 std::int32_t& max_use_count);
    // The element advance interval's elapsed time and length in seconds, and their ratio.
    static float GetAdvancePercent(const std::shared_ptr<BattlePlayer>& battle_player, float& escape_time,
                                   float& duration);
};

}  // namespace DIDadezazev::Battle
