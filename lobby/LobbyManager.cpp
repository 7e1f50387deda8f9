/*
 * Takes the player from the lobby into a battle and carries the reward and payment requests of the
 * lobby windows. A battle arrives in the PVE reply, in the enter-battle push, or from the battle
 * server after a reconnection. On each way a BattleContext is built and stored in BattleShareData
 * with the player's battle id and camp, and then the battle scene is loaded. A reconnection opens
 * a short-lived WebSocket, asks for the battle status over it and closes it again. CheckUpdateUDP
 * judges the UDP channel by a timestamp kept in CommonShareData.
 */
#include "lobby/LobbyManager.h"

#include <arpa/inet.h>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/LobbySceneChange.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "net/NetManager.h"
#include "net/WebSocketConnection.h"
#include "platform/text/Format.h"
#include "progression/ServerNames.h"
#include "progression/TreasureExtension.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev {

using platform::text::Format;
using namespace Protocol;

namespace {

constexpr const char* kNoExploreTimes = "Your explore times already use up!";
constexpr const char* kAdRewardUsedUp = "AD reward already use up!";
constexpr const char* kConnectTimeout = "Connect timeout!";
constexpr const char* kPurchaseFailed = "Purchase failed!";

ProtocolManager* dispatcher(Framework* root) {
    return LobbyDispatcher(root);
}

NetManager* net_manager(Framework* root) {
    return NetManager::Of(root);
}

// Null when the root or its share data manager is missing, so callers test the result before use.
// The reply handlers look the data up again instead of capturing it, because they run later than
// the request.
std::shared_ptr<CommonShareData> common_data(Framework* root) {
    return root && root->ShareDataManager() ? root->ShareDataManager()->Data<CommonShareData>() : nullptr;
}

std::shared_ptr<BattleShareData> battle_data(Framework* root) {
    return root && root->ShareDataManager() ? root->ShareDataManager()->Data<BattleShareData>() : nullptr;
}

void toast(Framework* root, const std::string& text) {
    if (root != nullptr && root->UIManager() != nullptr) root->UIManager()->AddCommonMessage(text);
}

bool has_lobby_connection(Framework* root) {
    NetManager* net = net_manager(root);
    return net != nullptr && net->DefaultConnection != nullptr;
}

// inet_pton returns 1 just for a well-formed literal, so a host name gives false for both
// families. The 16 bytes hold an IPv6 address, the larger of the two results; the parsed bytes
// themselves are not used.
bool is_numeric_address(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

bool in_battle_scene(Framework* root) {
    return root && root->SceneManager() &&
           dynamic_cast<TarvaneBattleScene*>(root->SceneManager()->CurrentScene()) != nullptr;
}

// Takes just the port from the address. The host comes separately because callers choose between
// the address's Ip and PureIp.
void start_udp(Framework* root, const BattleAddress& address, const std::string& host) {
    if (NetManager* net = net_manager(root)) net->StartListeningUDP(host, address.Port);
}

// Closes a reconnection socket and forgets it, in the battle's shared data only while it is the
// one held there. By value: the caller may pass the very pointer that is cleared here.
void close_battle_connection(Framework* root, std::shared_ptr<WebSocketConnection> connection) {
    if (connection == nullptr) return;
    if (auto battle = battle_data(root); battle && battle->BattleConnection() == connection)
        battle->SetBattleConnection(nullptr);
    // The list test lets this function run twice for one socket: once it has left the list, a
    // second call, for example from the close handler, does not close it again.
    if (NetManager* net = net_manager(root); net && net->IsListed(connection))
        net->CloseWebSocket(connection);
}

}  // namespace

Routine LobbyManager::on_init(ParamList) {
    DIDadezazev::Framework* root = Framework();
    // The handler captures this, so the id is kept for on_cleanup to remove the listener before
    // the manager goes away. Without a dispatcher nothing is registered and no enter-battle push
    // reaches this manager.
    if (ProtocolManager* protocol = dispatcher(root))
        _enter_battle_listener = protocol->RegisterProtocolListener<S2C_EnterBattle>(
            [this](const std::shared_ptr<S2C_EnterBattle>& s2c) { on_enter_battle(s2c); });
    co_return;
}

Routine LobbyManager::on_cleanup() {
    DIDadezazev::Framework* root = Framework();
    if (ProtocolManager* protocol = dispatcher(root))
        protocol->DeregisterProtocolListener<S2C_EnterBattle>(_enter_battle_listener);
    co_return;
}

void LobbyManager::RequireEnterPvp() {
    DIDadezazev::Framework* root = Framework();
    auto data = common_data(root);
    ProtocolManager* protocol = dispatcher(root);
    if (data == nullptr || protocol == nullptr) return;
    // Starts the UDP watch afresh for this match. With a stamp of 100000, CheckUpdateUDP does
    // nothing before the server clock reads 105000, so an old stamp cannot cause an immediate
    // restart.
    data->SetLastUpdateUDPTimestamp(data->GetServerTimestamp());
    auto c2s = std::make_shared<C2S_MatchOperation>();
    c2s->Type = MatchOperationType_Start;
    c2s->IgnoreRuler = data->IgnoreRuler();
    if (!data->AppointAreaName().empty()) c2s->AppointAreaName = data->AppointAreaName();
    // Success here means that matching has begun, so just the matching window opens. The battle
    // follows separately as an S2C_EnterBattle push, which on_enter_battle handles.
    protocol->Send<S2C_MatchOperation>(c2s, [root](const std::shared_ptr<S2C_MatchOperation>& s2c) {
        if (s2c->Result != Common::Result_Success) {
            toast(root, Progression::ServerNames::ResultName(s2c->Result));
            return;
        }
        if (root && root->UIManager())
            root->UIManager()->OpenWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath,
                                                              UILayer::Common);
    });
}

void LobbyManager::RequireEnterPve() {
    DIDadezazev::Framework* root = Framework();
    auto data = common_data(root);
    ProtocolManager* protocol = dispatcher(root);
    if (data == nullptr || protocol == nullptr) return;
    const auto& player = data->PlayerData();
    // Any link of this chain may be null, and missing data counts as no plays left: the toast
    // appears and no request is sent. One remaining play is enough to go on.
    const bool has_plays = player && player->BattleData && player->BattleData->PveData &&
                           player->BattleData->PveData->PvePlayTimes > 0;
    if (!has_plays) {
        toast(root, kNoExploreTimes);
        return;
    }
    protocol->Send<S2C_EnterPVE>(
        std::make_shared<C2S_EnterPVE>(), [root](const std::shared_ptr<S2C_EnterPVE>& s2c) {
            if (s2c->Result != Common::Result_Success) {
                toast(root, kNoExploreTimes);
                return;
            }
            auto battle = battle_data(root);
            auto common = common_data(root);
            if (root == nullptr || root->ConfigManager() == nullptr || battle == nullptr || common == nullptr)
                return;
            // This shared_ptr has an empty owner and merely points at the tables, so it neither
            // counts references nor frees them. The ConfigManager has to outlive each
            // BattleContext that holds the pointer.
            const std::shared_ptr<const IConfigSource> tables(std::shared_ptr<const void>(),
                                                              &root->ConfigManager()->Tables());
            auto context = std::make_shared<Battle::BattleContext>(
                tables, Progression::TreasureExtension::BattleDropOpener(), s2c->Battle, s2c->GameRecord);
            battle->SetBattleContext(context);
            const auto& player = common->PlayerData();
            // The lobby account id is used to find the player inside the battle; the battle's own
            // player id and camp are then stored. If the player is not found, both stay untouched
            // here and the scene still loads.
            if (player && player->InfoData && context->Battle)
                if (auto found = Battle::BattleExtension::FindPlayer(*context->Battle, player->InfoData->Id);
                    found && found->InfoData) {
                    battle->SetBattlePlayerID(found->InfoData->BattlePlayerId);
                    battle->SetBattlePlayerCamp(found->InfoData->BattleCamp);
                }
            LoadBattleSceneBehindLoading(root);
        });
}

// retry_times counts the further attempts: with 2, up to three requests go out, the later ones
// with 1 and 0 left, and the third time-out shows the toast. A refusal by the server is final and
// is not retried. The callback runs on neither failure, nor when there is no dispatcher.
void LobbyManager::ClaimAdsReward(std::int32_t place, std::int32_t retry_times,
                                  std::function<void()> callback) {
    DIDadezazev::Framework* root = Framework();
    ProtocolManager* protocol = dispatcher(root);
    if (protocol == nullptr) return;
    auto c2s = std::make_shared<C2S_ShowRewardVideo>();
    c2s->Place = static_cast<Common::RewardVideoPlace>(place);
    protocol->Send<S2C_ShowRewardVideo>(
        c2s,
        [root, callback](const std::shared_ptr<S2C_ShowRewardVideo>& s2c) {
            if (s2c->Result != Common::Result_Success) {
                toast(root, kAdRewardUsedUp);
                return;
            }
            // The new player data is stored before the callback runs, so a window that refreshes
            // itself from the shared data there sees the claimed reward.
            if (auto data = common_data(root)) data->SetPlayerData(s2c->PlayerData);
            if (callback) callback();
        },
        [this, root, place, retry_times, callback] {
            if (retry_times <= 0) {
                toast(root, kConnectTimeout);
                return;
            }
            ClaimAdsReward(place, retry_times - 1, callback);
        });
}

// Unlike ClaimAdsReward, this reports failure too: a missing dispatcher, a refusal and a time-out
// each pass false to the callback. A caller can therefore wait for the answer before it lets the
// player press again. A payment is not repeated after a time-out.
void LobbyManager::DiamondPay(std::int32_t place, std::function<void(bool)> callback) {
    DIDadezazev::Framework* root = Framework();
    ProtocolManager* protocol = dispatcher(root);
    if (protocol == nullptr) {
        if (callback) callback(false);
        return;
    }
    auto c2s = std::make_shared<C2S_DiamondPay>();
    c2s->Place = static_cast<DiamondPayPlacement>(place);
    protocol->Send<S2C_DiamondPay>(
        c2s,
        [root, place, callback](const std::shared_ptr<S2C_DiamondPay>& s2c) {
            if (s2c->Result != Common::Result_Success) {
                toast(root, kPurchaseFailed);
                if (callback) callback(false);
                return;
            }
            if (auto data = common_data(root)) data->SetPlayerData(s2c->PlayerData);
            const std::vector<std::shared_ptr<Common::RewardData>> costs(s2c->CostList.begin(),
                                                                         s2c->CostList.end());
            // The player data is already stored when the item change is sent, so both show the
            // balance after the payment. Just PvpTimes is reported with the PVP reason; each other
            // placement is reported as PVE.
            SendLobbyItemChange(
                root, costs, s2c->PlayerData,
                place == DiamondPayPlacement_PvpTimes ? ITEM_CHANGE_REASON_PVP : ITEM_CHANGE_REASON_PVE,
                true);
            if (callback) callback(true);
        },
        [callback] {
            if (callback) callback(false);
        });
}

void LobbyManager::DisconnectBattle() {
    DIDadezazev::Framework* root = Framework();
    if (!has_lobby_connection(root)) return;
    auto battle = battle_data(root);
    if (battle == nullptr || battle->BattleConnection() == nullptr) return;
    // The copy keeps the socket alive after the shared data lets go of it. Clearing comes before
    // closing, so a close handler that runs during CloseWebSocket no longer finds this connection
    // in the shared data.
    const auto connection = battle->BattleConnection();
    battle->SetBattleConnection(nullptr);
    if (NetManager* net = net_manager(root)) net->CloseWebSocket(connection);
}

void LobbyManager::CheckUpdateUDP(std::int64_t last_received_sync_timestamp) {
    DIDadezazev::Framework* root = Framework();
    auto data = common_data(root);
    if (data == nullptr) return;
    const std::int64_t now = data->GetServerTimestamp();
    if (now - data->LastUpdateUDPTimestamp() < UDPCheckIntervalMs) return;
    // The channel counts as silent when nothing has come in since the last stamp. With a stamp of
    // 100000 and a clock of 105000, a last sync at 99000 restarts listening, while one at 103000
    // does not.
    if (last_received_sync_timestamp < data->LastUpdateUDPTimestamp())
        if (auto battle = battle_data(root); battle && battle->BattleUDPAddress())
            start_udp(root, *battle->BattleUDPAddress(), battle->BattleUDPAddress()->Ip);
    // The stamp moves on even when no restart was needed. The next check then asks for traffic
    // newer than this moment, and a restarted channel gets a full interval to show life.
    data->SetLastUpdateUDPTimestamp(now);
}

std::string LobbyManager::BattleReconnectAddress(const BattleAddress& address, bool use_wss) {
    // Certificates are normally issued for host names, so a numeric address gets plain ws even
    // when use_wss is set. A host name with use_wss gets wss.
    const std::string scheme = use_wss && !is_numeric_address(address.Ip) ? "wss" : "ws";
    // For ports 0, 80 and 443 the address carries no port, and the scheme's default then applies:
    // 80 for ws, 443 for wss. Another port, such as 9001, is written after the host.
    if (address.Port == 0 || address.Port == 80 || address.Port == 443)
        return Format("{0}://{1}/{2}", scheme, address.Ip, address.ServicePath);
    return Format("{0}://{1}:{2}/{3}", scheme, address.Ip, address.Port, address.ServicePath);
}

void LobbyManager::on_enter_battle(const std::shared_ptr<S2C_EnterBattle>& s2c) {
    DIDadezazev::Framework* root = Framework();
    // A reconnection branches off first because its battle is fetched from the battle server. The
    // battle carried by the push itself is used just on the direct way below.
    if (s2c->IsReconnect) {
        reconnect_battle(s2c);
        return;
    }
    if (s2c->Result != Common::Result_Success) return;
    // Without a lobby connection the battle loads with no UDP listening. With one, the address is
    // stored even when it is null, and CheckUpdateUDP then finds nothing to restart.
    if (has_lobby_connection(root)) {
        if (auto battle = battle_data(root)) battle->SetBattleUDPAddress(s2c->BattleUdpAddress);
        if (s2c->BattleUdpAddress) start_udp(root, *s2c->BattleUdpAddress, s2c->BattleUdpAddress->PureIp);
    }
    on_received_battle_status(s2c->Battle, s2c->GameRecord, s2c->RoomId);
}

// The common end of a direct entry and of a reconnection. If the config or either shared data is
// missing it returns before anything is stored, so no half-set battle is left behind.
void LobbyManager::on_received_battle_status(const std::shared_ptr<Battle::Battle>& battle,
                                             const std::shared_ptr<GameRecord>& game_record,
                                             std::int32_t room_id) {
    DIDadezazev::Framework* root = Framework();
    auto shared = battle_data(root);
    auto common = common_data(root);
    if (root == nullptr || root->ConfigManager() == nullptr || shared == nullptr || common == nullptr) return;
    const std::shared_ptr<const IConfigSource> tables(std::shared_ptr<const void>(),
                                                      &root->ConfigManager()->Tables());
    auto context = std::make_shared<Battle::BattleContext>(
        tables, Progression::TreasureExtension::BattleDropOpener(), battle, game_record);
    // The cache is set up while the context is still private to this method, so nobody can read a
    // context from the shared data before this step is done. Keep it ahead of SetBattleContext.
    Battle::BattleExtension::InitCache(*context);
    shared->SetBattleContext(context);
    const auto& player = common->PlayerData();
    if (player && player->InfoData && context->Battle)
        if (auto found = Battle::BattleExtension::FindPlayer(*context->Battle, player->InfoData->Id);
            found && found->InfoData) {
            shared->SetBattlePlayerID(found->InfoData->BattlePlayerId);
            shared->SetBattlePlayerCamp(found->InfoData->BattleCamp);
        }
    shared->SetBattleRoomID(room_id);
    LoadBattleSceneBehindLoading(root);
}

void LobbyManager::reconnect_battle(const std::shared_ptr<S2C_EnterBattle>& s2c) {
    DIDadezazev::Framework* root = Framework();
    NetManager* net = net_manager(root);
    auto common = common_data(root);
    if (net == nullptr || common == nullptr || s2c->BattleAddress == nullptr) {
        Logger::Error("BattleServer Error: the reconnection names no battle address");
        return;
    }
    // An earlier reconnection socket still open would keep its own heartbeat count.
    if (auto battle = battle_data(root)) close_battle_connection(root, battle->BattleConnection());
    auto config = std::make_shared<WebSocketConnectConfig>();
    config->Address = BattleReconnectAddress(*s2c->BattleAddress, common->UseWSS());
    const auto game =
        root && root->ConfigManager() ? root->ConfigManager()->SingleConfig<TarvaneConfig>() : nullptr;
    config->HeartbeatInterval = game ? game->HeartbeatInterval : 0;
    config->HeartbeatProtocol = std::make_shared<C2S_Heartbeat>();
    // The handlers live in the connection's own settings: they name it weakly.
    auto self = std::make_shared<std::weak_ptr<WebSocketConnection>>();
    // Copied out of the push because the handlers below run after this method has returned.
    const auto udp_address = s2c->BattleUdpAddress;
    config->OnWebSocketOpen = [this, root, udp_address, self](const std::string&) {
        ProtocolManager* protocol = dispatcher(root);
        // The weak pointer is locked when the handler runs, not when it is built. A socket that is
        // already gone gives null, and no request is sent.
        auto connection = self->lock();
        if (protocol == nullptr || connection == nullptr) return;
        // The connection given as the last argument sends this request over the battle socket
        // instead of the lobby's own connection.
        protocol->Send<S2C_RequireBattleStatus>(
            std::make_shared<C2S_RequireBattleStatus>(),
            [this, root, udp_address, self](const std::shared_ptr<S2C_RequireBattleStatus>& reply) {
                auto shared = battle_data(root);
                if (shared == nullptr) return;
                // The room always answers with its battle; a refusal leaves the player where they are.
                if (reply->Result != Common::Result_Success || reply->Battle == nullptr) {
                    Logger::Error("BattleServer Error: battle status refused: " +
                                  Progression::ServerNames::ResultName(reply->Result));
                    close_battle_connection(root, self->lock());
                    return;
                }
                shared->SetBattleUDPAddress(udp_address);
                if (udp_address) start_udp(root, *udp_address, udp_address->Ip);
                on_received_battle_status(reply->Battle, reply->GameRecord, reply->RoomId);
                // The socket served to fetch the battle status and is closed once the scene load
                // has been started. From here on the UDP channel started above remains.
                close_battle_connection(root, self->lock());
            },
            [root, self] {
                // Left open, the socket would go on counting a second heartbeat for the lobby.
                close_battle_connection(root, self->lock());
                // A time-out in the lobby needs no more than the closed socket. In a running
                // battle the scene is told as well; the test also proves that root and its
                // SceneManager exist before they are used below.
                if (!in_battle_scene(root)) return;
                if (auto* scene = dynamic_cast<TarvaneBattleScene*>(root->SceneManager()->CurrentScene()))
                    scene->CheckDestroyBattle(false);
            },
            connection);
    };
    // Just logs the error; forgetting the socket is the work of the close handler.
    config->OnWebSocketError = [](const std::string& error) {
        Logger::Error("BattleServer Error: " + error);
    };
    // A socket that closed by itself is never reconnected: it leaves the network module's list too.
    config->OnWebSocketClose = [root, self](const std::string&) {
        close_battle_connection(root, self->lock());
    };
    // self is still empty during this call and is filled right after it, so the handlers depend on
    // opening and closing being reported later. An open event raised inside the call would find no
    // connection and send nothing.
    auto connection = net->ConnectWebSocket(config, !in_battle_scene(root));
    *self = connection;
    // Stored so that DisconnectBattle and the next reconnection can find this socket and close it.
    if (auto battle = battle_data(root)) battle->SetBattleConnection(connection);
}

}  // namespace DIDadezazev
