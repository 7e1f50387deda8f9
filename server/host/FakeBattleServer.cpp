/*
 * Runs battles in the same process as the lobby. A creation request builds a BattleRoom and files
 * it by number and its client records by token; later frame and status messages carry that token,
 * which find_record turns into a live room. Ticks walk the room table, and outgoing messages pass
 * through the main module, either to its one client or back into the fake servers. The tables and
 * the counter share one recursive lock, so a callback or a room's tick can call back in on the
 * same thread.
 */
#include "server/host/FakeBattleServer.h"

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "schemas/Match.msg.h"
#include "server/battle/BattleServerExtension.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"

namespace DIDadezazev::Server {

Routine FakeBattleServer::on_init(ParamList) {
    std::lock_guard lock(_battle_dict_lock);
    _newest_battle_id = 0;
    _battle_dict.clear();
    _token_to_client_dict.clear();
    co_return;
}

// Messages for anyone but the local player, such as the other seats of a room, are dropped, since
// there is one client connection. With no lobby or no login yet, nothing is sent.
void FakeBattleServer::SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool) {
    auto* server = main_module();
    FakeLobbyServer* lobby = server ? server->LobbyServer() : nullptr;
    if (!lobby || !lobby->LocalClient || client.Data()->Id != lobby->LocalClient->Data()->Id) return;
    server->Send(*protocol);
}

std::shared_ptr<const IConfigSource> FakeBattleServer::ConfigManager() const {
    auto* server = main_module();
    return server && server->LobbyServer() ? server->LobbyServer()->ConfigManager() : nullptr;
}

bool FakeBattleServer::AllowDebug() const {
    return main_module() && main_module()->AllowDebug;
}

void FakeBattleServer::SendProtocolToLobbyServer(const ProtocolPtr& protocol) {
    if (auto* server = main_module()) server->SendToFakeServer(protocol);
}

void FakeBattleServer::SendProtocolToLobbyServer(const ProtocolPtr& protocol, ProtocolType reply_type,
                                                 ProtocolCallback on_success, FailedCallback on_failed) {
    if (auto* server = main_module())
        server->SendToFakeServer(protocol, reply_type, std::move(on_success), std::move(on_failed));
}

void FakeBattleServer::CreateBattle(const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b,
                                    const RoomCallback& callback) {
    std::lock_guard lock(_battle_dict_lock);
    auto room = std::make_shared<BattleRoom>();
    std::vector<std::shared_ptr<IClientContext>> client_list;
    std::vector<std::shared_ptr<FakeServerBattleClientData>> records;
    for (const auto& data : l2b->ClientList) {
        auto record = std::make_shared<FakeServerBattleClientData>(data);
        record->Room = room;
        client_list.push_back(record);
        records.push_back(record);
    }
    // Init gets the next number without the counter moving, so a refused request uses none up:
    // with the counter at 4 the room is set up as 5, and after a failure the next request gets 5
    // again.
    if (!l2b->Battle || !l2b->GameRecord ||
        !BattleRoomExtension::Init(*room, *this, client_list, _newest_battle_id + 1, l2b->Battle,
                                   l2b->GameRecord, ConfigManager())) {
        Logger::Error("CreateBattle: the request cannot make a room");
        if (callback) callback(nullptr);
        return;
    }
    room->ID = ++_newest_battle_id;
    // Tokens are filed after Init has succeeded, so a refused request leaves none behind. A token
    // already in the table moves to the new battle's record.
    for (const auto& record : records)
        _token_to_client_dict[record->Data()->Token] = record;
    auto* lobby = main_module() ? main_module()->LobbyServer() : nullptr;
    for (const auto& player : l2b->Battle->PlayerList)
        if (player->InfoData &&
            (!lobby || !lobby->LocalClient || player->InfoData->PlayerId != lobby->LocalClient->Data()->Id))
            room->BattleContext->AddAI(player->InfoData->BattlePlayerId, 4);
    _battle_dict[room->ID] = room;
    // Runs with the lock still held and the room already filed, so the callback can look it up
    // with FindRoom.
    if (callback) callback(room);
}

void FakeBattleServer::DestroyBattle(const BattleRoom& battle_room) {
    std::lock_guard lock(_battle_dict_lock);
    // Token entries stay in the other table; they stop resolving once the room is marked Destroyed
    // or its last owner lets go, as find_record tests both.
    _battle_dict.erase(battle_room.ID);
}

std::shared_ptr<BattleRoom> FakeBattleServer::FindRoom(std::int32_t room_id) const {
    std::lock_guard lock(_battle_dict_lock);
    auto found = _battle_dict.find(room_id);
    return found == _battle_dict.end() ? nullptr : found->second;
}

std::shared_ptr<FakeBattleServer::FakeServerBattleClientData> FakeBattleServer::find_record(
    const std::string& token) const {
    // Takes no lock of its own: the callers hold _battle_dict_lock through both the lookup and the
    // use of the result.
    auto found = _token_to_client_dict.find(token);
    if (found == _token_to_client_dict.end()) return nullptr;
    std::shared_ptr<BattleRoom> room = found->second->Room.lock();
    return room && !room->Destroyed ? found->second : nullptr;
}

void FakeBattleServer::RenewToken(const std::string& old_token, const std::string& new_token) {
    std::lock_guard lock(_battle_dict_lock);
    auto found = _token_to_client_dict.find(old_token);
    if (old_token.empty() || found == _token_to_client_dict.end()) return;
    std::shared_ptr<FakeServerBattleClientData> record = found->second;
    _token_to_client_dict.erase(found);
    record->Data()->Token = new_token;
    _token_to_client_dict[new_token] = record;
}

void FakeBattleServer::on_millisecond_tick(std::int64_t ms) {
    std::lock_guard lock(_battle_dict_lock);
    // A DestroyBattle call from within a tick would invalidate an iterator into the map, hence the
    // copy. The Destroyed test skips a room that an earlier room's tick ended.
    std::vector<std::shared_ptr<BattleRoom>> rooms;
    for (const auto& [id, room] : _battle_dict)
        rooms.push_back(room);
    // Each room is held here while it ticks, so one removed inside its own tick stays valid.
    for (const auto& room : rooms)
        if (!room->Destroyed) BattleRoomExtension::Tick(*room, ms);
}

void FakeBattleServer::OnRegisterProtocolReceiver() {
    auto* server = main_module();
    if (!server) return;
    server->RegisterProtocolListener<Protocol::L2B_CreateBattle>(
        std::function<void(const std::shared_ptr<Protocol::L2B_CreateBattle>&)>(
            [this](const std::shared_ptr<Protocol::L2B_CreateBattle>& l2b) {
                BattleServerExtension::OnCreateBattle(*this, l2b);
            }));
    server->RegisterProtocolListener<Protocol::C2S_SyncFrameCmd>(
        std::function<void(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>&)>(
            [this](const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& c2s) {
                // The same lock as the tick, so a command from another thread cannot land in the
                // middle of one. An unknown token is ignored without a reply.
                std::lock_guard lock(_battle_dict_lock);
                if (auto record = find_record(c2s->Token))
                    if (auto room = record->Room.lock())
                        BattleRoomExtension::OnClientSyncFrame(*room, c2s, record->Data()->BattlePlayerId);
            }));
    server->RegisterProtocolListener<Protocol::C2S_RequireBattleStatus>(
        std::function<void(const std::shared_ptr<Protocol::C2S_RequireBattleStatus>&)>(
            [this](const std::shared_ptr<Protocol::C2S_RequireBattleStatus>& c2s) {
                std::lock_guard lock(_battle_dict_lock);
                if (auto record = find_record(c2s->Token))
                    if (auto room = record->Room.lock())
                        BattleRoomExtension::OnRequireBattleStatus(*room, c2s, *record);
            }));
}

}  // namespace DIDadezazev::Server
