/*
 * Gives lobby tests a server that lives in memory: a context over fixture tables that records
 * messages and counts saves, and a battle server session that offers no matching pools. A test
 * fills the fixture, adds clients, runs a rule against the context and then reads back what was
 * sent, by message type if it likes. Lookup and login share one client map, and battle settlement
 * is tracked in two sets of record ids. The context owns its session and tables, so whatever a
 * rule gets from it must not outlive the TestLobby object.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"
#include "tests/progression/ProgressionTestSupport.h"

namespace tarvane_test_support {

using namespace DIDadezazev::Server;
using namespace DIDadezazev::Progression;

// A battle server session that takes nothing: the rules under test only pass it on.
class NullSession : public IBattleServerSession {
public:
    explicit NullSession(ILobbyServerContext& lobby) : _lobby(lobby) {}
    ILobbyServerContext& LobbyServerContext() const override { return _lobby; }
    bool IsAvailable() const override { return true; }
    // Only the client's side of the link is cleared. The pool itself is ignored, so a test sees
    // the removal through the client.
    void RemoveMatchingClient(const std::shared_ptr<MatchingPool>&, ILobbyClientContext& client) override {
        client.SetMatchingPool(nullptr);
    }
    void AppointMatch(const std::shared_ptr<MatchingPool>&, Robot::RobotLevel, const ClientPtr&) override {}
    std::shared_ptr<MatchingPool> CommonMatchingPool() const override { return nullptr; }
    std::shared_ptr<MatchingPool> CreateAppointMatchingPool() override { return nullptr; }
    void DestoryAppointMatchPool(const std::shared_ptr<MatchingPool>&) override {}

private:
    ILobbyServerContext& _lobby;
};

// A lobby server context over fixture tables that records what the rules send and save.
class TestLobby : public ILobbyServerContext {
public:
    Tables fixture;
    std::shared_ptr<Battle::BattleConfigTables> config;
    bool allow_debug = true;
    std::vector<std::pair<std::string, ProtocolPtr>> sent;  // receiver id, message
    std::vector<ProtocolPtr> to_battle_server;
    int saves = 0;
    std::map<std::string, ClientPtr> clients;
    std::map<std::string, PVESettlementRecord> pve;
    std::uint64_t newest_record_id = 100;
    NullSession session{*this};

    // The aliasing constructor with an empty owner yields a shared_ptr that points at
    // fixture.tables but never deletes it. Rules therefore read the fixture's own tables object,
    // and a config pointer kept beyond the lobby's life would dangle.
    TestLobby()
        : config(std::shared_ptr<Battle::BattleConfigTables>(std::shared_ptr<void>(), &fixture.tables)) {}

    void SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool) override {
        // The pointer is stored, not the message, so a message changed after sending shows its
        // later state in the log.
        sent.emplace_back(client.Data()->Id, protocol);
    }
    std::shared_ptr<const IConfigSource> ConfigManager() const override { return config; }
    bool AllowDebug() const override { return allow_debug; }
    // A record is created with default values on the first request for an id. The reference stays
    // valid while other ids are added, because map entries do not move.
    PVESettlementRecord& PVESettlement(const std::string& id) override { return pve[id]; }
    // Counts up before returning, so with the default start the first id is 101.
    std::uint64_t NewRecordId() override { return ++newest_record_id; }
    std::set<std::uint64_t> created;
    std::set<std::uint64_t> settled;
    void AddCreatedBattle(std::uint64_t record_id) override { created.insert(record_id); }
    // An id settles once: it moves from created to settled. After AddCreatedBattle(101) the first
    // check returns Settle and the second AlreadySettled, while an id never added gives Unknown.
    // The settled set is asked first because the id has already left created by then.
    BattleResultCheck CheckBattleResult(std::uint64_t record_id) override {
        if (settled.contains(record_id)) return BattleResultCheck::AlreadySettled;
        if (record_id == 0 || created.erase(record_id) == 0) return BattleResultCheck::Unknown;
        settled.insert(record_id);
        return BattleResultCheck::Settle;
    }
    // Replies that have no client go to the connection that asked (receiver "").
    void SendProtocolToSender(const ProtocolPtr& protocol) override { sent.emplace_back("", protocol); }
    void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession*) override {
        to_battle_server.push_back(protocol);
    }
    // Records the message and runs neither callback, so a rule that waits for a reply goes no
    // further here.
    void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession*, ProtocolType,
                                    ProtocolCallback, FailedCallback) override {
        to_battle_server.push_back(protocol);
    }
    using ILobbyServerContext::SendProtocolToBattleServer;
    // A fresh context over the stored record of that id, as a login makes.
    void LoadClientByUUID(const std::string& uuid, bool, const ClientCallback& callback) override {
        // The map is keyed by client id, so the uuid must be the id given to AddClient. An unknown
        // one ends without a callback.
        auto found = clients.find(uuid);
        if (found == clients.end() || !callback) return;
        auto fresh = std::make_shared<FakeServerClientContext>(found->second->Data());
        // The cast is unchecked, so clients may hold only FakeServerClientContext objects when
        // keep_context_on_login is set, as AddClient ensures for its own entries.
        if (keep_context_on_login) fresh = std::static_pointer_cast<FakeServerClientContext>(found->second);
        callback(fresh);
    }
    bool keep_context_on_login = false;
    bool FindClientByUUID(const std::string&, ClientPtr&) const override { return false; }
    bool FindClient(const std::string& id, ClientPtr& client) const override {
        auto found = clients.find(id);
        // The out parameter is written on a miss too, so it never keeps an older client.
        client = found == clients.end() ? nullptr : found->second;
        return client != nullptr;
    }
    void SaveClient(const ILobbyClientContext&) override { ++saves; }
    bool FindMatchedBattleAddress(const ILobbyClientContext&, std::shared_ptr<BattleAddress>&,
                                  std::shared_ptr<BattleAddress>&) const override {
        return true;
    }
    bool FindMatchedBattleAddress(const IBattleServerSession&, std::shared_ptr<BattleAddress>&,
                                  std::shared_ptr<BattleAddress>&) const override {
        return true;
    }
    std::shared_ptr<IBattleServerSession> MatchBattleServer(ILobbyClientContext&) override { return nullptr; }

    // A client with a bare player record (battle data and PVE data present).
    std::shared_ptr<FakeServerClientContext> AddClient(const std::string& id, std::int32_t medals = 0) {
        auto data = std::make_shared<ClientData>();
        data->Id = id;
        data->Token = id + "-token";
        data->PlayerData = std::make_shared<PlayerData>();
        data->PlayerData->InfoData = std::make_shared<Common::PlayerInfoData>();
        data->PlayerData->InfoData->Nickname = id;
        data->PlayerData->BattleData = std::make_shared<Common::BattleData>();
        data->PlayerData->BattleData->CurrentMapId = 1;
        data->PlayerData->BattleData->MedalCount = medals;
        data->PlayerData->BattleData->PveData = std::make_shared<Common::PVEData>();
        data->PlayerData->BattlePassData = std::make_shared<Common::BattlePassData>();
        auto client = std::make_shared<FakeServerClientContext>(data);
        // Adding an id again replaces the map entry; a pointer the test still holds keeps the
        // earlier client alive.
        clients[id] = client;
        return client;
    }

    // Searches from the newest message back and gives null when none is of type T. Receivers are
    // not compared, and messages to the battle server are kept in the other list.
    template <class T>
    std::shared_ptr<T> Last() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (auto typed = std::dynamic_pointer_cast<T>(it->second)) return typed;
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> result;
        for (const auto& entry : sent)
            if (auto typed = std::dynamic_pointer_cast<T>(entry.second)) result.push_back(typed);
        return result;
    }
};

}  // namespace tarvane_test_support
