#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/subsystem/Subsystem.h"
#include "net/ProtocolManager.h"
#include "schemas/Server.msg.h"

namespace DIDadezazev {

namespace Battle {
class Battle;
}
namespace Protocol {
class GameRecord;
class S2C_EnterBattle;
}  // namespace Protocol

// The lobby client's service for entering battles (match start, PVE entry, the enter-battle push
// with its UDP start or battle-server reconnection) and for the small paid or rewarded requests
// that the lobby windows share (rewarded-video claims, diamond payments for extra plays).
class LobbyManager : public Subsystem {
public:
    void RequireEnterPvp();
    void RequireEnterPve();
    // Claims a watched video's reward, asking again up to retry_times times after a time-out; the
    // callback runs once the claim succeeded.
    void ClaimAdsReward(std::int32_t place, std::int32_t retry_times, std::function<void()> callback);
    // Pays diamonds for extra plays; the callback learns whether it succeeded.
    void DiamondPay(std::int32_t place, std::function<void(bool)> callback);
    void DisconnectBattle();
    // Restarts a silent UDP channel, at most once per UDPCheckIntervalMs.
    void CheckUpdateUDP(std::int64_t last_received_sync_timestamp);

    static constexpr std::int64_t UDPCheckIntervalMs = 5000;

    // The battle server's WebSocket address for a reconnection.
    static std::string BattleReconnectAddress(const BattleAddress& address, bool use_wss);

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    void on_enter_battle(const std::shared_ptr<Protocol::S2C_EnterBattle>& s2c);
    void on_received_battle_status(const std::shared_ptr<Battle::Battle>& battle,
                                   const std::shared_ptr<Protocol::GameRecord>& game_record,
                                   std::int32_t room_id);
    void reconnect_battle(const std::shared_ptr<Protocol::S2C_EnterBattle>& s2c);

    ProtocolListenerId _enter_battle_listener = 0;
};

}  // namespace DIDadezazev
