#pragma once

#include <memory>

#include "battle/core/BattleExtensionTypes.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

// Operations filed in the game record, for the frame that applies them; players and robots file
// them alike.
namespace BattleExtension {

// Files the operation itself (not a copy) under the player's command of the current frame.
void AddOperation(Protocol::GameRecord& game_record, const PlayerPtr& player,
                  const std::shared_ptr<Protocol::Operation>& opt);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
