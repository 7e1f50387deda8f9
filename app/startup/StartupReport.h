#pragma once

#include <string>
#include <vector>

#include "framework/game/Game.h"

namespace DIDadezazev {

// The registrations of a started game as log lines: the framework's modules, the subsystems and
// the root behaviour's own submodules, each in table order.
std::vector<std::string> DescribeRegistrations(const Game& game);

}  // namespace DIDadezazev
