#pragma once

#include "framework/game/GameStartup.h"

namespace DIDadezazev {

// The game's start-up table: every service of the layers above the framework, in the order the
// root behaviour registers them.
GameStartup MakeGameStartup();

}  // namespace DIDadezazev
