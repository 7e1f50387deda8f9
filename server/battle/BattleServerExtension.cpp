/*
 * Has the context create a battle and tells the lobby server the outcome from the callback: the
 * new room's ID, or CreateBattleFailed when no room came back.
 */
#include "server/battle/BattleServerExtension.h"

#include "server/battle/BattleRoom.h"

namespace DIDadezazev::Server {

void BattleServerExtension::OnCreateBattle(IBattleServerContext& context,
                                           const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b) {
    // The callback holds context by reference, so the context must outlive it.
    context.CreateBattle(l2b, [&context](const std::shared_ptr<BattleRoom>& room) {
        auto b2l = std::make_shared<Protocol::B2L_CreateBattle>();
        if (room) {
            b2l->Result = Common::Result_Success;
            b2l->RoomId = room->ID;
        } else {
            b2l->Result = Common::Result_CreateBattleFailed;
        }
        context.SendProtocolToLobbyServer(b2l);
    });
}

}  // namespace DIDadezazev::Server
