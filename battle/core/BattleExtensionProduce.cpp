#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtension.h"

namespace DIDadezazev::Battle {

// Unit creation comes with the production rules; until then nothing is produced.
BattleExtension::UnitList BattleExtension::ProduceUnit(BattleContext&, Common::BattleCamp, BattleUnitType,
                                                       std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                                       Fix64, Fix64, const UnitPtr&, const LocationPtr&, bool,
                                                       std::int32_t, std::int32_t,
                                                       const std::shared_ptr<BattleUnitDropData>&) {
    return {};
}

}  // namespace DIDadezazev::Battle
