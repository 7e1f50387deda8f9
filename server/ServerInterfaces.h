#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "net/ProtocolWaitData.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Robot.msg.h"
#include "schemas/Server.msg.h"
#include "schemas/ServerProtocol.msg.h"

namespace DIDadezazev::Server {

class BattleRoom;
class MatchingPool;
class IBattleServerSession;
class ILobbyClientContext;

using ClientPtr = std::shared_ptr<ILobbyClientContext>;
using FailedCallback = std::function<void()>;
using ClientCallback = std::function<void(const ClientPtr&)>;

// A running server as its rules see it.
class IServerContext {
public:
    virtual ~IServerContext() = default;
    // The receiver never shares the object: the rules keep using it after the call.
    virtual void SendProtocol(const ProtocolPtr& protocol, const class IClientContext& client,
                              bool use_udp) = 0;
    virtual std::shared_ptr<const IConfigSource> ConfigManager() const = 0;
    // Whether the debug requests and debug battle operations are honoured by this host.
    virtual bool AllowDebug() const = 0;
};

// One connected client as any server sees it.
class IClientContext {
public:
    virtual ~IClientContext() = default;
    virtual std::shared_ptr<ClientData> Data() const = 0;
};

// One client as the lobby server sees it.
class ILobbyClientContext : public IClientContext {
public:
    virtual std::map<std::string, ProtocolPtr>& CachedProtocolDict() = 0;
    virtual std::shared_ptr<IBattleServerSession> BattleServerSession() const = 0;
    virtual void SetBattleServerSession(std::shared_ptr<IBattleServerSession> session) = 0;
    virtual std::shared_ptr<class MatchingPool> MatchingPool() const = 0;
    virtual void SetMatchingPool(const std::shared_ptr<class MatchingPool>& pool) = 0;
    virtual std::shared_ptr<BattleAddress> UDPAddress() const = 0;
    virtual std::int32_t UDPPort() const = 0;
    virtual void SetUDPPort(std::int32_t port) = 0;
};

// The most a handed-out PVE battle can give: its PVE stones, and per resource id the sum of
// everything its units' drop chests hold.
struct PveRewardLimit {
    std::int64_t PveStone = 0;
    std::map<std::int32_t, std::int64_t> DropDict;
};

// The PVE battles a player was handed and the one last settled, so an exit settles once. The
// handed-out battle's level and wave ids are what its exit may report.
struct PVESettlementRecord {
    std::uint64_t PendingRecordId = 0;
    PveRewardLimit PendingLimit;
    std::int32_t PendingLevelId = 0;
    std::vector<std::int32_t> PendingWaveIds;
    std::uint64_t SettledRecordId = 0;
    std::shared_ptr<Protocol::S2C_ExitPVE> SettledReply;
};

// Which uploads of a PVP result the lobby settles: one, for a battle the battle server created.
enum class BattleResultCheck { Settle, AlreadySettled, Unknown };

// The lobby server.
class ILobbyServerContext : public IServerContext {
public:
    // Answers the connection whose request is being handled when the request has no client (a
    // refused login).
    virtual void SendProtocolToSender(const ProtocolPtr& protocol) = 0;
    // The player's PVE settlement record, kept by the host across the player's logins.
    virtual PVESettlementRecord& PVESettlement(const std::string& player_id) = 0;
    // A fresh game-record id for a battle the lobby hands out.
    virtual std::uint64_t NewRecordId() = 0;
    // The battle server created the PVP battle of that record id.
    virtual void AddCreatedBattle(std::uint64_t record_id) = 0;
    // Settle answers the first upload of a created battle and marks it settled; a later upload of
    // it is AlreadySettled; a record id no created battle has (0 included) is Unknown.
    virtual BattleResultCheck CheckBattleResult(std::uint64_t record_id) = 0;
    virtual void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession* session) = 0;
    // Waits for one reply of reply_type; a second wait for the same type replaces the first.
    virtual void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession* session,
                                            ProtocolType reply_type, ProtocolCallback on_success,
                                            FailedCallback on_failed) = 0;
    virtual void LoadClientByUUID(const std::string& uuid, bool with_create,
                                  const ClientCallback& callback) = 0;
    virtual bool FindClientByUUID(const std::string& uuid, ClientPtr& client) const = 0;
    virtual bool FindClient(const std::string& player_id, ClientPtr& client) const = 0;
    virtual void SaveClient(const ILobbyClientContext& client) = 0;
    virtual bool FindMatchedBattleAddress(const ILobbyClientContext& client,
                                          std::shared_ptr<BattleAddress>& address,
                                          std::shared_ptr<BattleAddress>& udp_address) const = 0;
    virtual bool FindMatchedBattleAddress(const IBattleServerSession& session,
                                          std::shared_ptr<BattleAddress>& address,
                                          std::shared_ptr<BattleAddress>& udp_address) const = 0;
    virtual std::shared_ptr<IBattleServerSession> MatchBattleServer(ILobbyClientContext& client) = 0;
    // A pool paired the two: the lobby rules create their battle. Defined with the lobby's match
    // handlers, so the pools below them reach the rules through this context.
    void OnMatchedSuccess(IBattleServerSession& session, const std::shared_ptr<class MatchingPool>& pool,
                          const ClientPtr& client, const ClientPtr& matched_client);

    template <class TReply>
    void SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession* session,
                                    std::function<void(const std::shared_ptr<TReply>&)> on_success,
                                    FailedCallback on_failed) {
        SendProtocolToBattleServer(
            protocol, session, &TReply::Descriptor(),
            [on_success = std::move(on_success)](const ProtocolPtr& reply) {
                if (on_success) on_success(std::static_pointer_cast<TReply>(reply));
            },
            std::move(on_failed));
    }
};

// The battle server.
class IBattleServerContext : public IServerContext {
public:
    using RoomCallback = std::function<void(const std::shared_ptr<BattleRoom>&)>;

    virtual void SendProtocolToLobbyServer(const ProtocolPtr& protocol) = 0;
    virtual void SendProtocolToLobbyServer(const ProtocolPtr& protocol, ProtocolType reply_type,
                                           ProtocolCallback on_success, FailedCallback on_failed) = 0;
    // Calls back with the room, or with none when no room could be made.
    virtual void CreateBattle(const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b,
                              const RoomCallback& callback) = 0;
    virtual void DestroyBattle(const BattleRoom& battle_room) = 0;

    template <class TReply>
    void SendProtocolToLobbyServer(const ProtocolPtr& protocol,
                                   std::function<void(const std::shared_ptr<TReply>&)> on_success,
                                   FailedCallback on_failed) {
        SendProtocolToLobbyServer(
            protocol, &TReply::Descriptor(),
            [on_success = std::move(on_success)](const ProtocolPtr& reply) {
                if (on_success) on_success(std::static_pointer_cast<TReply>(reply));
            },
            std::move(on_failed));
    }
};

// The lobby's handle on one battle server: its matching pools and its robot supply.
class IBattleServerSession {
public:
    virtual ~IBattleServerSession() = default;
    virtual ILobbyServerContext& LobbyServerContext() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual void RemoveMatchingClient(const std::shared_ptr<class MatchingPool>& matching_pool,
                                      ILobbyClientContext& client) = 0;
    virtual void AppointMatch(const std::shared_ptr<class MatchingPool>& matching_pool,
                              Robot::RobotLevel robot_level, const ClientPtr& client) = 0;
    virtual std::shared_ptr<class MatchingPool> CommonMatchingPool() const = 0;
    virtual std::shared_ptr<class MatchingPool> CreateAppointMatchingPool() = 0;
    virtual void DestoryAppointMatchPool(const std::shared_ptr<class MatchingPool>& pool) = 0;
};

}  // namespace DIDadezazev::Server
