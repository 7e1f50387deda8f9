#pragma once

#include <memory>
#include <string>

#include "schemas/Battle.msg.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {

class Framework;

// Wraps a battle the lobby sent (with its record) in a battle context for the logged-in player,
// fills the shared battle record and loads the battle scene behind the loading mask. False with a
// reason when the battle has no player of that id.
bool TryEnterReceivedBattle(Framework& framework, std::shared_ptr<Battle::Battle> battle,
                            std::shared_ptr<Protocol::GameRecord> game_record, std::string& error);

}  // namespace DIDadezazev
