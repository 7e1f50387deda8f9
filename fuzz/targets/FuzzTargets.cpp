/*
 * Keeps the fixed table that pairs each target name with its run function; lookup compares names
 * exactly, case included, and returns null for an unknown one.
 */
#include "fuzz/targets/FuzzTargets.h"

namespace DIDadezazev::Fuzz {

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"messages", &RunMessageRoundTrip},   {"frames", &RunFrameReceiver},
        {"saved", &RunSavedDocuments},        {"host", &RunHostSession},
        {"battle_ops", &RunBattleOperations},
    };
    return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : FuzzTargets())
        if (name == target.Name) return &target;
    return nullptr;
}

}  // namespace DIDadezazev::Fuzz
