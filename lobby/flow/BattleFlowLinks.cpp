/*
 * Holds the battle flow's single set of links; setting a new set drops every link of the old.
 */
#include "lobby/flow/BattleFlowLinks.h"

#include <utility>

namespace DIDadezazev {

namespace {
BattleFlowLinks& links() {
    static BattleFlowLinks value;
    return value;
}
}  // namespace

void SetBattleFlowLinks(BattleFlowLinks value) {
    links() = std::move(value);
}

const BattleFlowLinks& GetBattleFlowLinks() {
    return links();
}

}  // namespace DIDadezazev
