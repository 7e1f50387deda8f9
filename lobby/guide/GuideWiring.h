#pragma once

namespace DIDadezazev {

// Connects the battle to the tutorial: the battle display's triggers go to the tutorial's queue,
// and the battle windows learn whether a merge hint is up. Keeps the other battle-window hooks.
void ConnectGuideToBattle();

}  // namespace DIDadezazev
