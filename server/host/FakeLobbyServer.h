/*
 * Serves as the context that lobby message handlers work through: they fetch config, save clients,
 * send replies and reach the battle server by way of this object. Client contexts are held by
 * shared pointer in three string-keyed maps, with one singled out as the local client, while
 * battle bookkeeping sits in a record counter and two sets of record ids. Setup comes in two
 * parts, the coroutine on_init as a submodule and OnRegisterProtocolReceiver, which the hosting
 * protocol server forwards.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/core/Module.h"
#include "server/host/FakeBattleSession.h"
#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev {
// Forward declarations are enough because this header uses both types only as a template argument,
// pointer or reference. Code that calls into them needs the full definitions.
class TarvaneFakeProtocolServer;
class FakeServerDataBaseStorage;
}  // namespace DIDadezazev

namespace DIDadezazev::Server {

// The lobby server of single mode over the persisted client table. Serves the player who logged
// in last; everything sent to anyone else is dropped.
class FakeLobbyServer : public Module<TarvaneFakeProtocolServer>, public ILobbyServerContext {
public:
    // Null by default, so code that reads it before a client has been set must allow for null.
    std::shared_ptr<FakeServerClientContext> LocalClient;

    // ILobbyServerContext
    void SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool use_udp) override;
    std::shared_ptr<const IConfigSource> ConfigManager() const override;
    bool AllowDebug() const override;
    PVESettlementRecord& PVESettlement(const std::string& player_id) override {
        // operator[] creates a default record the first time a player id is asked for. Map nodes
        // do not move, so the returned reference survives later insertions for other players.
        return _pve_settlement_dict[player_id];
    }
    std::uint64_t NewRecordId() override;
    // Adding the same id twice leaves one entry.
    void AddCreatedBattle(std::uint64_t record_id) override { _created_battle_set.insert(record_id); }
    BattleResultCheck CheckBattleResult(std::uint64_t record_id) override;
    void SendProtocolToSender(const ProtocolPtr& protocol) override;
    void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession* session) override;
    // The using declaration after this overload keeps the base's other overloads visible; without
    // it the overrides here would hide them.
    void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession* session,
                                    ProtocolType reply_type, ProtocolCallback on_success,
                                    FailedCallback on_failed) override;
    using ILobbyServerContext::SendProtocolToBattleServer;
    void LoadClientByUUID(const std::string& uuid, bool with_create, const ClientCallback& callback) override;
    bool FindClientByUUID(const std::string& uuid, ClientPtr& client) const override;
    bool FindClient(const std::string& player_id, ClientPtr& client) const override;
    void SaveClient(const ILobbyClientContext& client) override;
    bool FindMatchedBattleAddress(const ILobbyClientContext& client, std::shared_ptr<BattleAddress>& address,
                                  std::shared_ptr<BattleAddress>& udp_address) const override;
    bool FindMatchedBattleAddress(const IBattleServerSession& session,
                                  std::shared_ptr<BattleAddress>& address,
                                  std::shared_ptr<BattleAddress>& udp_address) const override;
    std::shared_ptr<IBattleServerSession> MatchBattleServer(ILobbyClientContext& client) override;

    void OnRegisterProtocolReceiver();
    // Creates a robot account and calls back before returning; false (logged) when the robot table
    // has no row of that level.
    bool RequireRobot(Robot::RobotLevel robot_level, const ClientCallback& callback);

protected:
    Routine on_init(ParamList param_list) override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    bool check(const std::string& token, ClientPtr& client);
    void cache_client(const std::shared_ptr<FakeServerClientContext>& client);
    FakeServerDataBaseStorage* storage() const;
    // Both this and repair_row are const, so they cannot reassign the lobby's own members, but the
    // table comes in non-const and may be written.
    std::shared_ptr<Common::PlayerData> new_player(FakeServerDataBaseStorage& table,
                                                   const std::string& uuid) const;
    void repair_row(FakeServerDataBaseStorage& table, ClientData& row) const;
    // Has no body here, so it can be instantiated only where its definition is visible.
    template <class T, class Rule>
    void on_request(Rule rule);

    // The three maps share ownership: a context lives as long as any one of them holds it, so
    // dropping a client means erasing it from each.
    std::map<std::string, std::shared_ptr<FakeServerClientContext>> _id_to_client_dict;
    std::map<std::string, std::shared_ptr<FakeServerClientContext>> _uuid_to_client_dict;
    std::map<std::string, std::shared_ptr<FakeServerClientContext>> _token_to_client_dict;
    std::shared_ptr<FakeBattleSession> _battle_session;
    std::map<std::string, PVESettlementRecord> _pve_settlement_dict;
    std::uint64_t _newest_record_id = 0;
    std::set<std::uint64_t> _created_battle_set;
    std::set<std::uint64_t> _settled_battle_set;
};

}  // namespace DIDadezazev::Server
