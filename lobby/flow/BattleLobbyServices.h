#pragma once

#include <functional>
#include <memory>

#include "battle_client/driver/IBattleFrameChannel.h"
#include "battle_client/scene/IBattleSceneFlow.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The lobby's side of a battle, registered in the subsystem container after the lobby client: the
// battle flow's playing, settle and exit states, the result request and the listener of pushed
// results, the PVP frame channel, and the card information window the battle windows open.
class BattleLobbyServices : public Subsystem,
                            public IBattleSceneFlow,
                            public IBattleFrameChannelFactory,
                            public IBattleCardInfo {
public:
    void EnterPlayingState(SingleStateMachine& machine) override;
    void EnterSettleState(SingleStateMachine& machine) override;
    void RequireBattleResult(ResultReply on_reply, std::function<void()> on_failed) override;

    std::shared_ptr<IBattleFrameChannel> CreateFrameChannel(BattleManager& driver) override;

    void OpenCardInfo(const std::shared_ptr<const TarvaneResourceConfig>& config, bool base_card,
                      bool red_card) override;
};

}  // namespace DIDadezazev
