/*
 * Pairs a step's number with its name and declares the shared constants for the known steps, which
 * FindByStep searches by number.
 */
#pragma once

#include <cstdint>
#include <string>

namespace DIDadezazev {

// A first-time-experience step, reported as a game event through BISendManager::SendFTEEvent.
class FTEData {
public:
    FTEData(std::int32_t step_id, std::string step_name) : StepID(step_id), StepName(std::move(step_name)) {}

    // Both fields are const, so a step can be copied but never assigned to or changed.
    const std::int32_t StepID;
    const std::string StepName;

    // These are built during static initialisation, so initialisers of globals in other source
    // files must not rely on them.
    static const FTEData PveWin;
    static const FTEData PveLose;
    static const FTEData PvpWin;
    static const FTEData PvpLose;
    static const FTEData PvpMatchCanceled;
    static const FTEData PveTreasure;
    static const FTEData PvpTreasure;
    static const FTEData ClaimPveIdleReward;
    static const FTEData RVClaimPveIdleReward;
    static const FTEData PvpPayTimes;
    static const FTEData PvePayTimes;
    static const FTEData PvpRVTimes;
    static const FTEData PveRVTimes;
    static const FTEData ViewCardInfo;
    static const FTEData AdjustTower;
    static const FTEData AdjustHero;
    static const FTEData OpenBattlePass;
    static const FTEData ClaimBPReward;

    // The step with that number, or none.
    static const FTEData* FindByStep(std::int32_t step_id);
};

}  // namespace DIDadezazev
