/*
 * Defines the fixed set of steps and finds one by its number. The objects are built once at
 * program start, and FindByStep hands out pointers to these same objects, so callers must not free
 * them. A new step takes three edits that must agree: its declaration in the header, its
 * definition here and its entry in the lookup array, with the array's size raised.
 */
#include "services/analytics/FTEData.h"

#include <array>

namespace DIDadezazev {

const FTEData FTEData::PveWin{1, "PveWin"};
const FTEData FTEData::PveLose{2, "PveLose"};
const FTEData FTEData::PvpWin{3, "PvpWin"};
const FTEData FTEData::PvpLose{4, "PvpLose"};
const FTEData FTEData::PvpMatchCanceled{5, "PvpMatchCanceled"};
const FTEData FTEData::PveTreasure{6, "PveTreasure"};
const FTEData FTEData::PvpTreasure{7, "PvpTreasure"};
const FTEData FTEData::ClaimPveIdleReward{8, "ClaimPveIdleReward"};
const FTEData FTEData::RVClaimPveIdleReward{9, "RVClaimPveIdleReward"};
const FTEData FTEData::PvpPayTimes{10, "PvpPayTimes"};
const FTEData FTEData::PvePayTimes{11, "PvePayTimes"};
const FTEData FTEData::PvpRVTimes{12, "PvpRVTimes"};
const FTEData FTEData::PveRVTimes{13, "PveRVTimes"};
const FTEData FTEData::ViewCardInfo{14, "ViewCardInfo"};
const FTEData FTEData::AdjustTower{15, "AdjustTower"};
const FTEData FTEData::AdjustHero{16, "AdjustHero"};
// The numbers jump from 16 to 18, so a step's number does not follow from its place in the list.
const FTEData FTEData::OpenBattlePass{18, "OpenBattlePass"};
const FTEData FTEData::ClaimBPReward{19, "ClaimBPReward"};

// Compares StepID instead of indexing, because of that gap: 18 matches the seventeenth entry and
// gives OpenBattlePass, while 17 runs through the whole list and gives null.
const FTEData* FTEData::FindByStep(std::int32_t step_id) {
    // The size must equal the number of entries: a larger one would leave null pointers at the
    // end, which the loop dereferences.
    static const std::array<const FTEData*, 18> steps = {&PveWin,
                                                         &PveLose,
                                                         &PvpWin,
                                                         &PvpLose,
                                                         &PvpMatchCanceled,
                                                         &PveTreasure,
                                                         &PvpTreasure,
                                                         &ClaimPveIdleReward,
                                                         &RVClaimPveIdleReward,
                                                         &PvpPayTimes,
                                                         &PvePayTimes,
                                                         &PvpRVTimes,
                                                         &PveRVTimes,
                                                         &ViewCardInfo,
                                                         &AdjustTower,
                                                         &AdjustHero,
                                                         &OpenBattlePass,
                                                         &ClaimBPReward};
    for (const FTEData* data : steps)
        if (data->StepID == step_id) return data;
    return nullptr;
}

}  // namespace DIDadezazev
