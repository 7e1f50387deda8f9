#pragma once

namespace DIDadezazev {

// Connects the battle scene to the lobby's battle flow: its playing, settle and exit states, the
// result request, the listener of pushed results and the PVP frame channel.
void InstallBattleFlow();

}  // namespace DIDadezazev
