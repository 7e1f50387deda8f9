/*
 * Runs the login window: its opening animation, its buttons and the different ways to log in.
 * Guest, Apple and fixed-server logins go straight to the login service, while single mode first
 * reconnects the in-process server in a routine run by the protocol manager. Every path that
 * starts a login first asks login_under_way, so a second press does nothing while one is in
 * progress. The opening animation plays once and then hands over to a looping one.
 */
#include "lobby/login/TarvaneLoginUI.h"

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/login/SaveProgressUI.h"
#include "net/LoginManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

namespace {

constexpr float kEndAnimationDelaySeconds = 0.5f;
// Counted in frames, not time: at 60 frames a second this is about 10 seconds, at 30 about 20.
constexpr int kLoginServiceWaitFrames = 600;

// Null is a normal answer early on, because the service registers only after the login scene has
// loaded. Callers check each time and do not keep the pointer.
LoginManager* login_manager(const Framework* framework) {
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<LoginManager>() : nullptr;
}

ProtocolManager* dispatcher(const Framework* framework) {
    return LobbyDispatcher(framework);
}

// Missing framework or storage counts as no automatic Apple login, which leaves the button caption
// at "Guest".
bool auto_apple_login(const Framework* framework) {
    StorageManager* storage = framework ? framework->StorageManager() : nullptr;
    const auto common = storage ? storage->Storage<CommonStorage>() : nullptr;
    return common && common->AutoAppleLogin();
}

// Detach, attach, log in: the single-mode start. It runs on the dispatcher, which outlives the
// login window, so closing the window halfway never cuts the attach short.
Routine single_mode_start(ProtocolManager* protocol, Framework* framework) {
    // The factory is a local of the coroutine, so it stays alive across the waits below. When it
    // is empty the routine ends before disconnecting, and an existing connection is left alone.
    const ModuleFactory host = framework ? framework->Context().FakeProtocolServer : ModuleFactory{};
    if (!host) {
        Logger::Error("TarvaneLoginUI OnSingleMode: this build has no in-process server");
        co_return;
    }
    // The old server has to be gone before the new one attaches, so each wait finishes before the
    // next step begins.
    co_await protocol->DisconnectFakeProtocolServer(host.Type);
    co_await protocol->ConnectFakeProtocolServer(host);
    // The login service registers just after the login scene has loaded; a press in between
    // waits for it.
    for (int frame = 0; frame < kLoginServiceWaitFrames && login_manager(framework) == nullptr; ++frame)
        co_await platform::engine::NextFrame();
    // The wait above ends either because the service appeared or because 600 frames ran out, so it
    // is looked up once more to tell the two apart. If the service was already there, no frame is
    // waited.
    if (LoginManager* login = login_manager(framework))
        login->SingleModeLogin();
    else
        Logger::Error("TarvaneLoginUI OnSingleMode: no login service");
}

}  // namespace

bool TarvaneLoginUI::AppleSignInSupported() {
    return false;
}

void TarvaneLoginUI::on_create() {
    Property().UseCommonAnimation = false;
    _background_skeleton = find_component<platform::engine::SkeletonAnimation>("Background/Background");
    if (_background_skeleton != nullptr) {
        // The handler is added before the opening is started below, so its completion cannot be
        // missed.
        _background_skeleton->AddCompleteHandler(
            weak_callback([this](const std::string&) { on_start_animation_completed(); }));
        // The template names the opening first; it plays once on its own.
        const auto& data = _background_skeleton->Data;
        // An animation that is already set is left running. The list is tested for entries first,
        // because front() on an empty vector is undefined.
        if (_background_skeleton->CurrentAnimation().empty() && data && !data->Animations.empty())
            _background_skeleton->SetAnimation(data->Animations.front().Name, false);
    }
    _login_button_group = transform().Find("LoginButtonGroup");
    platform::engine::Button* guest =
        register_button("RegisterButtonGroup/GuestButton", [this] { on_guest(); });
    _save_progress_button =
        register_button("RegisterButtonGroup/LoginButton", [this] { on_save_progress(); });
    const bool auto_apple = auto_apple_login(Framework());
    // Both conditions must hold, so while AppleSignInSupported returns false the button stays
    // hidden whatever the stored setting says.
    if (_save_progress_button != nullptr)
        _save_progress_button->gameObject().SetActive(AppleSignInSupported() && !auto_apple);
    if (guest != nullptr)
        if (auto* caption = find_component<platform::engine::Text>("Label", &guest->transform()))
            caption->SetText(auto_apple ? "Play" : "Guest");
    _info_group = transform().Find("InfoGroup");
    _progress = find_component<platform::engine::Slider>("InfoGroup/Progress");
    _desc_text = find_component<platform::engine::Text>("InfoGroup/Desc");
    // The desktop has no lobby server of its own: the single-mode button sits beside the others.
    register_button(
        "LoginButtonGroup/SingleModeButton", [this] { OnSingleMode(); }, false);
    _lobby_server_id = ReleaseServerId;
}

void TarvaneLoginUI::on_start_animation_completed() {
    // The opening plays once; "end" loops from then on, so later completions are not queued again.
    if (_start_animation_done) return;
    // Set before the delay starts, not when it ends, so another completion within that half second
    // cannot queue a second switch to "end".
    _start_animation_done = true;
    platform::engine::Tweens::DelayedCall(kEndAnimationDelaySeconds, weak_callback([this] {
                                              if (_background_skeleton != nullptr)
                                                  _background_skeleton->SetAnimation("end", true);
                                          }));
}

// Checks the three stages a login can be in: the single-mode routine, a scene load, and the login
// service's own work. A missing scene manager or login service counts as idle, so callers still
// need their own null check on the service.
bool TarvaneLoginUI::login_under_way() const {
    if (!_single_mode_start.Done()) return true;
    const SceneManager* scenes = Framework() ? Framework()->SceneManager() : nullptr;
    if (scenes != nullptr && scenes->IsLoading()) return true;
    const LoginManager* login = login_manager(Framework());
    return login != nullptr && login->IsLoginUnderWay();
}

// The check also protects the stored routine handle, which a second start would overwrite while
// the first is still running.
void TarvaneLoginUI::OnSingleMode() {
    if (login_under_way()) return;
    ProtocolManager* protocol = dispatcher(Framework());
    if (protocol == nullptr) {
        Logger::Error("TarvaneLoginUI OnSingleMode: no protocol manager");
        return;
    }
    // The protocol manager runs the routine; the window keeps the handle only so that
    // login_under_way can see when it is done.
    _single_mode_start = protocol->StartRoutine(single_mode_start(protocol, Framework()));
}

// Logs in on server 101 whatever _lobby_server_id holds; the guest and Apple buttons use that
// field instead.
void TarvaneLoginUI::OnDebugServer() {
    if (login_under_way()) return;
    if (LoginManager* login = login_manager(Framework())) login->GuestLogin(true, DebugServerId);
}

void TarvaneLoginUI::OnReleaseServer() {
    if (login_under_way()) return;
    if (LoginManager* login = login_manager(Framework())) login->GuestLogin(true, ReleaseServerId);
}

void TarvaneLoginUI::OnLocalServer() {
    if (DIDadezazev::UIManager* ui = UIManager())
        ui->AddCommonMessage("Local server is available in the editor only");
}

// on_create sets _lobby_server_id to 201, so this reaches the same server as OnReleaseServer.
void TarvaneLoginUI::on_guest() {
    if (login_under_way()) return;
    if (LoginManager* login = login_manager(Framework())) login->GuestLogin(true, _lobby_server_id);
}

// Opening the window is allowed at any time; the check for a running login comes in
// on_apple_login, when its button is pressed. The callback is stored in another window, which may
// stay open longer than this one, hence weak_callback and not a plain lambda.
void TarvaneLoginUI::on_save_progress() {
    if (DIDadezazev::UIManager* ui = UIManager())
        if (auto* window = ui->OpenWindow<SaveProgressUI>(SaveProgressUI::WindowPath, UILayer::Common))
            window->Init(weak_callback([this] { on_apple_login(); }));
}

void TarvaneLoginUI::on_apple_login() {
    if (login_under_way()) return;
    if (LoginManager* login = login_manager(Framework())) login->AppleLogin(true, _lobby_server_id);
}

}  // namespace DIDadezazev
