#include "battle/tick/BattleTickExtension.h"

#include "battle/context/BattleContext.h"

namespace DIDadezazev::Battle {

// The passes of the frame arrive with the unit, wave and removal rules; until then a frame only
// counts and applies its operations.
void BattleTickExtension::Tick(Battle&, platform::fix64::Fix64, BattleContext&) {}

}  // namespace DIDadezazev::Battle
