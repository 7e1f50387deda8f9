/*
 * Finds opponents for players who want a PVP battle. MatchClientPool uses the player's results to
 * choose between the session's common pool and a new pool with a robot on a timer, then links
 * client and pool to each other. From there OnMillisecondTick drives the pool: it pairs two
 * waiting clients at intervals and, when the robot timer runs out, asks the session for a robot
 * match. A pool must be owned by a shared_ptr before it is ticked, because the tick calls
 * shared_from_this.
 */
#include "server/battle/MatchingPool.h"

#include <algorithm>

#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Server {

namespace {
// Data missing at any level counts as 0 medals, so the client can still be sorted and paired.
std::int32_t medal_count(const ClientPtr& client) {
    const auto& data = client->Data();
    return data && data->PlayerData && data->PlayerData->BattleData ? data->PlayerData->BattleData->MedalCount
                                                                    : 0;
}
}  // namespace

MatchingPool::MatchingPool(IBattleServerSession& battle_server_session)
    : _battle_server_session(battle_server_session),
      _auto_check_scheduler(Progression::CommonExtension::Init(std::make_shared<Common::SchedulerLong>(),
                                                               AutoCheckMillisecond)) {}

bool MatchingPool::Contains(const std::string& id) const {
    return std::any_of(_matching_client_dict.begin(), _matching_client_dict.end(),
                       [&](const auto& entry) { return entry.first == id; });
}

// Entries are matched by player id. A player already in the pool keeps their place, and only the
// client object is replaced.
void MatchingPool::AddMatchingClient(const ClientPtr& client) {
    const std::string& id = client->Data()->Id;
    auto found = std::find_if(_matching_client_dict.begin(), _matching_client_dict.end(),
                              [&](const auto& entry) { return entry.first == id; });
    if (found != _matching_client_dict.end())
        found->second = client;
    else
        _matching_client_dict.emplace_back(id, client);
    // The robot timer starts only when the pool holds one client, and a second arrival leaves it
    // running for the first. Adding the only client again also passes this test and starts the
    // timer afresh.
    if (_matching_client_dict.size() != 1) return;
    platform::random::Random delay_random = Progression::ServerEnvironment::NewRandom();
    _appoint_robot_match_scheduler = Progression::CommonExtension::Init(
        std::make_shared<Common::SchedulerLong>(), delay_random.Next(3500, 4500));
    _appoint_robot_client = client;
    platform::random::Random level_random = Progression::ServerEnvironment::NewRandom();
    // A draw of 51 or more gives the simple robot, 50 or less the hard one.
    _robot_level = level_random.Next(0, 100) > 50 ? Robot::RobotLevel_Simple : Robot::RobotLevel_Hard;
}

// Replaces the delay and level that AddMatchingClient draws for a lone client. It must therefore
// be called after it, as enter_appointed does, or the drawn values would win.
void MatchingPool::AppointRobot(const ClientPtr& client, Robot::RobotLevel robot_level,
                                std::int64_t delay_millisecond) {
    _appoint_robot_client = client;
    _robot_level = robot_level;
    _appoint_robot_match_scheduler =
        Progression::CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), delay_millisecond);
}

// Returns true when the pool is left empty. The robot timer goes together with its client, or
// AppointMatch would later be called for a player who has left.
bool MatchingPool::RemoveMatchingClient(const ILobbyClientContext& client) {
    const std::string& id = client.Data()->Id;
    std::erase_if(_matching_client_dict, [&](const auto& entry) { return entry.first == id; });
    // AddMatchingClient can swap in a new client object while the robot timer still holds the old
    // one, so a different object with the same player id has to match too.
    if (_appoint_robot_client && _appoint_robot_client.get() == &client) {
        _appoint_robot_match_scheduler.reset();
        _appoint_robot_client.reset();
    } else if (_appoint_robot_client && _appoint_robot_client->Data()->Id == id) {
        _appoint_robot_match_scheduler.reset();
        _appoint_robot_client.reset();
    }
    return _matching_client_dict.empty();
}

void MatchingPool::CheckMatchingClient() {
    if (_matching_client_dict.size() < 2) return;
    // One pair is made per check, from the two lowest medal counts: with 300, 100 and 200 medals,
    // 100 meets 200. The clients are not taken out of the pool here. The copied list keeps both
    // alive if the call below leads to their removal.
    std::vector<ClientPtr> clients;
    for (const auto& entry : _matching_client_dict)
        clients.push_back(entry.second);
    // Stable, so equal medal counts keep their order of arrival.
    std::stable_sort(clients.begin(), clients.end(),
                     [](const ClientPtr& a, const ClientPtr& b) { return medal_count(a) < medal_count(b); });
    // The pool may be given up by the pairing; keep it alive until the call returns.
    std::shared_ptr<MatchingPool> self = shared_from_this();
    _battle_server_session.LobbyServerContext().OnMatchedSuccess(_battle_server_session, self, clients[0],
                                                                 clients[1]);
}

void MatchingPool::OnMillisecondTick(std::int64_t ms) {
    // Keeps the pool alive to the end of the tick, even if a pairing or a robot match makes the
    // session drop it.
    std::shared_ptr<MatchingPool> self = shared_from_this();
    if (Progression::CommonExtension::Tick(_auto_check_scheduler, ms)) {
        Progression::CommonExtension::Reset(_auto_check_scheduler, 0);
        CheckMatchingClient();
    }
    if (_appoint_robot_match_scheduler &&
        Progression::CommonExtension::Tick(_appoint_robot_match_scheduler, ms)) {
        // Client and level are copied and the timer is cleared before the call, so the robot is
        // asked for once, and AppointMatch may lead to changes in this pool without affecting the
        // arguments.
        ClientPtr client = _appoint_robot_client;
        const Robot::RobotLevel level = _robot_level;
        _appoint_robot_match_scheduler.reset();
        _battle_server_session.AppointMatch(self, level, client);
    }
}

std::shared_ptr<MatchingPool> BattleServerSessionExtension::enter_common(IBattleServerSession& session,
                                                                         const ClientPtr& client) {
    std::shared_ptr<MatchingPool> pool = session.CommonMatchingPool();
    client->SetMatchingPool(pool);
    pool->AddMatchingClient(client);
    return pool;
}

std::shared_ptr<MatchingPool> BattleServerSessionExtension::enter_appointed(IBattleServerSession& session,
                                                                            const ClientPtr& client,
                                                                            Robot::RobotLevel level,
                                                                            std::int64_t delay) {
    std::shared_ptr<MatchingPool> pool = session.CreateAppointMatchingPool();
    client->SetMatchingPool(pool);
    pool->AddMatchingClient(client);
    pool->AppointRobot(client, level, delay);
    return pool;
}

// Tries the rules from top to bottom, and the first that fits sets the pool and the message, which
// is logged and handed back. The client's Data and PlayerData must exist, while InfoData and
// BattleData may be null.
std::shared_ptr<MatchingPool> BattleServerSessionExtension::MatchClientPool(IBattleServerSession& session,
                                                                            const ClientPtr& client,
                                                                            bool ignore_ruler,
                                                                            std::string& message) {
    const auto& player = *client->Data()->PlayerData;
    const std::string& nickname = player.InfoData ? player.InfoData->Nickname : std::string();
    const Common::BattleData empty_battle_data;
    const Common::BattleData& battle_data = player.BattleData ? *player.BattleData : empty_battle_data;
    const auto config = session.LobbyServerContext().ConfigManager()->SingleConfig<TarvaneConfig>();
    const std::int32_t friendly_times = config ? config->PVPFriendlyTimes : 0;

    std::shared_ptr<MatchingPool> pool;
    const auto decide = [&]() -> std::string {
        // A client who already has a pool gets it back unchanged, so a repeated request does not
        // restart the robot timer.
        if (std::shared_ptr<MatchingPool> current = client->MatchingPool()) {
            pool = current;
            return platform::text::Format(
                "MatchClientPool: {0}, Already in MatchPool: IsCommonMatchPool = {1}", nickname,
                current == session.CommonMatchingPool() ? "True" : "False");
        }
        if (ignore_ruler) {
            pool = enter_common(session, client);
            return platform::text::Format("MatchClientPool: {0}, IgnoreRuler", nickname);
        }
        // Added in 64 bits so the sum cannot overflow. With PVPFriendlyTimes 3, one win and one
        // loss make 2 and bring a simple robot after 200 ms, while a total of 3 moves on to the
        // next rules. Without a configuration row the limit is 0, which no count of games is
        // below.
        if (static_cast<std::int64_t>(battle_data.PvpWinnerTimes) + battle_data.PvpLoserTimes <
            friendly_times) {
            pool = enter_appointed(session, client, Robot::RobotLevel_Simple, 200);
            return platform::text::Format("MatchClientPool: {0}, SimpleRobot[PVPFriendly]", nickname);
        }
        if (battle_data.PvpContinuationLoserTimes >= 2) {
            pool = enter_appointed(session, client, Robot::RobotLevel_Middle,
                                   Progression::ServerEnvironment::NewRandom().Next(2000, 5000));
            return platform::text::Format("MatchClientPool: {0}, MiddleRobot[Lose2]", nickname);
        }
        // Unlike the losing case above, which gives a robot every time, this one depends on a
        // draw: 51 or more brings the hard robot, anything lower the common pool.
        if (battle_data.PvpContinuationWinnerTimes >= 2) {
            if (Progression::ServerEnvironment::NewRandom().Next(0, 100) >= 51) {
                pool = enter_appointed(session, client, Robot::RobotLevel_Hard,
                                       Progression::ServerEnvironment::NewRandom().Next(2000, 5000));
                return platform::text::Format("MatchClientPool: {0}, HardRobot[Win2]", nickname);
            }
            pool = enter_common(session, client);
            return platform::text::Format("MatchClientPool: {0}, CommonMatch", nickname);
        }
        // The daily counts matter only if no rule above applied. The next three cases all lead to
        // the common pool and differ only in their message. The last draw is reached with 5 or
        // more daily losses and fewer than 5 wins.
        const bool win5 = battle_data.PvpDailyWinnerTimes >= 5;
        const bool lose5 = battle_data.PvpDailyLoserTimes >= 5;
        if (win5 && lose5) {
            pool = enter_common(session, client);
            return platform::text::Format("MatchClientPool: {0}, CommonMatch[All5]", nickname);
        }
        if (win5) {
            pool = enter_common(session, client);
            return platform::text::Format("MatchClientPool: {0}, CommonMatch [win5]", nickname);
        }
        if (!lose5) {
            pool = enter_common(session, client);
            return platform::text::Format("MatchClientPool: {0}, CommonMatch", nickname);
        }
        if (Progression::ServerEnvironment::NewRandom().Next(0, 100) >= 51) {
            pool = enter_appointed(session, client, Robot::RobotLevel_Middle,
                                   Progression::ServerEnvironment::NewRandom().Next(2000, 5000));
            return platform::text::Format("MatchClientPool: {0}, MiddleRobot[DailyLose5]", nickname);
        }
        // The common pool can still end in a robot match, since AddMatchingClient starts the robot
        // timer for a client who is alone there.
        pool = enter_common(session, client);
        return platform::text::Format("MatchClientPool: {0}, CommonMatch[DailyLose5]", nickname);
    };
    message = decide();
    Logger::Log(message);
    return pool;
}

}  // namespace DIDadezazev::Server
