#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle_client/driver/BattleClientEnvironment.h"
#include "framework/scene/BaseScene.h"
#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

class BattleManager;
class SingleStateMachine;

// The flow states, the main battle window and the result request belong to the layers above;
// they install these hooks. Without them the scene enables the driver itself and a PVP result
// is never asked for.
struct BattleSceneHooks {
    // Switches the battle flow to its playing state (which enables the driver).
    std::function<void(SingleStateMachine&)> EnterPlayingState;
    // Switches the battle flow to its settle state.
    std::function<void(SingleStateMachine&)> EnterSettleState;
    // Sends the result request; the reply gives (result code, message), or the failure callback runs.
    std::function<void(std::function<void(std::int32_t, BattleShareData::BattleResultPtr)>,
                       std::function<void()>)>
        RequireBattleResult;
};
void SetBattleSceneHooks(BattleSceneHooks hooks);

// The scene that is current while a battle is shown: builds the flow's state machine and the
// battle driver (which builds the display), starts the flow in its playing state, sets the
// battle music and asks for the PVP result when the battle ends.
class TarvaneBattleScene : public BaseScene {
public:
    DIDadezazev::BattleManager* BattleManager() const;
    DIDadezazev::SingleStateMachine* StateMachine() const;
    // The result listener: a successful result is kept in the shared record.
    void on_battle_result(std::int32_t result, const BattleShareData::BattleResultPtr& message);
    void CheckDestroyBattle(bool retry);
    bool InCheckDestroyBattle() const { return _in_check_destroy_battle; }

    // Given to the driver instead of the framework's (tests).
    static void SetEnvironmentOverride(std::function<BattleClientEnvironment()> make);

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    std::shared_ptr<BattleShareData> _data;
    bool _in_check_destroy_battle = false;
};

}  // namespace DIDadezazev
