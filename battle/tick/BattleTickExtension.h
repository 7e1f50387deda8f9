#pragma once

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// The time-driven part of one logic frame (unit behaviour, collisions, energy supply, waves,
// removals, robots and the time limit), run by the logic frame before the frame's operations.
class BattleTickExtension {
public:
    static void Tick(Battle& battle, platform::fix64::Fix64 dt, BattleContext& context);
};

}  // namespace DIDadezazev::Battle
