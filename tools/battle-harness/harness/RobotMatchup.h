#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "schemas/Common.msg.h"
#include "schemas/Robot.msg.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::BattleHarness {

// Who plays a measured match-up, and how often.
struct MatchupOptions {
    // The robot a matching pool asks for (a new player's first PVP battles bring a Simple one).
    Robot::RobotLevel RobotLevel = Robot::RobotLevel_Simple;
    std::int32_t FirstSeed = 1;
    std::int32_t Battles = 200;
    // The robot control level that plays each side; 0 takes the robot row's own (brain level + 1),
    // so the new player's side is played exactly as well as the robot's.
    std::int32_t PlayerControlLevel = 0;
    std::int32_t RobotControlLevel = 0;
};

// The outcome of a match-up: battles decided for each side, the scores summed over all battles,
// the battles that ran to the time limit, and the frames run.
struct MatchupReport {
    std::int32_t Battles = 0;
    std::int32_t PlayerWins = 0;
    std::int32_t RobotWins = 0;
    std::int32_t Undecided = 0;
    std::int32_t AtTimeLimit = 0;
    std::int64_t PlayerScore = 0;
    std::int64_t RobotScore = 0;
    std::int64_t Frames = 0;
    std::int32_t PlayerControlLevel = 0;
    std::int32_t RobotControlLevel = 0;

    // Wins of the new player's side out of all battles, 0 to 1.
    double PlayerWinRate() const { return Battles > 0 ? static_cast<double>(PlayerWins) / Battles : 0.0; }
    std::string ToText() const;
};

// A new player's first PVP battles, measured: the starting record the lobby gives a new player
// against the robot account the lobby makes for a matching pool's robot of a level (its cards
// drawn as the robot rules draw them), on the PVP level of the new player's first map, the new
// player as camp 1 (the pool pairs the fewer medals first). Robots of a fixed seed play both sides
// and the robot's cards come from seeded draws, so equal options give equal reports.
class RobotMatchup {
public:
    explicit RobotMatchup(const HarnessWorld& world) : _world(world) {}

    bool TryRun(const MatchupOptions& options, MatchupReport& report, std::string& error) const;

    // The record the lobby gives a player it does not know yet.
    std::shared_ptr<Common::PlayerData> NewPlayer() const;
    // The account of a robot of that level, its draws seeded with seed; null (with a reason) when
    // the robot table has no row of that level. control_level receives the row's brain level + 1.
    std::shared_ptr<Common::PlayerData> RobotAccount(Robot::RobotLevel level, std::int32_t seed,
                                                     std::int32_t& control_level, std::string& error) const;

private:
    const HarnessWorld& _world;
};

}  // namespace DIDadezazev::BattleHarness
