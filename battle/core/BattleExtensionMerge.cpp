#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtension.h"

namespace DIDadezazev::Battle {

// Merging comes with the merge rules; until then no merge is applied.
bool BattleExtension::ApplyMerge(const PlayerPtr&, BattleFixedLocationType, std::int32_t, std::int32_t,
                                 BattleContext&) {
    return false;
}

}  // namespace DIDadezazev::Battle
