#include "battle/ai/BattleAI.h"

namespace DIDadezazev::Battle {

void BattleAI::Tick(platform::fix64::Fix64, const std::shared_ptr<BattlePlayer>&, BattleContext&) {}

}  // namespace DIDadezazev::Battle
