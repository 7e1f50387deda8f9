/*
 * Draws unit ids at random, weighted by how many of each remain, from a working copy of the
 * configured list that is counted down. refill_check follows the draw and may restore the copy.
 */
#include "battle/wave/BattleMonsterCollectionTempData.h"

#include "battle/random/IRandom.h"
#include "framework/config/records/ConfigRecords.h"

namespace DIDadezazev::Battle {

BattleMonsterCollectionTempData::BattleMonsterCollectionTempData(
    std::shared_ptr<const TarvaneMonsterCollectionConfig> config)
    : Config(std::move(config)) {
    if (Config)
        for (const auto& entry : Config->UnitList)
            _max_count += entry.V2;
    refill();
}

std::int32_t BattleMonsterCollectionTempData::RandomUnit(IRandom& random) {
    // A negative count cannot be drawn from; such a row has nothing to give.
    if (_current_count < 0) return -1;
    // With counts 2 and 3, a draw of 3 passes the first entry, becomes 1 and takes a unit from the
    // second.
    std::int32_t a = random.Next(_current_count);
    std::int32_t result = -1;
    for (auto& entry : UnitList) {
        if (a < entry.V2) {
            --entry.V2;
            --_current_count;
            result = entry.V1;
            break;
        }
        a -= entry.V2;
    }
    refill_check();
    return result;
}

void BattleMonsterCollectionTempData::refill() {
    // Copies the list, so the config itself is not counted down; without a config it is empty.
    UnitList = Config ? Config->UnitList : std::vector<IntV2>();
    _current_count = _max_count;
}

void BattleMonsterCollectionTempData::refill_check() {
    if (!Config) return;
    for (const auto id : Config->RefillIDList) {
        const IntV2* found = nullptr;
        for (const auto& entry : UnitList)
            if (entry.V1 == id) {
                found = &entry;
                break;
            }
        // An id absent from UnitList counts as used up.
        if (!found || found->V2 == 0) {
            refill();
            return;
        }
    }
    // An empty collection has no share to measure.
    if (Config->RefillPercent > 0 && _max_count > 0 &&
        static_cast<float>(_current_count) / static_cast<float>(_max_count) < Config->RefillPercent)
        refill();
}

}  // namespace DIDadezazev::Battle
