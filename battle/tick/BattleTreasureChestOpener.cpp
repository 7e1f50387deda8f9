/*
 * Keeps one chest rule in a function-local static shared by all callers and forwards each opening
 * to it, after replacing the caller's list with an empty one.
 */
#include "battle/tick/BattleTreasureChestOpener.h"

namespace DIDadezazev::Battle {

BattleTreasureChestOpener::Opener& BattleTreasureChestOpener::opener() {
    static Opener installed;
    return installed;
}

void BattleTreasureChestOpener::Set(Opener opener_rule) {
    opener() = std::move(opener_rule);
}

bool BattleTreasureChestOpener::TryOpen(IRandom& random, const IConfigSource& config_manager,
                                        std::int32_t treasure_chest_id, std::int32_t reward_multiple,
                                        RewardList& reward_list) {
    reward_list = RewardList();
    const auto& rule = opener();
    // An empty std::function tests false, so without a rule this returns false and the list stays
    // empty.
    return rule && rule(random, config_manager, treasure_chest_id, reward_multiple, reward_list);
}

}  // namespace DIDadezazev::Battle
