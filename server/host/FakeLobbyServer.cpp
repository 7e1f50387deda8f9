/*
 * Acts as the lobby for one local player, with local storage as its database and the battle server
 * in the same process. A login goes through LoadClientByUUID, which finds or creates the stored
 * row, repairs it, issues a token and caches a client context. Later requests name that token,
 * check turns it into the context, and the rule for the message runs on it. Robots for matching
 * are built here too and share the client tables with the player. on_init has to run before a
 * match request or battle result arrives, because both dereference the battle session it makes.
 */
#include "server/host/FakeLobbyServer.h"

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneRobotConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "platform/text/Format.h"
#include "platform/text/Guid.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "progression/ServerNames.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "server/lobby/ServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

Routine FakeLobbyServer::on_init(ParamList) {
    _id_to_client_dict.clear();
    _uuid_to_client_dict.clear();
    _token_to_client_dict.clear();
    _battle_session = std::make_shared<FakeBattleSession>(*this);
    // The seed fills the upper half and the lower half counts records, so seed 5 starts at
    // 21474836480 and the first id is one more. Widening to 64 bits has to come before the shift,
    // as shifting a 32-bit value by 32 is undefined.
    _newest_record_id =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(Progression::ServerEnvironment::NewSeed()))
        << 32;
    co_return;
}

void FakeLobbyServer::on_millisecond_tick(std::int64_t ms) {
    if (_battle_session) _battle_session->OnMillisecondTick(ms);
}

void FakeLobbyServer::SendProtocol(const ProtocolPtr& protocol, const IClientContext& client, bool) {
    if (!LocalClient || !protocol || client.Data()->Id != LocalClient->Data()->Id) return;
    if (auto* server = main_module()) server->Send(*protocol);
}

// There is one client connection: a reply without a client goes to it.
void FakeLobbyServer::SendProtocolToSender(const ProtocolPtr& protocol) {
    if (auto* server = main_module(); server && protocol) server->Send(*protocol);
}

// A record id moves from the created set to the settled set on its first result, so a created id 7
// gives Settle once and AlreadySettled after that. The settled test has to precede the erase: a
// settled id is gone from the created set and would otherwise read as Unknown.
BattleResultCheck FakeLobbyServer::CheckBattleResult(std::uint64_t record_id) {
    if (record_id == 0) return BattleResultCheck::Unknown;
    if (_settled_battle_set.contains(record_id)) return BattleResultCheck::AlreadySettled;
    if (_created_battle_set.erase(record_id) == 0) return BattleResultCheck::Unknown;
    _settled_battle_set.insert(record_id);
    return BattleResultCheck::Settle;
}

// The result owns nothing: the aliasing constructor pairs an empty owner with the address of the
// tables, so holding a copy does not prolong their life. It is null when the main module,
// framework or config manager is missing.
std::shared_ptr<const IConfigSource> FakeLobbyServer::ConfigManager() const {
    DIDadezazev::Framework* framework = main_module() ? main_module()->Framework() : nullptr;
    auto* config = framework ? framework->ConfigManager() : nullptr;
    if (!config) return nullptr;
    // The tables live as long as the framework, which outlives this host.
    return std::shared_ptr<const IConfigSource>(std::shared_ptr<const IConfigSource>(), &config->Tables());
}

bool FakeLobbyServer::AllowDebug() const {
    return main_module() && main_module()->AllowDebug;
}

std::uint64_t FakeLobbyServer::NewRecordId() {
    // Increments before returning, so even a zero seed starts at 1 and keeps clear of 0, which
    // CheckBattleResult answers with Unknown.
    return ++_newest_record_id;
}

void FakeLobbyServer::SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession*) {
    if (auto* server = main_module()) server->SendToFakeServer(protocol);
}

void FakeLobbyServer::SendProtocolToBattleServer(const ProtocolPtr& protocol, IBattleServerSession*,
                                                 ProtocolType reply_type, ProtocolCallback on_success,
                                                 FailedCallback on_failed) {
    if (auto* server = main_module())
        server->SendToFakeServer(protocol, reply_type, std::move(on_success), std::move(on_failed));
}

FakeServerDataBaseStorage* FakeLobbyServer::storage() const {
    DIDadezazev::Framework* framework = main_module() ? main_module()->Framework() : nullptr;
    auto* manager = framework ? framework->StorageManager() : nullptr;
    return manager ? manager->Storage<FakeServerDataBaseStorage>().get() : nullptr;
}

std::shared_ptr<Common::PlayerData> FakeLobbyServer::new_player(FakeServerDataBaseStorage& table,
                                                                const std::string& uuid) const {
    // The counter moves first, so 41 in the table makes this player 42. repair_row also calls this
    // for spare parts to complete a damaged record, and that uses up a number as well.
    table.SetNewestPlayerID(table.NewestPlayerID() + 1);
    auto player = std::make_shared<Common::PlayerData>();
    Progression::CommonExtension::InitNewPlayer(*player, uuid, table.NewestPlayerID(), 1, *ConfigManager());
    return player;
}

// A damaged save must not cost the login: a row without its player record is given a new one, a
// record missing parts takes them from a new player's, values no rule could have left are put
// right and empty decks are dealt again, each logged.
void FakeLobbyServer::repair_row(FakeServerDataBaseStorage& table, ClientData& row) const {
    if (!row.PlayerData) {
        Logger::Error("LoadClientByUUID: a stored row has no player record; it starts as a new player");
        row.PlayerData = new_player(table, row.Id);
        return;
    }
    const auto& info = row.PlayerData->InfoData;
    if (info && info->Id != row.Id) {
        Logger::Error("LoadClientByUUID: a stored player record names another player; it takes its row's id");
        info->Id = row.Id;
    }
    // Order matters: missing parts are filled in first, so that the value and deck repairs after
    // it work on a completed record.
    const auto config = ConfigManager();
    if (!Progression::CommonExtension::IsCompletePlayer(*row.PlayerData, *config))
        for (const std::string& member :
             Progression::CommonExtension::CompletePlayer(*row.PlayerData, *new_player(table, row.Id), *config))
            Logger::Error(
                Format("LoadClientByUUID: a stored player record has no usable {0}; a new player's is used",
                       member));
    for (const std::string& repair : Progression::CommonExtension::RepairValues(*row.PlayerData, *config))
        Logger::Error(Format("LoadClientByUUID: a stored player record is repaired: {0}", repair));
    if (Progression::CommonExtension::RepairDecks(*row.PlayerData, *config))
        Logger::Error(
            "LoadClientByUUID: a stored player record had decks without their cells or cards; they are dealt "
            "again");
}

// Without the storage table the callback is not run, so the caller hears nothing back. Otherwise
// it runs before this returns and after the client is cached, so code it starts can already find
// the client.
void FakeLobbyServer::LoadClientByUUID(const std::string& uuid, bool, const ClientCallback& callback) {
    FakeServerDataBaseStorage* table = storage();
    if (!table) {
        Logger::Error("FakeLobbyServer: the persisted client table is missing");
        return;
    }
    std::shared_ptr<ClientData> row;
    // The pointer is copied, not the row: the repairs and the new token below go straight into the
    // stored object. An entry holding null counts as missing and is replaced by a new player.
    if (const auto* stored = table->ClientInfoDict().Find(uuid)) row = *stored;
    if (!row) {
        row = std::make_shared<ClientData>();
        row->Id = uuid;
        row->PlayerData = new_player(*table, uuid);
        table->ClientInfoDict().Set(uuid, row);
    }
    repair_row(*table, *row);
    // A fresh session token at every login: the device id is never the token. A battle the
    // player is in follows the new session.
    const std::string old_token = row->Token;
    row->Token = platform::text::NewGuid();
    if (auto* battle_server = main_module() ? main_module()->BattleServer() : nullptr)
        battle_server->RenewToken(old_token, row->Token);
    LocalClient = std::make_shared<FakeServerClientContext>(row);
    cache_client(LocalClient);
    if (callback) callback(LocalClient);
}

// Searches the clients cached in memory and not the storage, so a saved player who has not logged
// in yet is not found. On a miss the output is set to null, whatever it held.
bool FakeLobbyServer::FindClientByUUID(const std::string& uuid, ClientPtr& client) const {
    auto found = _uuid_to_client_dict.find(uuid);
    client = found == _uuid_to_client_dict.end() ? nullptr : found->second;
    return client != nullptr;
}

bool FakeLobbyServer::FindClient(const std::string& player_id, ClientPtr& client) const {
    auto found = _id_to_client_dict.find(player_id);
    client = found == _id_to_client_dict.end() ? nullptr : found->second;
    return client != nullptr;
}

// ControllerLevel alone does not rule out a save: a client above 0 that already has a stored row
// is still written, and one without a row is skipped.
void FakeLobbyServer::SaveClient(const ILobbyClientContext& client) {
    FakeServerDataBaseStorage* table = storage();
    const auto& data = client.Data();
    // Robots live in the client tables only.
    if (!table || (data->ControllerLevel > 0 && !table->ClientInfoDict().Find(data->Id))) return;
    table->ClientInfoDict().Set(data->Id, data);
    Storage::DispatchDirty(true);
}

// Null addresses with a true result are a normal answer, as the battle server is in process. The
// result tells whether the client holds a session, as it does after MatchBattleServer.
bool FakeLobbyServer::FindMatchedBattleAddress(const ILobbyClientContext& client,
                                               std::shared_ptr<BattleAddress>& address,
                                               std::shared_ptr<BattleAddress>& udp_address) const {
    address = nullptr;
    udp_address = nullptr;
    return client.BattleServerSession() != nullptr;
}

bool FakeLobbyServer::FindMatchedBattleAddress(const IBattleServerSession&,
                                               std::shared_ptr<BattleAddress>& address,
                                               std::shared_ptr<BattleAddress>& udp_address) const {
    address = nullptr;
    udp_address = nullptr;
    return true;
}

std::shared_ptr<IBattleServerSession> FakeLobbyServer::MatchBattleServer(ILobbyClientContext& client) {
    client.SetBattleServerSession(_battle_session);
    return _battle_session;
}

void FakeLobbyServer::cache_client(const std::shared_ptr<FakeServerClientContext>& client) {
    const auto& data = client->Data();
    _id_to_client_dict[data->Id] = client;
    _uuid_to_client_dict[data->Uuid] = client;
    _token_to_client_dict[data->Token] = client;
}

// On a refusal the token-invalid reply has already been sent, so callers just return. The
// comparison with the context's current token catches entries left by earlier logins: after logins
// with tokens A and B, A is still in the table, but the player's row now holds B.
bool FakeLobbyServer::check(const std::string& token, ClientPtr& client) {
    auto found = _token_to_client_dict.find(token);
    // Only the latest login's token is live: an earlier token of the same player is stale.
    if (found != _token_to_client_dict.end() && found->second->Data()->Token == token) {
        client = found->second;
        return true;
    }
    Protocol::S2C_Checking checking;
    checking.Result = Common::Result_TokenInvalid;
    if (auto* server = main_module()) server->Send(checking);
    return false;
}

// Runs the callback before returning true, with a robot that is already set up and cached. With no
// config row for the level it returns false and the callback is not called.
bool FakeLobbyServer::RequireRobot(Robot::RobotLevel robot_level, const ClientCallback& callback) {
    const auto config = ConfigManager();
    std::shared_ptr<const TarvaneRobotConfig> row;
    for (const auto& each : config->ConfigList<TarvaneRobotConfig>())
        if (each->Level == robot_level) {
            row = each;
            break;
        }
    if (!row) {
        Logger::Error(Format("RequireRobot: the robot table has no row of level {0}",
                             Progression::ServerNames::RobotLevelName(robot_level)));
        return false;
    }
    FakeServerDataBaseStorage* table = storage();
    // Reads the counter without advancing it, so robots use up no player numbers: at 41 a robot
    // gets 42, and so does the next new player. The client tables are not keyed by it.
    const std::uint64_t sequence_id = (table ? table->NewestPlayerID() : 0) + 1;
    auto data = std::make_shared<ClientData>();
    data->Id = platform::text::NewGuid();
    data->Token = data->Id;
    data->PlayerData = std::make_shared<Common::PlayerData>();
    Progression::CommonExtension::InitNewPlayer(*data->PlayerData, data->Id, sequence_id, 1, *config);
    if (!data->PlayerData->InfoData) data->PlayerData->InfoData = std::make_shared<Common::PlayerInfoData>();
    data->PlayerData->InfoData->Nickname =
        Format("Robot_{0}_{1}", Progression::ServerNames::RobotLevelName(robot_level),
               data->PlayerData->InfoData->SequenceId);
    auto robot = std::make_shared<FakeServerClientContext>(data);
    ServerExtension::InitRobot(*robot, *row, *config);
    cache_client(robot);
    if (callback) callback(robot);
    return true;
}

// The rule is captured by value because the listener outlives this call. The local ClientPtr keeps
// the client alive while the rule works on a plain reference. main_module() is used untested here,
// so the caller has to test it first.
template <class T, class Rule>
void FakeLobbyServer::on_request(Rule rule) {
    main_module()->RegisterProtocolListener<T>(
        std::function<void(const std::shared_ptr<T>&)>([this, rule](const std::shared_ptr<T>& c2s) {
            ClientPtr client;
            if (!check(c2s->Token, client)) return;
            rule(*this, c2s, *client);
        }));
}

// A login is registered by hand because it has no live token yet, and a match operation because
// its rule needs the ClientPtr and the session, which on_request does not pass on.
void FakeLobbyServer::OnRegisterProtocolReceiver() {
    using L = LobbyServerExtension;
    using namespace Protocol;
    auto* server = main_module();
    if (!server) return;
    server->RegisterProtocolListener<C2S_Login>(std::function<void(const std::shared_ptr<C2S_Login>&)>(
        [this](const auto& c2s) { L::OnLogin(*this, c2s); }));
    server->RegisterProtocolListener<C2S_MatchOperation>(
        std::function<void(const std::shared_ptr<C2S_MatchOperation>&)>(
            [this](const std::shared_ptr<C2S_MatchOperation>& c2s) {
                ClientPtr client;
                if (!check(c2s->Token, client)) return;
                MatchBattleServer(*client);
                L::OnMatchOperation(*this, c2s, client, *_battle_session);
            }));
    // A rule registered this way must accept the lobby, the shared message and a client reference,
    // and its message type must carry a Token, which on_request checks first.
    on_request<C2S_UpdatePrepareCell>(&L::OnUpdatePrepareCell);
    on_request<C2S_UpgradeResource>(&L::OnUpgradeResource);
    on_request<C2S_OpenPVETreasureChest>(&L::OnOpenPVETreasureChest);
    on_request<C2S_OpenPVPTreasureChest>(&L::OnOpenPVPTreasureChest);
    on_request<C2S_DebugResource>(&L::OnDebugResource);
    on_request<C2S_DebugPvpPveTimes>(&L::OnDebugPvpPveTimes);
    on_request<C2S_EnterPVE>(&L::OnEnterPVE);
    on_request<C2S_ExitPVE>(&L::OnExitPVE);
    on_request<C2S_ClaimPVEIdleReward>(&L::OnClaimPVEIdleReward);
    // No token check here: the sender is the battle server and not a client.
    server->RegisterProtocolListener<B2L_OnBattleResult>(
        std::function<void(const std::shared_ptr<B2L_OnBattleResult>&)>(
            [this](const std::shared_ptr<B2L_OnBattleResult>& b2l) {
                L::OnBattleResult(*this, b2l, *_battle_session);
            }));
    on_request<C2S_UpgradeVIPLevel>(&L::OnUpdateVIPLevel);
    on_request<C2S_PayUnlockBattlePassReward>(&L::PayUnlockBattlePassReward);
    on_request<C2S_BattlePassClaimReward>(&L::OnBattlePassClaimReward);
    on_request<C2S_DebugEarnMedal>(&L::OnDebugEarnMedal);
    on_request<C2S_DebugMedal>(&L::OnDebugMedalCount);
    on_request<C2S_SetActivePrepareGroupID>(&L::OnSetActivePrepareGroupID);
    on_request<C2S_ClaimMapReward>(&L::OnClaimMapReward);
    on_request<C2S_Purchase>(&L::OnPurchase);
    on_request<C2S_Heartbeat>(
        [](ILobbyServerContext& context, const std::shared_ptr<C2S_Heartbeat>& c2s,
           ILobbyClientContext& client) { ServerExtension::OnHeartbeat(context, c2s, client); });
    on_request<C2S_ShowRewardVideo>(&L::OnShowRewardVideo);
    on_request<C2S_DiamondPay>(&L::OnDiamondPay);
    on_request<C2S_DailyRefresh>(&L::OnDailyRefresh);
    on_request<C2S_SyncTimestamp>(&L::OnSyncTimestamp);
    on_request<C2S_DebugTimestamp>(&L::OnDebugTimestamp);
    on_request<C2S_SetInfoData>(&L::OnSetInfoData);
    on_request<C2S_UpdateGuide>(&L::OnUpdateGuide);
    on_request<C2S_RequireBattleResult>(&L::OnRequireBattleResult);
}

}  // namespace DIDadezazev::Server
