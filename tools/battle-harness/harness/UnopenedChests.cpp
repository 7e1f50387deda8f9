/*
 * Refuses every chest drop: the one method logs the chest's id and multiple as an error, then
 * returns false, leaving the random source, the config and the reward list untouched.
 */
#include "tools/battle-harness/harness/UnopenedChests.h"

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::BattleHarness {

bool UnopenedChests::TryOpen(Battle::IRandom&, const Battle::IConfigSource&, std::int32_t treasure_chest_id,
                             std::int32_t reward_multiple, RewardList&) const {
    Logger::Error(
        platform::text::Format("battle-harness: chest {0} (x{1}) dropped, the harness opens no chests",
                               treasure_chest_id, reward_multiple));
    return false;
}

}  // namespace DIDadezazev::BattleHarness
