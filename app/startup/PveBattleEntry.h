#pragma once

#include <cstdint>
#include <string>

#include "framework/root/Game.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class Framework;
class BattleManager;

// Builds a PVE battle of the level for a local player whose deck holds every card of the tables,
// fills the shared battle record and loads the battle scene. False with a reason when the level
// is not a PVE level or the tables cannot make a battle of it.
bool TryEnterPveBattle(Framework& framework, std::int32_t level_id, std::string& error);

// Enters the battle once the game's start-up and any scene load have finished: the way into a
// battle from the command line while the lobby flow does not exist yet. Until the battle windows
// exist it also stands in for the card panel: a line with the energy and the next card's price,
// and a tap on the player's half of the field (not on a unit, which starts a merge drag) buys the
// first card the player can pay for.
class PveBattleEntry : public platform::engine::Behaviour {
public:
    const Game* GameRoot = nullptr;
    std::int32_t LevelId = 0;
    // The robot plays the local side too (a battle to watch).
    bool WithRobot = false;
    bool Entered() const { return _entered; }
    // The driver of the battle once its scene has started; null before.
    BattleManager* Driver() const;

    void Update(float dt) override;

private:
    void start_controls(BattleManager& driver);
    void tick_controls(BattleManager& driver);

    bool _entered = false;
    bool _robot_started = false;
    bool _controls_started = false;
    bool _press_started_drag = false;
    platform::engine::Handle<platform::engine::GameObject> _label;
};

}  // namespace DIDadezazev
