/*
 * Plays a series of battles between a fresh player record and a robot account, and sums the
 * results into a report. For each seed, TryRun builds both accounts, creates the battle, gives
 * each side its own SeededAI, and ticks until the battle is decided or the frame limit is reached.
 * The seed drives the robot's card draws, the battle's creation and both AIs.
 */
#include "tools/battle-harness/harness/RobotMatchup.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "battle/ai/BattleAI.h"
#include "battle/common/CommonExtension.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneRobotConfig.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/ServerExtension.h"
#include "tools/battle-harness/harness/SeededAI.h"

namespace DIDadezazev::BattleHarness {

namespace {

// Long past every level's time limit: a battle still running here is counted as undecided.
constexpr std::int32_t kFrameLimit = 20000;
// Used for both starting records and for finding the PVP level, so the accounts and the battle
// belong to the same map.
constexpr std::int32_t kFirstMapId = 1;

// Scripts the server rules' seeds for one scope, so the robot's card draws follow a seed.
class ScriptedSeeds {
public:
    // The lambda holds the generator by shared pointer, so it lives as long as the installed
    // source, and copies of the lambda go on drawing from one sequence.
    explicit ScriptedSeeds(std::int32_t seed) {
        auto random = std::make_shared<platform::random::Random>(seed);
        Progression::ServerEnvironment::SetSeedSource([random] { return random->Next(); });
    }
    // Clears the source instead of putting back an earlier one, so these scopes must not be
    // nested: the end of the inner one would leave the outer without its seeds.
    ~ScriptedSeeds() { Progression::ServerEnvironment::SetSeedSource({}); }
    ScriptedSeeds(const ScriptedSeeds&) = delete;
    ScriptedSeeds& operator=(const ScriptedSeeds&) = delete;
};

std::int64_t score_of(const Battle::BattlePlayer& player, const Battle::BattleContext& context) {
    return player.InfoData ? Battle::BattleExtension::CalculateScore(*player.InfoData, context).ToInt() : 0;
}

}  // namespace

std::string MatchupReport::ToText() const {
    std::ostringstream text;
    // Integer division drops the fraction, so 7 frames over 2 battles print as 3. With no battles
    // the mean is 0.
    const auto mean = [this](std::int64_t sum) { return Battles > 0 ? sum / Battles : 0; };
    text << "new player (control level " << PlayerControlLevel << ") against the robot (control level "
         << RobotControlLevel << "): " << PlayerWins << " won, " << RobotWins << " lost, " << Undecided
         << " undecided of " << Battles << " battles; win rate " << (PlayerWinRate() * 100.0) << "%\n"
         << "mean score " << mean(PlayerScore) << ":" << mean(RobotScore) << ", " << AtTimeLimit
         << " battles to the time limit, mean length " << mean(Frames) << " frames\n";
    return text.str();
}

std::shared_ptr<Common::PlayerData> RobotMatchup::NewPlayer() const {
    auto player = std::make_shared<Common::PlayerData>();
    Progression::CommonExtension::InitNewPlayer(*player, "new_player", 1, kFirstMapId, *_world.Config());
    return player;
}

std::shared_ptr<Common::PlayerData> RobotMatchup::RobotAccount(Robot::RobotLevel level, std::int32_t seed,
                                                               std::int32_t& control_level,
                                                               std::string& error) const {
    const auto config = _world.Config();
    std::shared_ptr<const TarvaneRobotConfig> row;
    // The first row of the wanted level wins; later rows of the same level are not looked at.
    for (const auto& each : config->ConfigList<TarvaneRobotConfig>())
        if (each->Level == level) {
            row = each;
            break;
        }
    if (!row) {
        error = "the robot table has no row of level " + std::to_string(level);
        return nullptr;
    }
    // Must stand before InitNewPlayer and InitRobot so that seeds they ask for come from this
    // sequence. It lasts until the function returns.
    ScriptedSeeds seeds(seed);
    auto data = std::make_shared<ClientData>();
    data->Id = "robot";
    data->PlayerData = std::make_shared<Common::PlayerData>();
    Progression::CommonExtension::InitNewPlayer(*data->PlayerData, data->Id, 2, kFirstMapId, *config);
    Server::FakeServerClientContext client(data);
    Server::ServerExtension::InitRobot(client, *row, *config);
    // Read only after InitRobot, as nothing earlier in this function sets the level.
    control_level = data->ControllerLevel;
    return data->PlayerData;
}

bool RobotMatchup::TryRun(const MatchupOptions& options, MatchupReport& report, std::string& error) const {
    // Starts from zero whatever the caller passes in. If a later battle cannot be set up, the
    // report keeps the totals of the battles finished before it.
    report = MatchupReport();
    const auto config = _world.Config();
    const auto map = config->Config<TarvaneBattleMapConfig>(kFirstMapId);
    if (!map) {
        error = "no first map";
        return false;
    }
    // 0 asks for the robot row's own level; anything else must be a level a robot plays at.
    for (const std::int32_t level : {options.PlayerControlLevel, options.RobotControlLevel})
        if (level != 0 && !Battle::BattleAI::IsSupportedControlLevel(level)) {
            error = "control level " + std::to_string(level) + " is none a robot plays at (1 to " +
                    std::to_string(Battle::BattleAI::MaxControlLevel) + ")";
            return false;
        }
    for (std::int32_t i = 0; i < options.Battles; ++i) {
        // Consecutive seeds: a first seed of 1 and 200 battles use 1 to 200, so any single battle
        // can be repeated by starting at its seed.
        const std::int32_t seed = options.FirstSeed + i;
        std::int32_t robot_row_level = 0;
        const auto robot = RobotAccount(options.RobotLevel, seed, robot_row_level, error);
        if (!robot) return false;
        report.PlayerControlLevel =
            options.PlayerControlLevel > 0 ? options.PlayerControlLevel : robot_row_level;
        report.RobotControlLevel =
            options.RobotControlLevel > 0 ? options.RobotControlLevel : robot_row_level;
        // The order of the list matters: the new player goes first, and players[0] and players[1]
        // below are read on that basis.
        const auto context = _world.Create(map->PVPLevelID, seed, {NewPlayer(), robot}, error);
        if (!context) return false;
        const auto& players = context->Battle->PlayerList;
        const auto player = players[0];
        const auto opponent = players[1];
        // Doubling keeps the two sides' seeds apart across the whole run: battle seed 1 gives 2
        // and 3, battle seed 2 gives 4 and 5. Both AIs are in place before the first tick.
        context->AIDict[player->InfoData->BattlePlayerId] =
            std::make_shared<SeededAI>(report.PlayerControlLevel, seed * 2);
        context->AIDict[opponent->InfoData->BattlePlayerId] =
            std::make_shared<SeededAI>(report.RobotControlLevel, seed * 2 + 1);
        const auto dt = _world.FrameSeconds();
        while (context->Battle->Status == Battle::BattleStatus_Playing &&
               context->GameRecord->FrameCount < kFrameLimit)
            Battle::BattleExtension::TickDrive(*context, dt);
        ++report.Battles;
        report.Frames += context->GameRecord->FrameCount;
        report.PlayerScore += score_of(*player, *context);
        report.RobotScore += score_of(*opponent, *context);
        // Counted apart from the outcome, so a battle that reached its time limit also appears as
        // won, lost or undecided.
        if (Battle::CommonExtension::IsArrived(context->Battle->BattleLimitTime)) ++report.AtTimeLimit;
        const auto winner = context->Battle->Status;
        // A status still at Playing means the loop stopped at kFrameLimit. Otherwise the win
        // status is matched to the camp the player really has, and any other final status counts
        // for the robot.
        if (winner == Battle::BattleStatus_Playing)
            ++report.Undecided;
        else if (winner == (player->InfoData->BattleCamp == Common::BattleCamp_Camp_1
                                ? Battle::BattleStatus_Camp_1_Win
                                : Battle::BattleStatus_Camp_2_Win))
            ++report.PlayerWins;
        else
            ++report.RobotWins;
    }
    return true;
}

}  // namespace DIDadezazev::BattleHarness
