#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "battle/core/BattleExtensionCard.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/main/RizeMainUI.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/scene/Transform.h"

namespace tarvane_test_support {

// Steps a game through the lobby flow the way a player would, for headless and window tests: the
// caller supplies one frame step; the driver waits for scenes and windows and plays battles.
class LobbyFlowDriver {
public:
    using Step = std::function<void(float dt)>;

    LobbyFlowDriver(DIDadezazev::Framework& framework, Step step)
        : _framework(framework), _step(std::move(step)) {}

    // Steps until the condition holds; false when max_frames have passed first.
    bool RunUntil(const std::function<bool()>& condition, int max_frames, float dt = 1.0f / 60.0f);

    template <class TScene>
    TScene* Scene() const {
        auto* scenes = _framework.SceneManager();
        if (scenes == nullptr || scenes->IsLoading()) return nullptr;
        return dynamic_cast<TScene*>(scenes->CurrentScene());
    }
    template <class TWindow>
    TWindow* OpenedWindow(const std::string& path = "") const {
        auto* ui = _framework.UIManager();
        TWindow* window = ui ? ui->FindWindow<TWindow>(path) : nullptr;
        return window && window->State() == DIDadezazev::WindowUI::WindowState::Opened ? window : nullptr;
    }
    // How many opened windows of the type there are.
    template <class TWindow>
    int OpenedCount() const {
        int count = 0;
        if (auto* ui = _framework.UIManager())
            for (const auto& [path, window] : ui->Windows())
                if (dynamic_cast<TWindow*>(window) &&
                    window->State() == DIDadezazev::WindowUI::WindowState::Opened)
                    ++count;
        return count;
    }

    // The button under a node (path from the node), or null.
    static platform::engine::Button* FindButton(platform::engine::Transform& root, const std::string& path);

    // The first active node of that name below root (depth first), or null.
    static platform::engine::Transform* FindActive(platform::engine::Transform& root,
                                                   const std::string& name) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            platform::engine::Transform* child = root.GetChild(i);
            if (child == nullptr || !child->gameObject().IsActiveInHierarchy()) continue;
            if (child->gameObject().Name() == name) return child;
            if (platform::engine::Transform* found = FindActive(*child, name)) return found;
        }
        return nullptr;
    }
    // The main window's button that starts a battle from the panel of a tab ("BattleButton").
    static platform::engine::Transform* LobbyBattleButton(DIDadezazev::RizeMainUI& main,
                                                          DIDadezazev::RizeMainUI::BottomTabType tab) {
        const auto* entry = main.FindTab(tab);
        if (entry == nullptr || entry->TabPanelUI == nullptr) return nullptr;
        return FindActive(entry->TabPanelUI->transform(), "BattleButton");
    }

    // Plays the running battle of the scene to its end: buys the first affordable card every few
    // frames and ends a running tutorial guide so that its pauses never hold the battle. False
    // when the battle has not ended within max_frames.
    bool PlayBattleToEnd(int max_frames, float dt);

    // Whether a tutorial guide was running while a battle was played.
    bool SawGuide() const { return _saw_guide; }
    // Frames the last played battle took.
    int LastBattleFrames() const { return _last_battle_frames; }

private:
    DIDadezazev::Framework& _framework;
    Step _step;
    bool _saw_guide = false;
    int _last_battle_frames = 0;
};

inline bool LobbyFlowDriver::RunUntil(const std::function<bool()>& condition, int max_frames, float dt) {
    for (int i = 0; i < max_frames; ++i) {
        if (condition()) return true;
        _step(dt);
    }
    return condition();
}

inline platform::engine::Button* LobbyFlowDriver::FindButton(platform::engine::Transform& root,
                                                             const std::string& path) {
    platform::engine::Transform* node = root.Find(path);
    return node ? node->gameObject().GetComponent<platform::engine::Button>() : nullptr;
}

inline bool LobbyFlowDriver::PlayBattleToEnd(int max_frames, float dt) {
    auto battle_over = [this] {
        auto* scene = Scene<DIDadezazev::TarvaneBattleScene>();
        DIDadezazev::BattleManager* driver = scene ? scene->BattleManager() : nullptr;
        return driver == nullptr || !driver->Context || !driver->Context->Battle ||
               driver->Context->Battle->Status != DIDadezazev::Battle::BattleStatus_Playing;
    };
    for (int i = 0; i < max_frames; ++i) {
        _last_battle_frames = i;
        if (battle_over()) return true;
        if (auto* guide = _framework.SubsystemContainer()->Subsystem<DIDadezazev::GuideManager>();
            guide && guide->CurrentGuide()) {
            _saw_guide = true;
            guide->ForceQuitGuide();
        }
        auto* scene = Scene<DIDadezazev::TarvaneBattleScene>();
        DIDadezazev::BattleManager* driver = scene ? scene->BattleManager() : nullptr;
        if (driver != nullptr && i % 4 == 0) {
            const auto& player = driver->BattlePlayer();
            if (player)
                for (const auto& current : player->CurrentCardList) {
                    if (!current || !current->Card || current->IsSellOut) continue;
                    if (DIDadezazev::Battle::BattleExtension::CalculateCardPrice(player, current->Card) >
                        player->Energy)
                        continue;
                    driver->RequireBuyCard(player, current, DIDadezazev::Battle::BattleFixedLocationType_None,
                                           0);
                    break;
                }
        }
        _step(dt);
    }
    return battle_over();
}

}  // namespace tarvane_test_support
