/*
 * Stands in for the lobby that the server rules talk to, with its state held in memory. Messages
 * to clients collect in one list, players and PVE settlements are made on first use, and battle
 * results are settled against the record ids registered before. Whatever would need a battle
 * server or storage does nothing or reports that none was found.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Fuzz {

// A lobby server over given tables and nothing else: a new player is made for every device id,
// as the in-process host does, and what the rules send is kept. For the start-up steps of the
// server rules over tables a damaged file changed.
class TablesLobby : public Server::ILobbyServerContext {
public:
    explicit TablesLobby(std::shared_ptr<const IConfigSource> tables) : _tables(std::move(tables)) {}

    // Both client-facing send methods append here in call order; the addressee is not kept.
    std::vector<ProtocolPtr> Sent;

    void SendProtocol(const ProtocolPtr& protocol, const Server::IClientContext&, bool) override {
        Sent.push_back(protocol);
    }
    std::shared_ptr<const IConfigSource> ConfigManager() const override { return _tables; }
    bool AllowDebug() const override { return false; }
    // The first request for an id creates its record. The reference stays valid while other ids
    // are added, as a std::map does not move its entries.
    Server::PVESettlementRecord& PVESettlement(const std::string& id) override { return _pve[id]; }
    // Increments before returning, so the first id is 1.
    std::uint64_t NewRecordId() override { return ++_newest_record_id; }
    void SendProtocolToSender(const ProtocolPtr& protocol) override { Sent.push_back(protocol); }
    void AddCreatedBattle(std::uint64_t record_id) override { _created.insert(record_id); }
    // Asking changes the state. For id 5 the answer is Unknown until AddCreatedBattle(5), then
    // Settle once, then AlreadySettled, because only the first insertion into _settled succeeds.
    Server::BattleResultCheck CheckBattleResult(std::uint64_t record_id) override {
        if (!_created.contains(record_id)) return Server::BattleResultCheck::Unknown;
        return _settled.insert(record_id).second ? Server::BattleResultCheck::Settle
                                                 : Server::BattleResultCheck::AlreadySettled;
    }
    void SendProtocolToBattleServer(const ProtocolPtr&, Server::IBattleServerSession*) override {}
    // The message is dropped and neither callback is called, so code that waits for a battle
    // server's reply gets none.
    void SendProtocolToBattleServer(const ProtocolPtr&, Server::IBattleServerSession*, ProtocolType,
                                    ProtocolCallback, Server::FailedCallback) override {}
    using Server::ILobbyServerContext::SendProtocolToBattleServer;
    void LoadClientByUUID(const std::string& uuid, bool with_create,
                          const Server::ClientCallback& callback) override;
    bool FindClientByUUID(const std::string& uuid, Server::ClientPtr& client) const override;
    bool FindClient(const std::string& id, Server::ClientPtr& client) const override;
    // There is nothing to write to: the players live in _clients for as long as this object does.
    void SaveClient(const Server::ILobbyClientContext&) override {}
    bool FindMatchedBattleAddress(const Server::ILobbyClientContext&, std::shared_ptr<BattleAddress>&,
                                  std::shared_ptr<BattleAddress>&) const override {
        return false;
    }
    bool FindMatchedBattleAddress(const Server::IBattleServerSession&, std::shared_ptr<BattleAddress>&,
                                  std::shared_ptr<BattleAddress>&) const override {
        return false;
    }
    std::shared_ptr<Server::IBattleServerSession> MatchBattleServer(Server::ILobbyClientContext&) override {
        return nullptr;
    }

private:
    // Shared ownership keeps the tables alive for the players' set-up and for callers of
    // ConfigManager.
    std::shared_ptr<const IConfigSource> _tables;
    std::map<std::string, std::shared_ptr<Server::FakeServerClientContext>> _clients;
    std::map<std::string, Server::PVESettlementRecord> _pve;
    std::set<std::uint64_t> _created;
    std::set<std::uint64_t> _settled;
    std::uint64_t _newest_record_id = 0;
};

}  // namespace DIDadezazev::Fuzz
