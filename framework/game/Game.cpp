/*
 * Runs the game from the scene's root object: creation fits the camera and starts the start-up
 * routine, and each frame ticks the framework and may open one waiting notice. The start-up awaits
 * the framework, the early subsystems and the login scene in turn, and adds the lobby subsystems
 * last. Reset clears the local data and goes through the login-scene load again, so that routine
 * has to work both for the first load and for later ones. Much of the code reads _framework, which
 * is null until Awake has created it.
 */
#include "framework/game/Game.h"

#include <algorithm>

#include "framework/audio/AudioManager.h"
#include "framework/config/records/ConfigRegistry.h"
#include "framework/core/Logger.h"
#include "framework/game/FrameworkModules.h"
#include "framework/native/NativeManager.h"
#include "framework/root/BaseNetManager.h"
#include "framework/scene/BaseLoadingScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/storage/StorageRegistry.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonWindow.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Screen.h"
#include "platform/text/Guid.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

using platform::engine::Screen;

namespace {
constexpr std::int32_t kNormalClosure = 1000;
// The dialog's body label does not wrap; this many characters fit its width.
constexpr std::size_t kNoticeLineChars = 40;
}  // namespace

void Game::Awake() {
    // The framework does not exist yet, so this call only sizes the camera and raises no
    // screen-size event.
    refresh_screen_adapt(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    platform::engine::Input::SetMultiTouchEnabled(false);
    _framework = &Create<DIDadezazev::Framework>();
    _init_game = StartRoutine(init_game());
}

void Game::Update(float dt) {
    if (_framework == nullptr) return;
    _framework->TickDrive(_frame_milliseconds.Next(dt));
    // Runs after the tick, so it sees the windows and the loading state as this frame's tick left
    // them.
    show_next_notice();
}

// One dialog at a time: the next notice waits until no dialog is open, and until a scene change
// that would close it is over.
void Game::show_next_notice() {
    // Left null until the first scene is loaded, which makes the check below return and keeps the
    // notices queued.
    UIManager* ui = _first_scene_loaded ? _framework->UIManager() : nullptr;
    const DIDadezazev::SceneManager* scenes = _framework->SceneManager();
    if (ui == nullptr || _framework->Notices().Pending().empty() ||
        ui->FindWindow<CommonWindow>() != nullptr || (scenes != nullptr && scenes->IsLoading()))
        return;
    PlayerNotices::Notice notice;
    // Taken only once all the conditions hold: a notice taken earlier would have left the queue
    // without being shown.
    if (!_framework->Notices().TryTake(notice)) return;
    CommonWindowData data;
    data.ShowCancel = false;
    data.Confirm = "OK";
    data.Title = std::move(notice.Title);
    data.Content = platform::text::WrapLines(notice.Content, kNoticeLineChars);
    ui->OpenCommonWindow(std::move(data));
}

void Game::OnApplicationQuit() {
    if (_framework == nullptr) return;
    if (BaseNetManager* net = _framework->NetManager()) net->ClearAllConnection(kNormalClosure, "OnGameQuit");
}

// Copies the scene references as they are now, so they must be set before init_game runs. The
// storage registry is created anew on each call.
FrameworkContext Game::BuildContext() const {
    auto config_registry = ConfigRegistry::CreateFull();

    FrameworkContext context;
    context.ProjectName = "Tarvane";
    context.MainCamera = MainCamera;
    context.UICamera = UICamera;
    context.SceneRoot = SceneRoot;
    context.GameObjectPoolRoot = GameObjectPoolRoot;
    context.ConfigRegistry = config_registry;
    context.StorageRegistry = std::make_shared<StorageRegistry>();
    context.ProtocolMapConfigPath = "Config/Common/ProtocolMap";
    context.AudioContext = {"Audio/Music", "Audio/Sound", DefaultAudioSourceTransform};
    context.UIContext.UIRoot = UIRoot;
    context.UIContext.WindowUILayerDict = {
        {UILayer::Default, DefaultUIRoot},
        {UILayer::SceneUI, SceneUIRoot},
        {UILayer::SceneUIEffect, SceneUIEffectRoot},
        {UILayer::Common, CommonUIRoot},
        {UILayer::CommonUIEffect, CommonUIEffectRoot},
        {UILayer::Notice, NoticeUIRoot},
        {UILayer::Message, MessageUIRoot},
        {UILayer::Block, BlockUIRoot},
    };
    context.UIContext.PrefabRootPath = "Prefab/Tarvane/UI";
    context.UIContext.CommonMessagePrefabPath = "Common/CommonMessage";
    context.UIContext.CommonWindowPrefabPath = "Common/CommonWindow";
    context.UIContext.CommonNetBlockPrefabPath = "Common/CommonWaitingBlock";
    context.UIContext.CommonAnimationTransformName = "Content";
    context.UIContext.AudioContext.ButtonClicked = "Common_ButtonClick";
    context.UIContext.AudioContext.ToggleSelected = "Common_ButtonClick";
    context.DefaultScenePath = "Prefab/Tarvane/Scene/TarvaneEmptyScene";
    context.DefaultLoadingScenePath = "Prefab/Tarvane/Scene/TarvaneEmptyScene";
    context.NetModule = Startup.NetModule;
    context.FakeProtocolServer = Startup.FakeProtocolServer;
    return context;
}

Routine Game::init_game() {
    co_await _framework->Init(BuildContext(), this, RegisterFrameworkModules);
    DIDadezazev::SubsystemContainer* container = _framework->SubsystemContainer();
    if (container == nullptr) {
        // Ending here leaves _first_scene_loaded false, so no login scene is loaded and the
        // notices stay queued.
        Logger::Error("Game init_game: the subsystem container is missing");
        co_return;
    }
    for (const ModuleFactory& subsystem : Startup.EarlySubsystems)
        co_await container->RegisterSubsystem(subsystem);
    // Registered on this object and not in the container, and before the login scene loads.
    if (Startup.ProtocolReceiver) co_await register_submodule(Startup.ProtocolReceiver, {});
    co_await LoadLoginScene();
    // From here on show_next_notice may open dialogs, even while the lobby subsystems are still
    // being registered.
    _first_scene_loaded = true;
    init_net();
    co_await init_subsystem();
}

void Game::init_net() {
    if (Startup.InitNet) Startup.InitNet(*_framework);
}

Routine Game::init_subsystem() {
    DIDadezazev::SubsystemContainer* container = _framework->SubsystemContainer();
    for (const ModuleFactory& subsystem : Startup.LobbySubsystems)
        co_await container->RegisterSubsystem(subsystem);
}

// Prepares the user id and the sound settings from the common storage, then loads the login scene.
// Without that storage nothing is loaded and the splash stays up.
Routine Game::LoadLoginScene() {
    DIDadezazev::StorageManager* storage_manager = _framework ? _framework->StorageManager() : nullptr;
    std::shared_ptr<CommonStorage> common =
        storage_manager ? storage_manager->Storage<CommonStorage>() : nullptr;
    if (common == nullptr) {
        Logger::Error("Game LoadLoginScene: CommonStorage is missing");
        co_return;
    }
    // Only an empty id is filled in, so a stored one survives restarts. It is set before the
    // analytics call, which passes it on.
    if (common->UUID().empty()) common->SetUUID(_framework->NativeManager()->GetDeviceID());
    if (Startup.SetAnalyticsUserId) Startup.SetAnalyticsUserId(*_framework, common->UUID());
    _framework->AudioManager()->SetMusicOpen(common->MusicOpen());
    _framework->AudioManager()->SetSoundOpen(common->SoundOpen());
    // A routine's locals live until it ends, so without this the pointer would hold the storage
    // record during the whole scene load.
    common.reset();
    const FrameworkContext& context = _framework->Context();
    const ModuleFactory loading_scene = _login_scene_loaded && Startup.LoginLoadingScene
                                            ? Startup.LoginLoadingScene
                                            : ModuleFactory::Of<BaseLoadingScene>();
    // Set after the choice above and before the wait, so a second load started while this one is
    // still running already counts as a later one.
    _login_scene_loaded = true;
    co_await _framework->SceneManager()->LoadScene(
        Startup.LoginScene, loading_scene, context.DefaultScenePath, context.DefaultLoadingScenePath, {});
    // Hidden only after the load has ended, so the splash covers it. The pointer is null when the
    // scene was built without a splash.
    if (Splash != nullptr) Splash->gameObject().SetActive(false);
}

void Game::StartLoadLoginScene() {
    StartRoutine(LoadLoginScene());
}

// Returns the game to a fresh local state and loads the login scene again. The native, storage and
// share-data managers are used without a null check, so they must already be registered.
void Game::Reset() {
    if (_framework == nullptr) return;
    if (BaseNetManager* net = _framework->NetManager()) {
        // Started but not awaited: the lines below go on without waiting for the disconnect to
        // end.
        if (Startup.FakeProtocolServer)
            StartRoutine(net->DisconnectFakeProtocolServer(Startup.FakeProtocolServer.Type));
        net->ClearAllConnection(kNormalClosure, "OnGameReset");
    }
    platform::engine::Prefs::DeleteAll();
    // Must follow DeleteAll, which would wipe it. With the new id stored, GetDeviceID returns it
    // and does not fall back to the engine's identifier, which would bring the old device id back.
    _framework->NativeManager()->SetDeviceID(platform::text::NewGuid());
    _framework->StorageManager()->Reset();
    _framework->ShareDataManager()->ResetAllData();
    StartLoadLoginScene();
}

// Size = min + (max - min) x t over the aspect's place t between the two design aspects, clamped.
// A zero-width screen or two equal design aspects would divide by zero; they keep the size or
// take the nearer end instead.
void Game::refresh_screen_adapt(float width, float height) {
    if (MainCamera != nullptr && width > 0.0f) {
        const float aspect = height / width;
        const float span = DesignMaxFactor - DesignMinFactor;
        // With the default limits a 1080 x 1920 screen has aspect 1.778, so t is 0.445 / 0.867,
        // about 0.51, and the size is 5.4 + 1.8 x 0.51, about 6.32. At 1080 x 2400 t passes 1 and
        // the size is clamped to 7.2.
        const float t =
            span != 0.0f ? (aspect - DesignMinFactor) / span : (aspect >= DesignMaxFactor ? 1.0f : 0.0f);
        // std::clamp needs its low bound not above its high one, and the scene may set the two
        // sizes in either order.
        const float low = std::min(CameraMinSize, CameraMaxSize);
        const float high = std::max(CameraMinSize, CameraMaxSize);
        MainCamera->SetOrthographicSize(
            std::clamp(CameraMinSize + (CameraMaxSize - CameraMinSize) * t, low, high));
    }
    if (_framework != nullptr && _framework->ShareDataManager() != nullptr && Startup.ScreenSizeChanged)
        Startup.ScreenSizeChanged(*_framework, width, height);
}

}  // namespace DIDadezazev
