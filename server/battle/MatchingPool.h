#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"
#include "schemas/Robot.msg.h"
#include "server/ServerInterfaces.h"

namespace DIDadezazev::Server {

// Lobby clients waiting for a PVP opponent on one battle server. Pairs the two with the fewest
// medals every 100 ms; a first client waiting alone gets a robot after its timer runs out.
class MatchingPool : public std::enable_shared_from_this<MatchingPool> {
public:
    static constexpr std::int64_t AutoCheckMillisecond = 100;

    explicit MatchingPool(IBattleServerSession& battle_server_session);

    IBattleServerSession& BattleServerSession() const { return _battle_server_session; }

    void AddMatchingClient(const ClientPtr& client);
    void AppointRobot(const ClientPtr& client, Robot::RobotLevel robot_level, std::int64_t delay_millisecond);
    // True when the pool is empty afterwards.
    bool RemoveMatchingClient(const ILobbyClientContext& client);
    void CheckMatchingClient();
    void OnMillisecondTick(std::int64_t ms);

    std::int32_t Count() const { return static_cast<std::int32_t>(_matching_client_dict.size()); }
    bool Contains(const std::string& id) const;
    bool HasRobotTimer() const { return _appoint_robot_match_scheduler != nullptr; }
    std::int64_t RobotDelay() const { return HasRobotTimer() ? _appoint_robot_match_scheduler->Value : 0; }
    Robot::RobotLevel RobotLevel() const { return _robot_level; }

private:
    IBattleServerSession& _battle_server_session;
    // Insertion-ordered, keyed by the client's id.
    std::vector<std::pair<std::string, ClientPtr>> _matching_client_dict;
    std::shared_ptr<Common::SchedulerLong> _auto_check_scheduler;
    std::shared_ptr<Common::SchedulerLong> _appoint_robot_match_scheduler;
    ClientPtr _appoint_robot_client;
    Robot::RobotLevel _robot_level = Robot::RobotLevel_Simple;
};

// Which pool a player enters from its PVP history, and whether and when a robot is sent.
class BattleServerSessionExtension {
public:
    static std::shared_ptr<MatchingPool> MatchClientPool(IBattleServerSession& session,
                                                         const ClientPtr& client, bool ignore_ruler,
                                                         std::string& message);

private:
    static std::shared_ptr<MatchingPool> enter_common(IBattleServerSession& session, const ClientPtr& client);
    static std::shared_ptr<MatchingPool> enter_appointed(IBattleServerSession& session,
                                                         const ClientPtr& client, Robot::RobotLevel level,
                                                         std::int64_t delay);
};

}  // namespace DIDadezazev::Server
