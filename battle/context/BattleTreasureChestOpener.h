#pragma once

#include <cstdint>
#include <memory>

#include "battle/config/IConfigSource.h"
#include "battle/random/IRandom.h"
#include "platform/proto/Repeated.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

// Opens the treasure chests that killed units drop. The chest rules belong to the server layer,
// above the battle; whoever builds or receives a battle hands them to its context, so no party
// runs a battle without having decided how its drops are opened.
class BattleTreasureChestOpener {
public:
    using RewardList = platform::proto::Repeated<std::shared_ptr<Common::RewardData>>;

    virtual ~BattleTreasureChestOpener() = default;
    // Chest id and reward multiple in, rewards out (a new list); true when it gave anything. The
    // tables are the battle's own, so a battle never reads another deployment's chests.
    virtual bool TryOpen(IRandom& random, const IConfigSource& config_manager, std::int32_t treasure_chest_id,
                         std::int32_t reward_multiple, RewardList& reward_list) const = 0;
};

}  // namespace DIDadezazev::Battle
