#pragma once

#include <cstdint>
#include <string>

#include "framework/game/Game.h"
#include "platform/engine/scene/Component.h"

namespace DIDadezazev {

class Framework;
class BattleManager;

// Builds a PVE battle of the level for a local player whose deck holds every card of the tables,
// fills the shared battle record and loads the battle scene. False with a reason when the level
// is not a PVE level or the tables cannot make a battle of it.
bool TryEnterPveBattle(Framework& framework, std::int32_t level_id, std::string& error);

// Enters the battle once the game's start-up and any scene load have finished: the way into a
// battle from the command line. The battle is played through its own windows (the card panel
// buys cards) and ends, as every battle does, with its settle window.
class PveBattleEntry : public platform::engine::Behaviour {
public:
    const Game* GameRoot = nullptr;
    std::int32_t LevelId = 0;
    // The robot plays the local side too (a battle to watch).
    bool WithRobot = false;
    // The driver of the battle once its scene has started; null before.
    BattleManager* Driver() const;

    void Update(float dt) override;

private:
    bool _entered = false;
    bool _robot_started = false;
};

}  // namespace DIDadezazev
