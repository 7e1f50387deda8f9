/*
 * Keeps the matching pools on the lobby's side and ticks them. AppointMatch has the lobby build a
 * robot and puts it in the given pool if the session still keeps that pool. Appointed pools leave
 * the list when a removal empties them, while the common pool stays for the session's life.
 */
#include "server/host/FakeBattleSession.h"

#include <algorithm>

#include "server/host/FakeLobbyServer.h"

namespace DIDadezazev::Server {

FakeBattleSession::FakeBattleSession(FakeLobbyServer& lobby_server)
    : _lobby_server(lobby_server), _common_matching_pool(std::make_shared<MatchingPool>(*this)) {}

ILobbyServerContext& FakeBattleSession::LobbyServerContext() const {
    return _lobby_server;
}

bool FakeBattleSession::keeps(const std::shared_ptr<MatchingPool>& pool) const {
    return pool == _common_matching_pool ||
           std::find(_appoint_matching_pool_list.begin(), _appoint_matching_pool_list.end(), pool) !=
               _appoint_matching_pool_list.end();
}

void FakeBattleSession::RemoveMatchingClient(const std::shared_ptr<MatchingPool>& matching_pool,
                                             ILobbyClientContext& client) {
    // The removal runs first in the condition, so it happens for the common pool too; the last
    // test merely spares that pool from being dropped when empty.
    if (matching_pool && matching_pool->RemoveMatchingClient(client) &&
        matching_pool != _common_matching_pool)
        DestoryAppointMatchPool(matching_pool);
    client.SetMatchingPool(nullptr);
}

void FakeBattleSession::AppointMatch(const std::shared_ptr<MatchingPool>& matching_pool,
                                     Robot::RobotLevel robot_level, const ClientPtr&) {
    _lobby_server.RequireRobot(robot_level, [this, matching_pool](const ClientPtr& robot) {
        if (keeps(matching_pool))
            LobbyServerExtension::RobotJoinMatchingPool(_lobby_server, robot, matching_pool);
    });
}

std::shared_ptr<MatchingPool> FakeBattleSession::CreateAppointMatchingPool() {
    auto pool = std::make_shared<MatchingPool>(*this);
    _appoint_matching_pool_list.push_back(pool);
    return pool;
}

void FakeBattleSession::DestoryAppointMatchPool(const std::shared_ptr<MatchingPool>& pool) {
    std::erase(_appoint_matching_pool_list, pool);
}

void FakeBattleSession::OnMillisecondTick(std::int64_t ms) {
    std::shared_ptr<MatchingPool> common = _common_matching_pool;
    common->OnMillisecondTick(ms);
    // A copy: a pool emptied by its own match leaves the list during its tick.
    const std::vector<std::shared_ptr<MatchingPool>> pools = _appoint_matching_pool_list;
    // Newest first. The keeps test skips a pool that an earlier pool's tick removed, and one
    // created during these ticks waits for the next call.
    for (auto it = pools.rbegin(); it != pools.rend(); ++it)
        if (keeps(*it)) (*it)->OnMillisecondTick(ms);
}

}  // namespace DIDadezazev::Server
