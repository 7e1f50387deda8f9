/*
 * Keeps one process-wide set of hooks, created on first use, replaced as a whole and read by
 * reference.
 */
#include "lobby/common/LobbyServiceHooks.h"

#include <utility>

namespace DIDadezazev {

namespace {
LobbyServiceHooks& hooks() {
    static LobbyServiceHooks value;
    return value;
}
}  // namespace

void SetLobbyServiceHooks(LobbyServiceHooks value) {
    hooks() = std::move(value);
}

const LobbyServiceHooks& GetLobbyServiceHooks() {
    return hooks();
}

}  // namespace DIDadezazev
