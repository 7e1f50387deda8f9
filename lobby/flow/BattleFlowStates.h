#pragma once

#include <memory>

#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/statemachine/SingleState.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

class TarvaneBattleScene;
class BattleManager;
class CommonShareData;
class ProtocolManager;

// The battle runs: the driver ticks until the battle has a winner.
class TarvanePlayingState : public SingleState<TarvaneBattleScene> {
protected:
    Routine on_enter(ParamList param_list) override;
    Routine on_exit() override;
    void on_tick(float dt) override;

private:
    BattleManager* driver() const;
    bool _switched = false;
};

// The battle has ended: a PVE battle reports its end and waits for the reply; a PVP battle waits
// for the lobby's result. Then the new player record is taken, the analytics are queued and the
// result window opens (after the chest window when a PVE run opened a first-pass chest).
class TarvaneSettleState : public SingleState<TarvaneBattleScene> {
protected:
    Routine on_enter(ParamList param_list) override;
    Routine on_exit() override;

private:
    void send_exit_pve();
    void settle_pve_locally(const std::shared_ptr<Battle::BattleContext>& context);
    void show_exit_pve_failure(std::int32_t result);
    void exit_pve(const std::shared_ptr<Battle::BattleContext>& context,
                  const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c);
    void open_pve_settle(const std::shared_ptr<Battle::BattleContext>& context,
                         const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c,
                         const std::vector<std::shared_ptr<Common::RewardData>>* appended);
    void wait_exit_pvp();
    void exit_pvp(const BattleShareData::BattleResultPtr& s2c);
    void switch_to_exit();

    std::shared_ptr<BattleShareData> battle_data() const;
    std::shared_ptr<CommonShareData> common_data() const;
    ProtocolManager* dispatcher() const;

    Action<BattleShareData::BattleResultPtr> _result_listener;
    // A resent exit request may be answered twice, and a result may arrive both pushed and asked
    // for: each is settled once.
    bool _exit_pve_handled = false;
    bool _exit_pvp_handled = false;
    bool _exiting = false;
};

// The way back: the tutorial's exit-level event, then the lobby scene.
class TarvaneExitState : public SingleState<TarvaneBattleScene> {
protected:
    Routine on_enter(ParamList param_list) override;
    void on_tick(float dt) override;

private:
    bool _load_started = false;
};

}  // namespace DIDadezazev
