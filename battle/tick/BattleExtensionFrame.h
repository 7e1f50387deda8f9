#pragma once

#include "battle/core/BattleExtensionTypes.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// The logic frame and the operations filed for it.
namespace BattleExtension {

// Logic frame: the tick (unless paused), then the frame's operations, then the frame counter.
// A decided battle does nothing. dt is the frame length in seconds.
void TickDrive(BattleContext& context, Fix64 dt);

// Renews the unit index and the frame cache, so queries work before the first frame too.
void InitCache(BattleContext& context);

// Applies the operations filed for the current frame; at most one card use takes effect per
// frame for the whole battle.
void ApplyCmd(Protocol::GameRecord& game_record, BattleContext& context);

}  // namespace BattleExtension

}  // namespace DIDadezazev::Battle
