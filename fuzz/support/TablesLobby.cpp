/*
 * Creates players on demand and finds them again, all in one map keyed by device id. A load has to
 * come before a find, because the find methods do not create anyone.
 */
#include "fuzz/support/TablesLobby.h"

#include "progression/CommonExtension.h"

namespace DIDadezazev::Fuzz {

// The creation flag is ignored: an unknown id gets a player either way. The callback runs before
// this method returns.
void TablesLobby::LoadClientByUUID(const std::string& uuid, bool, const Server::ClientCallback& callback) {
    // The lookup inserts the empty slot at once, so the size passed to InitNewPlayer below already
    // counts the new player: 1 for the first, 2 for the second.
    auto& client = _clients[uuid];
    if (!client) {
        auto row = std::make_shared<ClientData>();
        row->Id = uuid;
        row->Uuid = uuid;
        row->Token = uuid + "-token";
        row->PlayerData = std::make_shared<Common::PlayerData>();
        Progression::CommonExtension::InitNewPlayer(*row->PlayerData, uuid, _clients.size(), 1, *_tables);
        client = std::make_shared<Server::FakeServerClientContext>(row);
    }
    if (callback) callback(client);
}

bool TablesLobby::FindClientByUUID(const std::string& uuid, Server::ClientPtr& client) const {
    const auto found = _clients.find(uuid);
    // A miss overwrites the caller's pointer with null instead of leaving its old value.
    client = found == _clients.end() ? nullptr : found->second;
    return client != nullptr;
}

bool TablesLobby::FindClient(const std::string& id, Server::ClientPtr& client) const {
    // The row's Id and Uuid are set to the same string on creation, so one map serves both
    // lookups.
    return FindClientByUUID(id, client);
}

}  // namespace DIDadezazev::Fuzz
