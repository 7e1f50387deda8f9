#pragma once

#include <memory>
#include <vector>

#include "server/ServerInterfaces.h"
#include "server/battle/MatchingPool.h"

namespace DIDadezazev::Server {

class FakeLobbyServer;

// The lobby's handle on the in-process battle server: the common pool, the appointed pools and
// the robot supply. Pools are held by shared ownership, so one leaving the list during its own
// tick finishes that tick safely.
class FakeBattleSession : public IBattleServerSession {
public:
    explicit FakeBattleSession(FakeLobbyServer& lobby_server);

    ILobbyServerContext& LobbyServerContext() const override;
    bool IsAvailable() const override { return true; }
    void RemoveMatchingClient(const std::shared_ptr<MatchingPool>& matching_pool,
                              ILobbyClientContext& client) override;
    void AppointMatch(const std::shared_ptr<MatchingPool>& matching_pool, Robot::RobotLevel robot_level,
                      const ClientPtr& client) override;
    std::shared_ptr<MatchingPool> CommonMatchingPool() const override { return _common_matching_pool; }
    std::shared_ptr<MatchingPool> CreateAppointMatchingPool() override;
    void DestoryAppointMatchPool(const std::shared_ptr<MatchingPool>& pool) override;
    void OnMillisecondTick(std::int64_t ms);

    const std::vector<std::shared_ptr<MatchingPool>>& AppointMatchingPoolList() const {
        return _appoint_matching_pool_list;
    }

private:
    bool keeps(const std::shared_ptr<MatchingPool>& pool) const;

    FakeLobbyServer& _lobby_server;
    std::shared_ptr<MatchingPool> _common_matching_pool;
    std::vector<std::shared_ptr<MatchingPool>> _appoint_matching_pool_list;
};

}  // namespace DIDadezazev::Server
