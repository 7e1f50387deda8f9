#include "devtools/DevtoolsManager.h"

#include <algorithm>

#include "devtools/battle/TarvaneBattleDebugControllerUI.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/Canvas.h"

namespace DIDadezazev {

namespace {
using DebugScene = TarvaneDebugPanelUI::DebugScene;
using platform::engine::Canvas;
using platform::engine::GraphicRaycaster;

// Sorting steps above the highest window of the top layer: the panel, then the entries and strips.
constexpr int kPanelAboveBlock = 100;
constexpr int kOverlayAboveBlock = 200;

// Draws the object's subtree at the order and lets it take the pointer there.
void draw_at(platform::engine::GameObject& object, int order) {
    auto* canvas = object.GetComponent<Canvas>();
    if (canvas == nullptr) canvas = &object.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    if (canvas->SortingOrder() != order) canvas->SetSortingOrder(order);
    if (object.GetComponent<GraphicRaycaster>() == nullptr) object.AddComponent<GraphicRaycaster>();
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
        {"BattleMain/BattleMain", static_cast<int>(DebugScene::Battle)},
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
    for (const auto& strip : _strips)
        draw_at(strip.Get()->gameObject(), top + kOverlayAboveBlock);
    for (const Attached& attached : _attached) {
        BaseUI* entry = attached.Entry.Get();
        if (entry == nullptr && attached.Window.Get() != nullptr) entry = EntryFor(*attached.Window.Get());
        if (entry != nullptr && !entry->IsDestroyed()) draw_at(entry->gameObject(), top + kOverlayAboveBlock);
    }
    auto* panel = ui_manager.FindWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath);
    if (panel != nullptr && block_layer_window_open(ui_manager))
        if (auto* canvas = panel->gameObject().GetComponent<Canvas>(); canvas && canvas->SortingOrder() < top)
            canvas->SetSortingOrder(top + kPanelAboveBlock);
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
        }
        if (entry == nullptr) continue;
        entry->gameObject().SetName("DebugEntry");
        entry->Init(place != EntryPlaces().end() ? static_cast<DebugScene>(place->DebugScene)
                                                 : DebugScene::Main);
    }
}

}  // namespace DIDadezazev
