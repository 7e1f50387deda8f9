#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneGuideStepConfig.h"
#include "platform/engine/scene/Handle.h"
#include "schemas/Battle.msg.h"

namespace platform::engine {
class RectTransform;
class GameObject;
}  // namespace platform::engine

namespace DIDadezazev {

class BaseUI;
class BattleUnitDisplay;
class Framework;
class GuideDirectUI;
class GuideManager;
class GuideMergeUI;
class TarvaneBattleScene;
class UIManager;
class WindowUI;

enum class GuideExecuteActionType : std::int32_t {
    None = 0,
    Direct = 1,
    DirectUnit = 2,
    OpenWindow = 3,
    ControlGame = 4,
    GuideMerge = 5,
    ButtonMask = 6,
    EnsureEnergy = 7,
    FirstChangeName = 8,
};

enum class GuideExecuteControlGameType : std::int32_t {
    PauseBattle = 0,
    ResumeBattle = 1,
    HideBuildHero = 2,
    ShowBuildHero = 3,
};

std::string GuideExecuteActionTypeName(std::int32_t type);

// The action of one running tutorial step: points a finger, masks the screen, opens a window,
// controls the battle, shows a merge hint, tops up energy or asks for the first nickname. It owns
// the window or widget it opened; Cleanup removes them.
class GuideExecuteAction {
public:
    GuideExecuteAction(std::shared_ptr<const TarvaneGuideStepConfig> step_config,
                       GuideManager* guide_manager);
    // Leaves what it opened alone: the owner calls Cleanup while the window manager lives.
    virtual ~GuideExecuteAction();
    GuideExecuteAction(const GuideExecuteAction&) = delete;
    GuideExecuteAction& operator=(const GuideExecuteAction&) = delete;

    bool IsExecuteFinished() const { return _state->Finished; }
    void StartExecute();
    void Cleanup();

    WindowUI* Window() const;
    BaseUI* UI() const;

private:
    // Shared with callbacks that may outlive the action (the nickname window's close notice).
    struct State {
        bool Finished = false;
    };

    DIDadezazev::Framework* framework() const;
    DIDadezazev::UIManager* ui_manager() const;
    void log_action_error() const;
    bool try_find_transform(const std::string& window_path, const std::string& element_path,
                            platform::engine::RectTransform*& rect) const;
    bool try_find_unit(const std::string& classify_text, const std::string& unit_text,
                       BattleUnitDisplay*& view) const;
    GuideDirectUI* create_finger(const char* prefab_path, bool merge);
    void choose_merge_pair(TarvaneBattleScene& scene,
                           const std::vector<Battle::BattleFixedLocationType>& types, GuideMergeUI* hint,
                           const std::string& info);
    void direct(const std::vector<std::string>& fields);
    void direct_unit(const std::vector<std::string>& fields);
    void open_window(const std::vector<std::string>& fields);
    void control_game(const std::vector<std::string>& fields);
    void guide_merge(const std::vector<std::string>& fields);
    void button_mask(const std::vector<std::string>& fields);
    void ensure_energy(const std::vector<std::string>& fields);
    void first_change_name();
    void finish() { _state->Finished = true; }

    std::shared_ptr<const TarvaneGuideStepConfig> _step_config;
    GuideManager* _guide_manager;
    std::shared_ptr<State> _state = std::make_shared<State>();
    platform::engine::Handle<WindowUI> _window;
    platform::engine::Handle<BaseUI> _ui;
};

// The action parameter split at every "#" (empty fields count; empty text is one empty field).
std::vector<std::string> SplitGuideActionParam(const std::string& param);

}  // namespace DIDadezazev
