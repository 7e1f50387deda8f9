/*
 * Files operations in the game record, grouped by frame and then by player, creating the missing
 * levels on the way.
 */
#include "battle/core/BattleExtensionOperation.h"

namespace DIDadezazev::Battle {

using Protocol::FrameCmd;
using Protocol::FrameCmdGroup;
using Protocol::GameRecord;
using Protocol::Operation;

// Two operations of player 3 at frame 12 end up in one command inside one group, in call order. A
// null player, InfoData or operation is ignored.
void BattleExtension::AddOperation(GameRecord& game_record, const PlayerPtr& player,
                                   const std::shared_ptr<Operation>& opt) {
    if (!player || !player->InfoData || !opt) return;
    const std::int32_t frame_id = game_record.FrameCount;
    std::shared_ptr<FrameCmdGroup> group;
    if (!game_record.FrameCmdGroupDict.TryGetValue(frame_id, group)) {
        group = std::make_shared<FrameCmdGroup>();
        group->FrameId = frame_id;
        game_record.FrameCmdGroupDict.Set(frame_id, group);
    }
    const std::int32_t battle_player_id = player->InfoData->BattlePlayerId;
    std::shared_ptr<FrameCmd> cmd;
    for (const auto& candidate : group->CmdList) {
        // Reusing the player's command keeps later operations of the frame together.
        if (candidate->PlayerId == battle_player_id) {
            cmd = candidate;
            break;
        }
    }
    if (!cmd) {
        cmd = std::make_shared<FrameCmd>();
        cmd->FrameId = group->FrameId;
        cmd->PlayerId = battle_player_id;
        group->CmdList.Add(cmd);
    }
    cmd->OptList.Add(opt);
}

}  // namespace DIDadezazev::Battle
