/*
 * Keeps one default-constructed table, created on first use; setting replaces it whole, and
 * getting returns a live reference.
 */
#include "lobby/main/LobbyMainLinks.h"

#include <utility>

namespace DIDadezazev {

namespace {
LobbyMainLinks& links() {
    static LobbyMainLinks instance;
    return instance;
}
}  // namespace

void SetLobbyMainLinks(LobbyMainLinks value) {
    links() = std::move(value);
}

LobbyMainLinks& GetLobbyMainLinks() {
    return links();
}

}  // namespace DIDadezazev
