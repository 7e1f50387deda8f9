/*
 * Files the commands of a newer server message into the game record by frame and moves the client
 * status forward.
 */
#include "battle/frame/FrameSyncReceipt.h"

namespace DIDadezazev::Battle {

bool FrameSyncReceipt::FileNewerFrames(Protocol::GameRecord& game_record,
                                       Protocol::SyncFrameClientStatus& client_status,
                                       const Protocol::S2C_SyncFrameCmd& s2c) {
    if (s2c.ServerFrameId <= client_status.ServerFrameId) return false;
    // Kept before the status is overwritten, as the loop filters against the old frame. With 10
    // held and a message for 13, commands of frames 9, 11 and 13 leave the first dropped and the
    // others filed.
    const std::int32_t prev = client_status.ServerFrameId;
    client_status.ClientFrameId = s2c.ReceiveClientFrameId;
    client_status.ServerFrameId = s2c.ServerFrameId;
    for (const auto& cmd : s2c.CmdList) {
        if (!cmd || cmd->FrameId <= prev) continue;
        std::shared_ptr<Protocol::FrameCmdGroup> group;
        // An entry holding a null group is replaced like an absent one.
        if (!game_record.FrameCmdGroupDict.TryGetValue(cmd->FrameId, group) || !group) {
            group = std::make_shared<Protocol::FrameCmdGroup>();
            group->FrameId = cmd->FrameId;
            game_record.FrameCmdGroupDict.Set(cmd->FrameId, group);
        }
        group->CmdList.Add(cmd);
    }
    return true;
}

}  // namespace DIDadezazev::Battle
