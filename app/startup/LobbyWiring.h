#pragma once

namespace DIDadezazev {

// Connects the lobby client to what sits above and beside it: the analytics and advert services,
// the login's scene changes, the battle scene's flow and windows, and the tutorial's triggers.
void InstallLobbyWiring();

}  // namespace DIDadezazev
