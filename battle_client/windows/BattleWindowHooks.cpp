/*
 * Holds the one process-wide set of battle window hooks.
 */
#include "battle_client/windows/BattleWindowHooks.h"

#include <utility>

namespace DIDadezazev {

namespace {
BattleWindowHooks& hooks() {
    static BattleWindowHooks value;
    return value;
}
}  // namespace

// Replaces the whole set, so a hook left empty in value becomes unset.
void SetBattleWindowHooks(BattleWindowHooks value) {
    hooks() = std::move(value);
}

const BattleWindowHooks& GetBattleWindowHooks() {
    return hooks();
}

}  // namespace DIDadezazev
