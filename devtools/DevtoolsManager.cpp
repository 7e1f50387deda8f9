#include "devtools/DevtoolsManager.h"

#include <algorithm>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/windows/BattleMainPVECenterUI.h"
#include "battle_client/windows/BattlePVPWindows.h"
#include "devtools/battle/TarvaneBattleDebugControllerUI.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/CommonMessageUI.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

namespace {
using DebugScene = TarvaneDebugPanelUI::DebugScene;
using platform::engine::Canvas;
using platform::engine::GraphicRaycaster;

// Sorting steps above the highest window of the top layer: the panel, the toasts over it, then
// the entries and strips.
constexpr int kPanelAboveBlock = 100;
constexpr int kToastAbovePanel = 50;
constexpr int kOverlayAboveBlock = 200;

// The windows a battle shows all along, which the control strip sits above.
constexpr const char* kBattleHudWindows[] = {
    TarvaneBattleMainUI::WindowPath, BattleMainPVECenterUI::WindowPath, BattleMainPVPCenterUI::WindowPath,
    BattleMainReadyUI::WindowPath};

// Draws the object's subtree at the order and lets it take the pointer there.
void draw_at(platform::engine::GameObject& object, int order) {
    auto* canvas = object.GetComponent<Canvas>();
    if (canvas == nullptr) canvas = &object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    if (canvas->SortingOrder() != order) canvas->SetSortingOrder(order);
    if (object.GetComponent<GraphicRaycaster>() == nullptr) object.AddComponent<GraphicRaycaster>();
}

bool showing(const WindowUI& window) {
    return window.State() == WindowUI::WindowState::Opened ||
           window.State() == WindowUI::WindowState::OpenAnimation;
}

// Whether a window the player works with lies over the battle: a result, a dialog, a developer
// window or the panel, or the PVE pause. The top layer's tutorial mask and waiting block do not
// count, and neither do the toasts.
bool battle_covered(const UIManager& ui_manager, const std::string& toast_path) {
    for (const auto& [path, window] : ui_manager.Windows()) {
        if (window == nullptr || window->IsDestroyed() || !showing(*window)) continue;
        if (window->Layer() < UILayer::Common || window->Layer() == UILayer::Block || path == toast_path)
            continue;
        if (std::find(std::begin(kBattleHudWindows), std::end(kBattleHudWindows), path) ==
            std::end(kBattleHudWindows))
            return true;
    }
    const auto* centre = ui_manager.FindWindow<BattleMainPVECenterUI>(BattleMainPVECenterUI::WindowPath);
    const platform::engine::GameObject* pause = centre ? centre->PauseMask() : nullptr;
    return pause != nullptr && pause->IsActiveInHierarchy();
}

// Draws the window's child at the order while `lift`, else with its window again.
void lift_child(WindowUI* window, const char* child, bool lift, int order) {
    platform::engine::Transform* node =
        window && !window->IsDestroyed() ? window->transform().Find(child) : nullptr;
    if (node == nullptr) return;
    if (lift)
        draw_at(node->gameObject(), order);
    else if (auto* canvas = node->gameObject().GetComponent<Canvas>(); canvas && canvas->OverrideSorting())
        canvas->SetOverrideSorting(false);
}

// Draws the object with the window it belongs to again.
void draw_with_window(platform::engine::GameObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->OverrideSorting())
        canvas->SetOverrideSorting(false);
}

bool block_layer_window_open(const UIManager& ui_manager) {
    for (const auto& [path, window] : ui_manager.Windows())
        if (window != nullptr && window->Layer() == UILayer::Block &&
            (window->State() == WindowUI::WindowState::Opened ||
             window->State() == WindowUI::WindowState::OpenAnimation))
            return true;
    return false;
}
}  // namespace

const std::vector<DevtoolsManager::EntryPlace>& DevtoolsManager::EntryPlaces() {
    static const std::vector<EntryPlace> places = {
        {"Login/Login", static_cast<int>(DebugScene::Login)},
        {"RizeMain/RizeMain", static_cast<int>(DebugScene::Main)},
        // In a battle the template's corner is the card panel's; the entry stands in the margin
        // right of the enemy's board, above the strip, where no tutorial hint is ever placed (they
        // point at the player's own cards and units).
        {"BattleMain/BattleMain", static_cast<int>(DebugScene::Battle), true, {530.0f, 645.0f}},
    };
    return places;
}

IBattleDebugControllerUI* DevtoolsManager::CreateDebugController(UIManager* ui_manager,
                                                                 platform::engine::Transform& content) {
    if (ui_manager == nullptr) return nullptr;
    auto* strip = ui_manager->CreateUI<TarvaneBattleDebugControllerUI>(
        TarvaneBattleDebugControllerUI::TemplatePath, &content);
    if (strip != nullptr) _strips.emplace_back(strip);
    return strip;
}

Routine DevtoolsManager::on_cleanup() {
    _attached.clear();
    _strips.clear();
    co_return;
}

void DevtoolsManager::on_tick(float) {
    AttachEntries();
    UIManager* ui_manager = Framework() ? Framework()->UIManager() : nullptr;
    if (ui_manager == nullptr) return;
    // The spawned entries sit above the windows, the panel among them: they step aside meanwhile.
    auto* panel = ui_manager->FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    for (const Attached& attached : _attached)
        if (BaseUI* entry = attached.Entry.Get(); entry != nullptr && !entry->IsDestroyed())
            entry->gameObject().SetActive(panel == nullptr);
    KeepAboveTheGame(*ui_manager);
}

// The tutorial's mask and the waiting block sit on the top layer over the whole screen; the
// developer tools stay above them so that they can always be reached.
void DevtoolsManager::KeepAboveTheGame(UIManager& ui_manager) {
    const int top = ui_manager.GetWindowMaxSortingOrder(UILayer::Block);
    std::erase_if(_strips, [](const platform::engine::Handle<BaseUI>& strip) {
        return strip.Get() == nullptr || strip.Get()->IsDestroyed();
    });
    // Over the tutorial's mask the strip stays reachable; under whatever the player opens over
    // the battle it goes back into its battle window.
    const bool covered = battle_covered(ui_manager, ui_manager.UIContext().CommonMessagePrefabPath);
    for (const auto& strip : _strips) {
        if (covered)
            draw_with_window(strip.Get()->gameObject());
        else
            draw_at(strip.Get()->gameObject(), top + kOverlayAboveBlock);
    }
    for (const Attached& attached : _attached) {
        BaseUI* entry = attached.Entry.Get();
        if (entry == nullptr && attached.Window.Get() != nullptr) entry = EntryFor(*attached.Window.Get());
        if (entry != nullptr && !entry->IsDestroyed()) draw_at(entry->gameObject(), top + kOverlayAboveBlock);
    }
    // The panel (and the toasts of its refusals above it) rises over the tutorial's mask and the
    // waiting block. Only a child is lifted: the windows' own orders stay what their layers gave
    // them, since every window opened later on a layer is placed above the highest of them.
    auto* panel = ui_manager.FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    const bool lift = panel != nullptr && !panel->IsDestroyed() && block_layer_window_open(ui_manager);
    lift_child(panel, "Content", lift, top + kPanelAboveBlock);
    lift_child(ui_manager.FindWindow<CommonMessageUI>(ui_manager.UIContext().CommonMessagePrefabPath),
               "MessageGroup", lift, top + kPanelAboveBlock + kToastAbovePanel);
}

TarvaneDebugEntry* DevtoolsManager::EntryFor(const WindowUI& window) const {
    for (const Attached& attached : _attached) {
        if (attached.Window.Get() != &window) continue;
        if (BaseUI* entry = attached.Entry.Get()) return dynamic_cast<TarvaneDebugEntry*>(entry);
        platform::engine::Transform* node = window.transform().Find("DebugEntry");
        return node ? node->gameObject().GetComponent<TarvaneDebugEntry>() : nullptr;
    }
    return nullptr;
}

void DevtoolsManager::AttachEntries() {
    UIManager* ui_manager = Framework() ? Framework()->UIManager() : nullptr;
    if (ui_manager == nullptr) return;
    std::erase_if(_attached, [](const Attached& attached) {
        const WindowUI* window = attached.Window.Get();
        if (window != nullptr && !window->IsDestroyed()) return false;
        if (BaseUI* entry = attached.Entry.Get(); entry != nullptr && !entry->IsDestroyed())
            BaseUI::Destroy(entry, true);
        return true;
    });
    for (const auto& [path, window] : ui_manager->Windows()) {
        if (window == nullptr || window->IsDestroyed()) continue;
        const platform::engine::Handle<WindowUI> handle(window);
        if (std::any_of(_attached.begin(), _attached.end(),
                        [&](const Attached& attached) { return attached.Window == handle; }))
            continue;
        const auto place = std::find_if(EntryPlaces().begin(), EntryPlaces().end(),
                                        [&path = path](const EntryPlace& p) { return path == p.WindowPath; });
        platform::engine::Transform* node = window->transform().Find("DebugEntry");
        if (node == nullptr && place == EntryPlaces().end()) continue;
        TarvaneDebugEntry* entry = nullptr;
        if (node != nullptr) {
            entry = ui_manager->CreateUI<TarvaneDebugEntry>(node);
            _attached.push_back({handle, {}});
        } else {
            // Windows sort above plain nodes of their own layer, so the entry sits one layer up.
            platform::engine::Transform* layer = ui_manager->LayerRoot(UILayer::Notice);
            entry = ui_manager->CreateUI<TarvaneDebugEntry>(TarvaneDebugEntry::TemplatePath,
                                                            layer != nullptr ? layer : &window->transform());
            _attached.push_back({handle, entry});
            if (entry != nullptr && place != EntryPlaces().end() && place->Moved)
                if (auto* rect = dynamic_cast<platform::engine::RectTransform*>(&entry->transform()))
                    rect->SetAnchoredPosition(place->Position);
        }
        if (entry == nullptr) continue;
        entry->gameObject().SetName("DebugEntry");
        entry->Init(place != EntryPlaces().end() ? static_cast<DebugScene>(place->DebugScene)
                                                 : DebugScene::Main);
    }
}

}  // namespace DIDadezazev
