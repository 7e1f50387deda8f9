/*
 * Turns three ways of logging in (the stored account, an Apple credential, the in-process server)
 * into one C2S_Login exchange, and looks after the lobby connection from then on. The first two
 * reach ConnectLobby, which makes a LobbyLink shared by the connection's open and close callbacks
 * and its timers; single mode sends with no link. An open logs in, a close goes to
 * on_lobby_closed, and the link's flags choose between a reconnect, a toast and the error dialog.
 * The close handler and the timers check is_current first, so a replaced link does nothing there.
 * A successful reply stores the account and the token before any scene is changed.
 */
#include "net/LoginManager.h"

#include "framework/config/ConfigManager.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneLobbyServerConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonWindowData.h"
#include "framework/ui/UIManager.h"
#include "net/AppleLoginManager.h"
#include "net/LoginFlow.h"
#include "net/LoginReport.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/proto/Descriptor.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;
using Protocol::C2S_Login;
using Protocol::S2C_Login;

namespace {
// Compares the short name of the scene's dynamic type, so a class derived from the named one does
// not match. With no framework, scene manager or current scene the answer is false, which resume
// reads as being in neither scene.
bool current_scene_is(Framework* framework, const char* name) {
    SceneManager* scenes = framework ? framework->SceneManager() : nullptr;
    BaseScene* scene = scenes ? scenes->CurrentScene() : nullptr;
    return scene != nullptr && ShortTypeName(typeid(*scene)) == name;
}

std::shared_ptr<CommonShareData> common_share_data(Framework* framework) {
    ShareDataManager* shared = framework ? framework->ShareDataManager() : nullptr;
    return shared ? shared->Data<CommonShareData>() : nullptr;
}

// ProtocolWaitTime is in seconds and DelayCall takes milliseconds; with no dispatcher the fallback
// of 10.0f gives 10000.
std::int64_t wait_milliseconds(const ProtocolManager* sender) {
    const float seconds = sender ? sender->ProtocolWaitTime : 10.0f;
    return static_cast<std::int64_t>(seconds * 1000.0f);
}

std::shared_ptr<CommonStorage> common_storage(Framework* framework) {
    StorageManager* storage = framework ? framework->StorageManager() : nullptr;
    return storage ? storage->Storage<CommonStorage>() : nullptr;
}
}  // namespace

// One lobby connection's login, as its reconnects and its failure dialog need it.
struct LoginManager::LobbyLink {
    std::string Address;
    bool UseWSS = false;
    std::string Uuid;
    bool UseAppleId = false;
    // Weak, because the connection holds its config and the config's callbacks hold this link: a
    // shared pointer here would close the ring and none of the three would be freed.
    std::weak_ptr<WebSocketConnection> Connection;
    std::uint64_t Attempt = 0;          // connect attempts so far
    bool Opened = false;                // the current attempt has opened
    bool Reported = false;              // the current attempt's failure is on screen
    bool LoggedIn = false;              // a login on this connection has succeeded
    bool Lost = false;                  // a logged-in session dropped and has not logged in again
    std::int32_t FailedReconnects = 0;  // since the session dropped
};

NetManager* LoginManager::net() const {
    return NetManager::Of(Framework());
}

ProtocolManager* LoginManager::dispatcher() const {
    return net() ? net()->ProtocolManager() : nullptr;
}

ILoginFlow* LoginManager::login_flow() const {
    SubsystemContainer* container = Framework() ? Framework()->SubsystemContainer() : nullptr;
    return container ? container->Service<ILoginFlow>() : nullptr;
}

std::string LoginManager::LobbyAddress(bool use_wss, const std::string& ip, std::int32_t port,
                                       const std::string& service_name) {
    const Address address{ip, port};
    return Format("{0}://{1}/{2}", use_wss ? "wss" : "ws", AddressExtension::ToUrl(&address), service_name);
}

// The stored Apple flag travels with the stored UUID, because on_login_success writes both back:
// passing false here would wipe the flag of an account that first came in through Apple.
void LoginManager::GuestLogin(bool use_wss, std::int32_t lobby_server_id) {
    auto storage = common_storage(Framework());
    if (storage == nullptr) {
        Logger::Error("LoginManager.GuestLogin: CommonStorage is missing");
        return;
    }
    connect_with_login(use_wss, lobby_server_id, storage->UUID(), storage->AutoAppleLogin());
}

void LoginManager::AppleLogin(bool use_wss, std::int32_t lobby_server_id) {
    AppleLoginManager* apple = Container() ? Container()->Subsystem<AppleLoginManager>() : nullptr;
    // Serves two cases: a null error when the Apple subsystem is absent, which leaves the text
    // after the colon empty, and the error that the Apple login itself reports.
    auto failed = [this](const AppleAuthError* error) {
        if (UIManager* ui = Framework()->UIManager())
            ui->AddCommonMessage("Apple Login Failed, Error: " + (error ? error->Text : std::string()));
    };
    if (apple == nullptr) {
        failed(nullptr);
        return;
    }
    apple->Login(
        [this, use_wss, lobby_server_id](const AppleCredential& credential) {
            // The credential's user id takes the place of the UUID, and a successful login stores
            // it, so a later GuestLogin reuses this account without asking Apple again.
            connect_with_login(use_wss, lobby_server_id, credential.UserId, true);
        },
        failed);
}

// Sends at once with no link, so no connect attempt is watched and no session is marked as lost.
// Without CommonStorage the request still goes out, with an empty UUID.
void LoginManager::SingleModeLogin() {
    auto storage = common_storage(Framework());
    login(storage ? storage->UUID() : std::string(), false);
}

// Covers a login's two phases: the awaited S2C_Login, then the connect before it. Once Opened is
// set the open callback sends the login, so the dispatcher's waiter takes over from the link's
// flags. A reported failure counts as ended, which lets the player start another login while the
// dialog is up.
bool LoginManager::IsLoginUnderWay() const {
    const ProtocolManager* sender = dispatcher();
    if (sender != nullptr && sender->IsWaiting(&S2C_Login::Descriptor())) return true;
    return _lobby_link != nullptr && is_current(*_lobby_link) && !_lobby_link->LoggedIn &&
           !_lobby_link->Opened && !_lobby_link->Reported;
}

void LoginManager::connect_with_login(bool use_wss, std::int32_t lobby_server_id, const std::string& uuid,
                                      bool use_apple_id) {
    ConfigManager* configs = Framework() ? Framework()->ConfigManager() : nullptr;
    const auto row = configs ? configs->Config<TarvaneLobbyServerConfig>(lobby_server_id) : nullptr;
    // An unknown server id or a row with no address ends here, before ConnectLobby closes
    // anything, so an existing lobby connection survives a bad id.
    if (row == nullptr || row->Address == nullptr) {
        Logger::Error(Format("LoginManager connect_with_login: lobby server {0} not found", lobby_server_id));
        return;
    }
    ConnectLobby(LobbyAddress(use_wss, row->Address->IP, row->Address->Port, row->ServiceName), use_wss, uuid,
                 use_apple_id);
}

void LoginManager::ConnectLobby(std::string address, bool use_wss, const std::string& uuid,
                                bool use_apple_id) {
    NetManager* network = net();
    if (network == nullptr) return;
    // net() is null when there is no framework, so past the check above Framework() can be used
    // directly.
    ConfigManager* configs = Framework()->ConfigManager();
    auto shared = common_share_data(Framework());
    if (shared) shared->SetUseWSS(use_wss);
    const auto game_config = configs ? configs->SingleConfig<TarvaneConfig>() : nullptr;

    auto link = std::make_shared<LobbyLink>();
    link->Address = address;
    link->UseWSS = use_wss;
    link->Uuid = uuid;
    link->UseAppleId = use_apple_id;
    auto config = std::make_shared<WebSocketConnectConfig>();
    // Runs for the first open and for every reconnect, so a new session is always logged in again
    // with the same account. Opened is set first: from then on watch_attempt's timer leaves the
    // attempt alone, and the login has its own timeout.
    config->OnWebSocketOpen = [this, link](const std::string&) {
        link->Opened = true;
        login(link->Uuid, link->UseAppleId, link);
    };
    config->OnWebSocketClose = [this, link](const std::string&) { on_lobby_closed(link); };
    config->HeartbeatInterval = game_config ? game_config->HeartbeatInterval : 0;
    config->HeartbeatProtocol = std::make_shared<Protocol::C2S_Heartbeat>();
    // Moved only now, after link->Address has taken its copy; the Retry button and the log lines
    // read that copy.
    config->Address = std::move(address);
    if (shared) shared->SetLobbyConnectConfig(config);

    // The previous lobby connection goes: left open, it would reconnect and log in again with the
    // old account in the background.
    if (network->DefaultConnection && network->IsListed(network->DefaultConnection))
        network->CloseWebSocket(network->DefaultConnection);
    // The open and close callbacks arrive through NetManager's status queue in a later drain, so
    // the link has its Connection before either runs. Without it is_current would be false and a
    // close would be ignored.
    network->DefaultConnection = network->ConnectWebSocket(config, true);
    link->Connection = network->DefaultConnection;
    _lobby_link = link;
    watch_attempt(link);
}

// Sends the request and waits for one of three ends: success, a refusal shown as a message, or a
// timeout that offers Retry. A refusal leaves LoggedIn unset and the connection open.
void LoginManager::login(const std::string& uuid, bool use_apple_id, const std::shared_ptr<LobbyLink>& link) {
    ProtocolManager* sender = dispatcher();
    if (sender == nullptr) return;
    auto c2s = std::make_shared<C2S_Login>();
    c2s->Uuid = uuid;
    sender->Send<S2C_Login>(
        c2s,
        [this, uuid, use_apple_id, link](const std::shared_ptr<S2C_Login>& s2c) {
            if (s2c->Result == Common::Result_Success) {
                // The link is marked first, so a drop from here on counts as a lost session and
                // reconnects until the lobby answers.
                if (link) on_link_logged_in(*link);
                on_login_success(uuid, s2c, use_apple_id);
                if (UIManager* ui = Framework()->UIManager()) ui->CloseCommonNetBlock();
                return;
            }
            if (UIManager* ui = Framework()->UIManager())
                ui->AddCommonMessage(
                    "Login Failed: " +
                    Common::ProtoEnumDescriptor(Common::Result{}).DisplayNameOf(s2c->Result));
        },
        [this, uuid, use_apple_id, link] {
            retry_login("Login Timeout, Please Try It Again.", uuid, use_apple_id, link);
        });
}

// Retry repeats only the login, on the same link and with no new connection. The dialog has no
// close button, unlike the one for a failed connect.
void LoginManager::retry_login(const std::string& content, const std::string& uuid, bool use_apple_id,
                               const std::shared_ptr<LobbyLink>& link) {
    open_login_error(
        content, [this, uuid, use_apple_id, link] { login(uuid, use_apple_id, link); }, false);
}

void LoginManager::on_link_logged_in(LobbyLink& link) {
    // Read before Lost is cleared below; it separates a recovered session, which gets the toast,
    // from a first login, which gets none.
    const bool recovered = link.Lost;
    link.LoggedIn = true;
    link.Lost = false;
    link.FailedReconnects = 0;
    if (recovered) toast(ReconnectedText);
}

void LoginManager::toast(const std::string& text) const {
    if (UIManager* ui = Framework() ? Framework()->UIManager() : nullptr) ui->AddCommonMessage(text);
}

// The "Login Error" dialog: the content, a Retry button and, when closable, its close button.
void LoginManager::open_login_error(const std::string& content, std::function<void()> retry, bool closable) {
    CommonWindowData data;
    data.Title = "Login Error";
    data.Content = content;
    data.Confirm = "Retry";
    data.ShowCancel = false;
    data.ShowClose = closable;
    data.OnConfirm = std::move(retry);
    if (UIManager* ui = Framework()->UIManager()) ui->OpenCommonWindow(data);
}

// Only the current lobby connection reconnects or reports: one that a later login replaced or a
// reset cleared stays closed and silent.
bool LoginManager::is_current(const LobbyLink& link) const {
    // Both the default and the listed checks are needed: ClearAllConnection and CloseWebSocket
    // take a connection off the list but leave DefaultConnection pointing at it, while a later
    // login replaces DefaultConnection.
    NetManager* network = net();
    auto connection = link.Connection.lock();
    return network && connection && network->DefaultConnection == connection && network->IsListed(connection);
}

// A new connect attempt, given up when it has not opened within the wait time: before the first
// login it is reported as failed; once logged in its close brings the next reconnect.
void LoginManager::watch_attempt(const std::shared_ptr<LobbyLink>& link) {
    // The number ties the timer to its own attempt. If attempt 1 closes early and attempt 2
    // starts, the first timer wakes with 1, finds 2 in the link and returns, so it cannot cut the
    // newer attempt short.
    const std::uint64_t attempt = ++link->Attempt;
    link->Opened = false;
    link->Reported = false;
    DelayCall(
        [this, link, attempt] {
            if (link->Attempt != attempt || link->Opened || link->Reported || !is_current(*link)) return;
            // Reported before the close: the close event then reaches on_lobby_closed, which finds
            // Reported set and opens no second dialog. For a logged-in link nothing is reported
            // here, and that same event starts the next reconnect.
            if (!link->LoggedIn) report_connect_failure(link);
            if (auto connection = link->Connection.lock(); connection && connection->WebSocket)
                connection->WebSocket->Close();
        },
        wait_milliseconds(dispatcher()));
}

// A logged-in session, or one that opened, reconnects after a second, and a logged-in one keeps
// doing so until the lobby answers; an attempt that never opened before any login is the
// player's to retry.
void LoginManager::on_lobby_closed(const std::shared_ptr<LobbyLink>& link) {
    if (!is_current(*link)) return;
    if (link->LoggedIn) {
        tell_session_lost(*link);
        retry_connect(link, 0);
        return;
    }
    // Opened but never logged in, for example dropped while the reply was awaited. One reconnect
    // follows; watch_attempt clears Opened, so if that attempt fails to open, the next close falls
    // through to the dialog.
    if (link->Opened) {
        retry_connect(link, 0);
        return;
    }
    report_connect_failure(link);
}

// The player learns that the lobby is gone when it drops, and again every few failed attempts
// while it stays away; nothing else on screen changes, so a battle or a window goes on.
void LoginManager::tell_session_lost(LobbyLink& link) {
    if (!link.Lost) {
        link.Lost = true;
        link.FailedReconnects = 0;
        Logger::Warning(
            Format("LoginManager: the lobby connection to {0} was lost, reconnecting", link.Address));
        toast(ConnectionLostText);
        return;
    }
    // Counts closes after the first one, including a reconnect that opened but dropped before its
    // login succeeded. The first drop shows the toast at count 0, failures 1 to 9 are silent, and
    // 10, 20 and so on show it again.
    if (++link.FailedReconnects % LostReminderAttempts == 0) toast(ConnectionLostText);
}

void LoginManager::report_connect_failure(const std::shared_ptr<LobbyLink>& link) {
    // The timer and the close event can both report the same attempt; the first one wins, and
    // watch_attempt clears the flag for the next.
    if (link->Reported) return;
    link->Reported = true;
    Logger::Warning(Format("LoginManager: the lobby server at {0} is not reachable", link->Address));
    // Retry opens a new connection, as a press on the login window does; closing the dialog
    // stops trying and leaves the player where they are (on the login window: Single Mode).
    open_login_error(
        ConnectFailedContent,
        [this, link] { ConnectLobby(link->Address, link->UseWSS, link->Uuid, link->UseAppleId); }, true);
}

// The delay doubles with retry_times: 0 gives 1000 ms, 1 gives 2000, 2 gives 4000. Both callers
// here pass 0, so the pace stays at one second.
void LoginManager::retry_connect(const std::shared_ptr<LobbyLink>& link, std::int32_t retry_times) {
    DelayCall(
        [this, link] {
            // Checked again after the delay, since another login may have replaced the connection
            // meanwhile. It also proves that net() and DefaultConnection are not null and that the
            // socket used below is this link's.
            if (!is_current(*link)) return;
            // Before ConnectAsync, so the flags of the last attempt are cleared before the new one
            // can report an open or a close.
            watch_attempt(link);
            if (auto& socket = net()->DefaultConnection->WebSocket) socket->ConnectAsync();
        },
        ReconnectDelayMs << retry_times);
}

void LoginManager::on_login_success(const std::string& uuid, const std::shared_ptr<S2C_Login>& s2c,
                                    bool use_apple_id) {
    if (auto shared = common_share_data(Framework())) {
        shared->SetToken(s2c->Token);
        shared->SetPlayerData(s2c->PlayerData);
        shared->OnReceivedServerTimestamp(s2c->Timestamp);
    }
    if (auto storage = common_storage(Framework())) {
        // Written only after the server accepted the login, so a refused or unanswered one leaves
        // the stored account as it was.
        storage->SetUUID(uuid);
        storage->SetAutoAppleLogin(use_apple_id);
    }
    SubsystemContainer* container = Framework() ? Framework()->SubsystemContainer() : nullptr;
    // A reconnect's login passes through here too, so the same uuid can be reported more than once
    // in a run.
    if (ILoginReport* report = container ? container->Service<ILoginReport>() : nullptr)
        report->ReportLogin(uuid);
    if (ProtocolManager* sender = dispatcher()) {
        // The dispatcher gets the new token before the flow is called, so it is in place when a
        // scene loaded by resume starts sending.
        sender->TokenPropertyName = "Token";
        sender->InsertToken = s2c->Token;
    }
    if (ILoginFlow* flow = login_flow()) flow->RefreshGuideStorage();
    resume(s2c);
}

// Picks the scene from the player state in the reply. It also runs after a reconnect, so the scene
// checks keep a player who is already in the right place from being moved.
void LoginManager::resume(const std::shared_ptr<S2C_Login>& s2c) {
    ILoginFlow* flow = login_flow();
    if (flow == nullptr) return;
    const bool in_battle = current_scene_is(Framework(), "TarvaneBattleScene");
    const bool in_lobby = current_scene_is(Framework(), "TarvaneSingleModeScene");
    // A reply without player data counts as PlayerState_None and falls to the default case, which
    // changes nothing.
    const auto state = s2c->PlayerData ? s2c->PlayerData->State : Common::PlayerState_None;
    switch (state) {
        case Common::PlayerState_InPVE:
            // Needs the battle data as well as the state; when already in the battle scene, the
            // running battle goes on untouched.
            if (s2c->Battle && !in_battle) flow->ResumePVE(s2c);
            break;
        case Common::PlayerState_Lobby:
            if (!in_battle && !in_lobby) flow->LoadLobbyScene();
            break;
        case Common::PlayerState_Matching:
            // Only the lobby scene holds this back. From anywhere else the scene is loaded first
            // and the matching window is opened after it.
            if (in_lobby) break;
            flow->LoadLobbyScene();
            flow->OpenMatchingWindow();
            break;
        default:
            break;
    }
}

}  // namespace DIDadezazev
