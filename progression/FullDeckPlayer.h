#pragma once

#include <memory>
#include <string>

#include "battle/config/IConfigSource.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

// A player whose deck holds every card-weighted tower, producer, conversion and gobble resource of
// the tables, each unlocked at its base level: the side of a battle started without a lobby (the
// command-line battle, the determinism harness).
std::shared_ptr<Common::PlayerData> MakeFullDeckPlayer(const IConfigSource& config, const std::string& id,
                                                       const std::string& nickname);

}  // namespace DIDadezazev::Progression
