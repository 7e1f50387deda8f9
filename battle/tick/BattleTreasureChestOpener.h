#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/config/IConfigSource.h"
#include "battle/random/IRandom.h"
#include "platform/proto/Repeated.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Opens the treasure chests that killed units drop. The chest rules belong to the server layer,
// above the battle, which installs them here once at start-up; without them drops give nothing.
class BattleTreasureChestOpener {
public:
    using RewardList = platform::proto::Repeated<std::shared_ptr<Common::RewardData>>;
    // Chest id and reward multiple in, rewards out (a new list); true when it gave anything. The
    // tables are the battle's own, so a battle never reads another deployment's chests.
    using Opener = std::function<bool(IRandom& random, const IConfigSource& config_manager,
                                      std::int32_t treasure_chest_id, std::int32_t reward_multiple,
                                      RewardList& reward_list)>;

    static void Set(Opener opener);
    static bool TryOpen(IRandom& random, const IConfigSource& config_manager, std::int32_t treasure_chest_id,
                        std::int32_t reward_multiple, RewardList& reward_list);

private:
    static Opener& opener();
};

}  // namespace DIDadezazev::Battle
