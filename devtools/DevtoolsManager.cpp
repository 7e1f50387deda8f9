#include "devtools/DevtoolsManager.h"

#include <algorithm>

#include "devtools/battle/TarvaneBattleDebugControllerUI.h"
#include "devtools/panel/TarvaneDebugEntry.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"

namespace DIDadezazev {

namespace {
using DebugScene = TarvaneDebugPanelUI::DebugScene;

IBattleDebugControllerUI* create_battle_controller(UIManager* ui_manager,
                                                   platform::engine::Transform& content) {
    if (ui_manager == nullptr) return nullptr;
    return ui_manager->CreateUI<TarvaneBattleDebugControllerUI>(TarvaneBattleDebugControllerUI::TemplatePath,
                                                                &content);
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

Routine DevtoolsManager::on_init(ParamList) {
    TarvaneBattleMainUI::SetDebugControllerFactory(create_battle_controller);
    co_return;
}

Routine DevtoolsManager::on_cleanup() {
    TarvaneBattleMainUI::SetDebugControllerFactory({});
    _attached.clear();
    co_return;
}

void DevtoolsManager::on_tick(float) {
    AttachEntries();
    // The spawned entries sit above the windows, the panel among them: they step aside meanwhile.
    UIManager* ui_manager = Framework() ? Framework()->UIManager() : nullptr;
    const bool panel_open = ui_manager != nullptr && ui_manager->FindWindow<TarvaneDebugPanelUI>(
                                                         TarvaneDebugPanelUI::WindowPath) != nullptr;
    for (const Attached& attached : _attached)
        if (BaseUI* entry = attached.Entry.Get(); entry != nullptr && !entry->IsDestroyed())
            entry->gameObject().SetActive(!panel_open);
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
