#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/core/BattleExtensionMerge.h"
#include "battle/frame/BattleMergeGroup.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Transform.h"
#include "tests/support/PointerDriver.h"

namespace tarvane_test_support {

// Follows the running tutorial guide the way a player would, one frame at a time: taps what the
// mask's hole or the finger points at (the control there, or the topmost control under it), and
// does the merge that the merge hint shows. A guide whose running steps wait longer than the
// patience for something the player cannot do is ended and remembered as ended by force. Taps go
// through the pointer driver at the target's centre; a test with a real window passes its own
// tap (a mouse click there). Asked for a first name, it types `Nickname` into the window's field
// and presses its confirm button.
class TutorialPlayer {
public:
    using Tap = std::function<bool(platform::engine::RectTransform& target)>;

    explicit TutorialPlayer(DIDadezazev::Framework& framework, int patience_frames = 60 * 20, Tap tap = {})
        : _framework(framework), _patience(patience_frames), _tap(std::move(tap)) {}

    // The name typed into the first-name window.
    std::string Nickname = "Rowan";
    // Called once for each step, the first frame it is seen running (a window test takes its
    // screenshot there).
    std::function<void(std::int32_t step_id)> OnStepSeen;

    // Called once a frame, before the frame runs. True while a guide is running.
    bool Follow();

    // Guides seen running, in the order they began.
    const std::vector<std::int32_t>& SeenGuides() const { return _seen; }
    // Guides that ended with their end step done (not ended by force, by us or by the game).
    std::set<std::int32_t> CompletedGuides() const;
    // Guides this player had to end by force, with the step that could not be followed.
    const std::map<std::int32_t, std::int32_t>& ForcedGuides() const { return _forced; }
    // Steps this player acted on, in order.
    const std::vector<std::int32_t>& FollowedSteps() const { return _followed; }

    DIDadezazev::GuideManager* Guides() const {
        return _framework.SubsystemContainer()->Subsystem<DIDadezazev::GuideManager>();
    }

private:
    using Step = DIDadezazev::GuideManager::GuideStep;

    // Acts on the step once; true when it did something a player does.
    bool act(const Step& step);
    bool tap(platform::engine::RectTransform* target, platform::engine::Transform& window);
    // The step's window (its first field) and the element below it (its second).
    DIDadezazev::WindowUI* step_window(const Step& step, platform::engine::RectTransform*& element) const;
    bool merge(const std::string& kind);
    bool name_self();

    DIDadezazev::Framework& _framework;
    int _patience;
    Tap _tap;
    int _waited = 0;
    std::int32_t _last_guide = 0;
    std::vector<std::int32_t> _seen;
    std::map<std::int32_t, std::int32_t> _forced;
    std::vector<std::int32_t> _followed;
    std::set<std::int32_t> _seen_steps;
    // Step id -> frame count when it was last acted on (a tap that did not end the step is retried).
    std::map<std::int32_t, int> _acted_at;
    int _frame = 0;
};

inline bool TutorialPlayer::Follow() {
    ++_frame;
    DIDadezazev::GuideManager* guides = Guides();
    const DIDadezazev::GuideManager::Guide* guide = guides ? guides->CurrentGuide() : nullptr;
    if (guide == nullptr) {
        _waited = 0;
        return false;
    }
    if (guide->GuideID != _last_guide) {
        _last_guide = guide->GuideID;
        _waited = 0;
        if (std::find(_seen.begin(), _seen.end(), guide->GuideID) == _seen.end())
            _seen.push_back(guide->GuideID);
    }
    bool acted = false;
    std::int32_t waiting_step = 0;
    for (const Step* step : guide->RunningStepList()) {
        if (step == nullptr || !step->IsRunning()) continue;
        waiting_step = step->Config->ID;
        if (OnStepSeen && _seen_steps.insert(step->Config->ID).second) OnStepSeen(step->Config->ID);
        const auto last = _acted_at.find(step->Config->ID);
        // A step acted on gets half a second to see the effect before the tap is repeated.
        if (last != _acted_at.end() && _frame - last->second < 30) continue;
        if (!act(*step)) continue;
        _acted_at[step->Config->ID] = _frame;
        if (_followed.empty() || _followed.back() != step->Config->ID) _followed.push_back(step->Config->ID);
        acted = true;
    }
    _waited = acted ? 0 : _waited + 1;
    if (_waited > _patience) {
        _forced[guide->GuideID] = waiting_step;
        guides->ForceQuitGuide();
        _waited = 0;
        return false;
    }
    return true;
}

inline std::set<std::int32_t> TutorialPlayer::CompletedGuides() const {
    std::set<std::int32_t> completed;
    DIDadezazev::GuideManager* guides = Guides();
    if (guides == nullptr) return completed;
    // A forced end resets the steps; an end reached by play leaves the end step done.
    for (const auto& guide : guides->Guides())
        if (guide->EndStep() != nullptr && guide->EndStep()->IsCompleted() &&
            !_forced.contains(guide->GuideID))
            completed.insert(guide->GuideID);
    return completed;
}

inline bool TutorialPlayer::act(const Step& step) {
    using Type = DIDadezazev::GuideExecuteActionType;
    DIDadezazev::GuideExecuteAction* action = step.ExecuteAction();
    const auto type = static_cast<Type>(step.Config->ExecuteActionType);
    platform::engine::RectTransform* element = nullptr;
    // A mask or finger whose step ends on anything but a tap is only read (it ends on its own).
    const auto ends_on = static_cast<DIDadezazev::GuideTriggerType>(step.Config->EndTriggerType);
    const bool waits_for_tap = ends_on == DIDadezazev::GuideTriggerType::ButtonClicked ||
                               ends_on == DIDadezazev::GuideTriggerType::ToggleSelected;
    if ((type == Type::ButtonMask || type == Type::Direct) && !waits_for_tap) return false;
    switch (type) {
        case Type::ButtonMask: {
            auto* mask = action ? dynamic_cast<DIDadezazev::GuideDirectMaskUI*>(action->Window()) : nullptr;
            DIDadezazev::WindowUI* window = step_window(step, element);
            return mask != nullptr && window != nullptr && tap(mask->Target(), window->transform());
        }
        case Type::Direct: {
            // The finger sits on its target, found again from the step's own fields.
            auto* finger = action ? dynamic_cast<DIDadezazev::GuideDirectUI*>(action->UI()) : nullptr;
            DIDadezazev::WindowUI* window = step_window(step, element);
            return finger != nullptr && window != nullptr && tap(element, window->transform());
        }
        case Type::GuideMerge: {
            const auto fields = DIDadezazev::SplitGuideActionParam(step.Config->ExecuteActionParam);
            return !fields.empty() && merge(fields[0]);
        }
        case Type::FirstChangeName:
            return name_self();
        default:
            // Nothing to do but wait: the step ends on its own (a time, another step, an event).
            return false;
    }
}

inline DIDadezazev::WindowUI* TutorialPlayer::step_window(const Step& step,
                                                          platform::engine::RectTransform*& element) const {
    element = nullptr;
    const auto fields = DIDadezazev::SplitGuideActionParam(step.Config->ExecuteActionParam);
    auto* ui = _framework.UIManager();
    DIDadezazev::WindowUI* window =
        ui && fields.size() >= 2 ? ui->FindWindow<DIDadezazev::WindowUI>(fields[0]) : nullptr;
    if (window != nullptr)
        element = dynamic_cast<platform::engine::RectTransform*>(window->transform().Find(fields[1]));
    return window;
}

// A tap at the target's centre through the pointer driver, whatever takes it there (the mask
// passes a tap in its hole on to what lies below).
inline bool TutorialPlayer::tap(platform::engine::RectTransform* target, platform::engine::Transform&) {
    if (target == nullptr || !target->gameObject().IsActiveInHierarchy()) return false;
    if (_tap) return _tap(*target);
    PointerDriver pointer(_framework.gameObject().world());
    const auto point = pointer.ScreenOf(*target);
    if (!point) return false;
    pointer.TapAt(*point);
    return true;
}

// Taps the name field, clears it, types the name as keys and taps the confirm button.
inline bool TutorialPlayer::name_self() {
    auto* ui = _framework.UIManager();
    auto* window =
        ui ? ui->FindWindow<DIDadezazev::RizeMainChangeNameUI>(DIDadezazev::RizeMainChangeNameUI::WindowPath)
           : nullptr;
    if (window == nullptr || window->State() != DIDadezazev::WindowUI::WindowState::Opened) return false;
    auto* field =
        dynamic_cast<platform::engine::RectTransform*>(window->transform().Find("Content/InputField"));
    auto* confirm =
        dynamic_cast<platform::engine::RectTransform*>(window->transform().Find("Content/ConfirmButton"));
    if (field == nullptr || confirm == nullptr || !tap(field, window->transform())) return false;
    auto& keys = platform::engine::EventSystem::Of(_framework.gameObject().world());
    for (std::size_t i = 0, n = window->NameInput() ? window->NameInput()->GetText().size() : 0; i < n; ++i)
        keys.KeyDown(platform::engine::Key::Backspace);
    keys.TextInput(Nickname);
    return tap(confirm, window->transform());
}

inline bool TutorialPlayer::merge(const std::string& kind) {
    using Location = DIDadezazev::Battle::BattleFixedLocationType;
    auto* scenes = _framework.SceneManager();
    auto* scene = scenes ? dynamic_cast<DIDadezazev::TarvaneBattleScene*>(scenes->CurrentScene()) : nullptr;
    DIDadezazev::BattleManager* driver = scene ? scene->BattleManager() : nullptr;
    if (driver == nullptr || !driver->Context || !driver->BattlePlayer()) return false;
    std::vector<Location> types;
    if (kind == "Tower" || kind == "All") types.push_back(DIDadezazev::Battle::BattleFixedLocationType_Tower);
    if (kind == "Producer" || kind == "All")
        types.push_back(DIDadezazev::Battle::BattleFixedLocationType_Producer);
    for (const Location type : types) {
        std::vector<DIDadezazev::Battle::BattleMergeGroup> groups;
        if (!DIDadezazev::Battle::BattleExtension::TryGetEnableMergeLocation(driver->BattlePlayer(), type,
                                                                             *driver->Context, groups))
            continue;
        for (const auto& group : groups) {
            if (group.LocationList.size() < 2 || !group.LocationList[0] || !group.LocationList[1]) continue;
            // The hint links two equal units of one group; a player drags one onto the other.
            driver->RequireMerge(driver->BattlePlayer(), type, group.LocationList[0]->Id,
                                 group.LocationList[1]->Id);
            return true;
        }
    }
    return false;
}

}  // namespace tarvane_test_support
