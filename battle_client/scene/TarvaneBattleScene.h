#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle_client/display/BattleClientEnvironment.h"
#include "framework/scene/BaseScene.h"
#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

class BattleManager;
class SingleStateMachine;
class IBattleSceneFlow;

// The scene that is current while a battle is shown: builds the flow's state machine and the
// battle driver (which builds the display), starts the flow in its playing state, sets the
// battle music and asks for the PVP result when the battle ends. A BattleClientEnvironment among
// the start parameters is given to the driver instead of the framework's (a scene started on its own).
class TarvaneBattleScene : public BaseScene {
public:
    DIDadezazev::BattleManager* BattleManager() const;
    DIDadezazev::SingleStateMachine* StateMachine() const;
    // The result listener: a successful result is kept in the shared record.
    void on_battle_result(std::int32_t result, const BattleShareData::BattleResultPtr& message);
    void CheckDestroyBattle(bool retry);
    bool InCheckDestroyBattle() const { return _in_check_destroy_battle; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    std::shared_ptr<BattleShareData> _data;
    IBattleSceneFlow* _flow = nullptr;
    bool _in_check_destroy_battle = false;
};

}  // namespace DIDadezazev
