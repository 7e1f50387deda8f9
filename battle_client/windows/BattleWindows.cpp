/*
 * Opens, refreshes and closes the windows of a battle scene, and offers openers for the waiting
 * and result windows. OpenSceneWindows picks the PVE or PVP set, hands the centre window and the
 * controller to the display manager, and chains a callback onto the driver that syncs the main
 * window after each batch of logic frames. Later code reaches these widgets through handles and
 * tests them at each use, because a window can close while the driver still runs. The build
 * controller is a loose UI object rather than a window, so the scene object keeps track of it for
 * CloseSceneWindows.
 */
#include "battle_client/windows/BattleWindows.h"

#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/windows/BattleDebugWindows.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/BattleMainPlayerControllerUI.h"
#include "battle_client/windows/BattlePVPWindows.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseScene.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"

namespace DIDadezazev::BattleWindows {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Transform;

namespace {

// The window manager of the driver's services wins over the framework's; null means that neither
// has one.
UIManager* ui_of(const BattleManager& driver) {
    const auto& services = driver.Environment().Services;
    if (services && services->UIManager() != nullptr) return services->UIManager();
    Framework* framework = driver.Framework();
    return framework ? framework->UIManager() : nullptr;
}

std::shared_ptr<CommonShareData> common_data(const BattleManager& driver) {
    Framework* framework = driver.Framework();
    if (framework == nullptr || framework->ShareDataManager() == nullptr) return nullptr;
    return framework->ShareDataManager()->Data<CommonShareData>();
}

// Finds a named mark under ui_tip in the map object. Null means that the map has no such mark or
// that there is no map, and the caller then leaves out the UI that belongs to it.
Transform* tip(const BattleManager& driver, const char* name) {
    const BattleDisplayManager* display = driver.BattleDisplayManager();
    GameObject* map = display ? display->BattleMapObject() : nullptr;
    return map ? map->transform().Find(std::string("ui_tip/") + name) : nullptr;
}

// Kept on the scene's own object: the scene-anchored widgets it opened, destroyed when it closes.
class SceneWidgets : public platform::engine::Behaviour {
public:
    // Handles rather than pointers, so CloseSceneWindows can skip a widget that is already gone.
    std::vector<Handle<BaseUI>> Widgets;
};

// Shared with the batch callback, which lives on after OpenSceneWindows returns. An empty handle
// means that the window was not opened.
struct SceneWindows {
    Handle<TarvaneBattleMainUI> Main;
    Handle<BattleMainPVECenterUI> PveCenter;
    Handle<BattleMainPVPCenterUI> PvpCenter;
    Handle<BattleMainPlayerControllerUI> Controller;
};

}  // namespace

void OpenSceneWindows(BaseScene& scene, BattleManager* driver) {
    // Needs a driver that already has its Context; otherwise nothing is opened and no callback is
    // installed.
    if (driver == nullptr || !driver->Context) return;
    UIManager* ui = ui_of(*driver);
    if (ui == nullptr) {
        Logger::Warning("BattleWindows: no window manager; the battle runs without its windows");
        return;
    }
    const auto& data = driver->Environment().Data;
    auto windows = std::make_shared<SceneWindows>();
    if (auto* main = ui->OpenWindow<TarvaneBattleMainUI>(TarvaneBattleMainUI::WindowPath)) {
        main->Init(common_data(*driver), data, driver);
        windows->Main = Handle<TarvaneBattleMainUI>(main);
    }
    if (!driver->IsPVE)
        if (auto* ready = ui->OpenWindow<BattleMainReadyUI>(BattleMainReadyUI::WindowPath)) ready->Init(data);
    // Without a display manager the view counts as not reversed.
    const bool is_reverse = driver->BattleDisplayManager() && driver->BattleDisplayManager()->IsReverse();
    // The mark decides here whether there is a centre window at all; its position is not read.
    if (tip(*driver, "main_center_tip") != nullptr) {
        if (driver->IsPVE) {
            if (auto* centre = ui->OpenWindow<BattleMainPVECenterUI>(BattleMainPVECenterUI::WindowPath)) {
                centre->Init(data, driver, is_reverse, true);
                windows->PveCenter = Handle<BattleMainPVECenterUI>(centre);
            }
        } else if (auto* centre = ui->OpenWindow<BattleMainPVPCenterUI>(BattleMainPVPCenterUI::WindowPath)) {
            centre->Init(data, driver, is_reverse, false);
            windows->PvpCenter = Handle<BattleMainPVPCenterUI>(centre);
        }
    }
    if (Transform* anchor = tip(*driver, "player_controller_tip")) {
        // Loaded straight under the SceneUI layer and wrapped by BaseUI::Create, so this
        // controller does not go through OpenWindow.
        GameObject* loaded =
            ui->LoadUIGameObject(BattleMainPlayerControllerUI::TemplatePath, ui->LayerRoot(UILayer::SceneUI));
        if (loaded != nullptr) {
            auto* controller = BaseUI::Create<BattleMainPlayerControllerUI>(&loaded->transform(), ui);
            const auto& services = driver->Environment().Services;
            // The anchor lies in the scene and the controller on the UI layer, so both cameras are
            // passed; both are null without services.
            controller->FollowSceneTransform(anchor, services ? services->MainCamera() : nullptr,
                                             services ? services->UICamera() : nullptr);
            controller->Init(data, driver, is_reverse);
            windows->Controller = Handle<BattleMainPlayerControllerUI>(controller);
            // The component is reused when present, because CloseSceneWindows looks up a single
            // SceneWidgets and would miss entries kept in a second one.
            auto* widgets = scene.gameObject().GetComponent<SceneWidgets>();
            if (widgets == nullptr) widgets = &scene.gameObject().AddComponent<SceneWidgets>();
            widgets->Widgets.emplace_back(controller);
        }
    }
    // The display refreshes them with the units and forwards the battle's hooks to them.
    if (BattleDisplayManager* display = driver->BattleDisplayManager())
        display->SetCentreWidgets(windows->PveCenter.Get(), windows->PvpCenter.Get(),
                                  windows->Controller.Get());
    // An opener that is already installed stays. The lambda keeps the window manager by handle
    // because the display may call it after that manager is gone.
    if (BattleDisplayManager* display = driver->BattleDisplayManager(); display && !display->OnOpenUnitInfo) {
        display->OnOpenUnitInfo = [ui_handle = Handle<UIManager>(ui)](BattleUnitDisplay& view) {
            if (UIManager* live = ui_handle.Get())
                if (auto* info = live->OpenWindow<BattleUnitInfoUI>(BattleUnitInfoUI::WindowPath))
                    info->Init(view);
        };
    }
    // The callback already on the driver is taken over and runs first inside the new one, so its
    // owner still hears of each batch. A second OpenSceneWindows on the same driver would wrap
    // this callback again and sync twice.
    auto previous = std::move(driver->OnBatchFinished);
    Handle<BattleManager> driver_handle(driver);
    driver->OnBatchFinished = [windows, previous, driver_handle](
                                  std::int32_t pending,
                                  const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c) {
        if (previous) previous(pending, s2c);
        // Resolved after previous has run, so a driver destroyed by that callback is noticed
        // before its Context is read.
        BattleManager* live = driver_handle.Get();
        if (live == nullptr) return;
        if (auto* main = windows->Main.Get()) {
            main->Sync();
            main->RefreshBattleInfo(live->Context, live->LogicFrameMillisecond(), pending, s2c);
        }
    };
}

void CloseSceneWindows(BaseScene& scene) {
    // The component is missing when no controller was opened, and then there is nothing to
    // destroy.
    auto* widgets = scene.gameObject().GetComponent<SceneWidgets>();
    if (widgets == nullptr) return;
    for (const Handle<BaseUI>& handle : widgets->Widgets)
        if (BaseUI* widget = handle.Get()) widget->DestroySelf();
    // Emptied so that a second call finds nothing left to do.
    widgets->Widgets.clear();
}

void SyncWaitingWindow(UIManager& ui_manager, std::int32_t wait_times, std::int32_t max_wait_times,
                       std::int64_t waiting_seconds) {
    // Goes through OpenWindow on each report, so the first one needs no separate opening step.
    if (auto* waiting =
            ui_manager.OpenWindow<BattleMainWaitingUI>(BattleMainWaitingUI::WindowPath, UILayer::Block))
        waiting->Sync(wait_times, max_wait_times, waiting_seconds);
}

void CloseWaitingWindow(UIManager& ui_manager) {
    // Uses FindWindow, since OpenWindow would bring the window up just to close it.
    if (auto* waiting = ui_manager.FindWindow<BattleMainWaitingUI>(BattleMainWaitingUI::WindowPath))
        waiting->Close();
}

TarvaneBattleMainSettlePVE* OpenPveSettle(UIManager& ui_manager,
                                          const std::shared_ptr<Battle::BattleContext>& context,
                                          const SettlePveReply& s2c, std::function<void()> exit_callback) {
    // Can be null, and then exit_callback is not stored anywhere: the caller has to leave the
    // battle by itself. The same holds for OpenPvpSettle.
    auto* window = ui_manager.OpenWindow<TarvaneBattleMainSettlePVE>(TarvaneBattleMainSettlePVE::WindowPath);
    if (window != nullptr) window->Init(context, s2c, std::move(exit_callback));
    return window;
}

TarvaneBattleMainSettlePVP* OpenPvpSettle(UIManager& ui_manager, std::shared_ptr<SettlePvpResult> s2c,
                                          std::shared_ptr<Common::PlayerData> origin_player,
                                          std::function<void()> exit_callback) {
    auto* window = ui_manager.OpenWindow<TarvaneBattleMainSettlePVP>(TarvaneBattleMainSettlePVP::WindowPath);
    if (window != nullptr) window->Init(std::move(s2c), std::move(origin_player), std::move(exit_callback));
    return window;
}

}  // namespace DIDadezazev::BattleWindows
