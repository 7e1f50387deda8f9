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
}

void DevtoolsManager::AttachEntries() {
    UIManager* ui_manager = Framework() ? Framework()->UIManager() : nullptr;
    if (ui_manager == nullptr) return;
    std::erase_if(_attached, [](const auto& handle) { return !handle.IsAlive(); });
    for (const auto& [path, window] : ui_manager->Windows()) {
        if (window == nullptr || window->IsDestroyed()) continue;
        const platform::engine::Handle<WindowUI> handle(window);
        if (std::find(_attached.begin(), _attached.end(), handle) != _attached.end()) continue;
        const auto place = std::find_if(EntryPlaces().begin(), EntryPlaces().end(),
                                        [&](const EntryPlace& p) { return path == p.WindowPath; });
        platform::engine::Transform* node = window->transform().Find("DebugEntry");
        if (node == nullptr && place == EntryPlaces().end()) continue;
        _attached.push_back(handle);
        TarvaneDebugEntry* entry = nullptr;
        if (node != nullptr)
            entry = ui_manager->CreateUI<TarvaneDebugEntry>(node);
        else
            entry = ui_manager->CreateUI<TarvaneDebugEntry>(TarvaneDebugEntry::TemplatePath,
                                                            &window->transform());
        if (entry == nullptr) continue;
        entry->gameObject().SetName("DebugEntry");
        entry->Init(place != EntryPlaces().end() ? static_cast<DebugScene>(place->DebugScene)
                                                 : DebugScene::Main);
    }
}

}  // namespace DIDadezazev
