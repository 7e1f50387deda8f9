#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/core/Module.h"
#include "server/battle/BattleRoom.h"
#include "server/lobby/FakeServerClientContext.h"

namespace DIDadezazev {
class TarvaneFakeProtocolServer;
}

namespace DIDadezazev::Server {

// The battle server of single mode: the running rooms under a re-entrant table lock, and the
// routing of frame and status requests to a room by token.
class FakeBattleServer : public Module<TarvaneFakeProtocolServer>, public IBattleServerContext {
public:
    // A battle's client record; the room is held weakly, so a removed room is not kept alive by it.
    class FakeServerBattleClientData : public FakeServerClientContext {
    public:
        using FakeServerClientContext::FakeServerClientContext;
        std::weak_ptr<BattleRoom> Room;
    };

    void SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool use_udp) override;
    std::shared_ptr<const IConfigSource> ConfigManager() const override;
    bool AllowDebug() const override;
    void SendProtocolToLobbyServer(const ProtocolPtr& protocol) override;
    void SendProtocolToLobbyServer(const ProtocolPtr& protocol, ProtocolType reply_type,
                                   ProtocolCallback on_success, FailedCallback on_failed) override;
    using IBattleServerContext::SendProtocolToLobbyServer;
    void CreateBattle(const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b,
                      const RoomCallback& callback) override;
    void DestroyBattle(const BattleRoom& battle_room) override;

    void OnRegisterProtocolReceiver();
    // A player logged in again: the battle record of the old session answers to the new token
    // from now on, and the old one no longer routes. Nothing happens for a token in no battle.
    void RenewToken(const std::string& old_token, const std::string& new_token);
    std::shared_ptr<BattleRoom> FindRoom(std::int32_t room_id) const;
    std::size_t RoomCount() const { return _battle_dict.size(); }

protected:
    Routine on_init(ParamList param_list) override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    // The room of a token, or none when the token is unknown or its room was removed.
    std::shared_ptr<FakeServerBattleClientData> find_record(const std::string& token) const;

    std::int32_t _newest_battle_id = 0;
    std::map<std::int32_t, std::shared_ptr<BattleRoom>> _battle_dict;
    mutable std::recursive_mutex _battle_dict_lock;
    std::map<std::string, std::shared_ptr<FakeServerBattleClientData>> _token_to_client_dict;
};

}  // namespace DIDadezazev::Server
