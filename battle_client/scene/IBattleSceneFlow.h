#pragma once

#include <cstdint>
#include <functional>

#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

class SingleStateMachine;

// What the battle scene asks of the lobby's battle flow: its playing and settle states and the
// result request. The lobby implements it and registers in the subsystem container; without one
// the scene enables the driver itself and a PVP result is never asked for.
class IBattleSceneFlow {
public:
    using ResultReply = std::function<void(std::int32_t result, BattleShareData::BattleResultPtr message)>;

    virtual ~IBattleSceneFlow() = default;
    // Switches the battle flow to its playing state (which enables the driver).
    virtual void EnterPlayingState(SingleStateMachine& machine) = 0;
    // Switches the battle flow to its settle state.
    virtual void EnterSettleState(SingleStateMachine& machine) = 0;
    // Sends the result request; the reply gives (result code, message), or on_failed runs.
    virtual void RequireBattleResult(ResultReply on_reply, std::function<void()> on_failed) = 0;
};

}  // namespace DIDadezazev
