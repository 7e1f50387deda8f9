/*
 * Runs the tutorial as guides made of steps, with at most one guide current at a time. Posting
 * only queues an event; on_millisecond_tick takes the queue, lets the events begin a guide or move
 * the current one's steps, then ticks that guide so that steps can expire or finish. A running
 * step owns a GuideExecuteAction, and a completed one posts GuideStepEnd for the next tick. When
 * the End step completes, on_guide_end stores the pass in the player record and sends it.
 * BuildGuides fills the lists beforehand, and the shared _alive flag turns late callbacks away.
 */
#include "lobby/guide/GuideManager.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "net/ProtocolManager.h"
#include "platform/text/Format.h"
#include "platform/text/NumberParse.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

using platform::text::Format;

namespace {
GuideEvent event_of(std::int32_t type, const std::string& param) {
    return GuideEvent(static_cast<GuideTriggerType>(type), param);
}

std::string param_text(const GuideEvent& event) {
    return event.Param ? *event.Param : std::string();
}
}  // namespace

// ---- GuideStep ----

GuideManager::GuideStep::GuideStep(std::shared_ptr<const TarvaneGuideStepConfig> config,
                                   GuideManager* guide_manager)
    : Config(std::move(config)),
      _guide_manager(guide_manager),
      _began_trigger(event_of(Config->BeganTriggerType, Config->BeganTriggerParam)),
      _end_trigger(event_of(Config->EndTriggerType, Config->EndTriggerParam)) {
    // Only this end trigger reads its parameter as a number, the life in milliseconds. Text that
    // does not parse leaves 0, which TickExecute never treats as used up.
    if (_end_trigger.TriggerType != GuideTriggerType::LifeDurationUseUp) return;
    if (!platform::text::TryParseInt64(Config->EndTriggerParam, _life_duration)) {
        _life_duration = 0;
        Logger::Error(
            Format("GuideStep[{0}] EndTrigger Param Format Error: {1}", Config->ID, Config->EndTriggerParam));
    }
}

// The world may be tearing down: what the action opened goes with it, so nothing is closed here.
GuideManager::GuideStep::~GuideStep() = default;

// One event moves a step by one stage at most, so a step whose began and end triggers are alike
// needs that event twice. A completed step ignores events until Reset. True says that the status
// changed, not in which direction.
bool GuideManager::GuideStep::Trigger(const GuideEvent& event) {
    if (IsRunning() && _end_trigger.IsTrigger(event)) {
        end_execute();
        return true;
    }
    if (IsUnexecuted() && _began_trigger.IsTrigger(event)) {
        start_execute();
        return true;
    }
    return false;
}

void GuideManager::GuideStep::TickExecute(std::int64_t ms) {
    if (!IsRunning()) return;
    // Events are handled before Tick, so the tick that started the step counts too: a life of 3000
    // with ticks of 1000 is used up on the third, counting that one.
    _life_escape_time += ms;
    switch (_end_trigger.TriggerType) {
        case GuideTriggerType::ExecuteEnd:
            // The flag is polled here, so an action that finishes inside StartExecute still leaves
            // its step running until it is ticked.
            if (_execute_action && _execute_action->IsExecuteFinished()) end_execute();
            break;
        case GuideTriggerType::LifeDurationUseUp:
            if (_life_duration >= 1 && _life_escape_time >= _life_duration) end_execute();
            break;
        default:
            break;
    }
}

void GuideManager::GuideStep::Reset() {
    _life_escape_time = 0;
    _status = GuideStepStatus::Unexecuted;
    drop_action();
}

// Keeps the status, unlike Reset, so a step cut short does not become open to its began trigger
// again.
void GuideManager::GuideStep::Cleanup() {
    _life_escape_time = 0;
    drop_action();
}

void GuideManager::GuideStep::start_execute() {
    Logger::Log(Format("Guide Step[{0}] start_execute {1} - {2}", Config->ID,
                       GuideExecuteActionTypeName(Config->ExecuteActionType), Config->ExecuteActionParam));
    // Set before the action starts, so a call that comes back into Trigger from it cannot start
    // the step a second time.
    _status = GuideStepStatus::Running;
    drop_action();
    _execute_action = std::make_unique<GuideExecuteAction>(Config, _guide_manager);
    _execute_action->StartExecute();
}

void GuideManager::GuideStep::end_execute() {
    Logger::Log(Format("Guide Step[{0}] end_execute", Config->ID));
    // Marks the step only; Guide::Tick sees the status, takes the step off the running list and
    // posts GuideStepEnd.
    _status = GuideStepStatus::Completed;
    drop_action();
}

void GuideManager::GuideStep::drop_action() {
    if (!_execute_action) return;
    // Taken out first, so a clean-up that re-enters this step finds no action.
    std::unique_ptr<GuideExecuteAction> action = std::move(_execute_action);
    action->Cleanup();
}

// ---- Guide ----

GuideManager::Guide::Guide(std::int32_t guide_id, GuideManager* guide_manager)
    : GuideID(guide_id), _guide_manager(guide_manager) {}

// Must run once StepList is filled. The first Began and the first End step win; a further one
// loses the slot but stays in StepList and still reacts to events. Without a Began step
// TriggerBegan cannot start the guide, and without an End step Tick does not complete it.
void GuideManager::Guide::Init() {
    for (const auto& step : StepList) {
        const auto type = static_cast<GuideStepType>(step->Config->StepType);
        GuideStep** slot = type == GuideStepType::Began ? &_began_step
                           : type == GuideStepType::End ? &_end_step
                                                        : nullptr;
        if (slot == nullptr) continue;
        if (*slot == nullptr) {
            *slot = step.get();
            continue;
        }
        Logger::Warning(Format("Guide[{0}] has more than one {1} step: kept {2}, ignored {3}", GuideID,
                               type == GuideStepType::Began ? "Began" : "End", (*slot)->Config->ID,
                               step->Config->ID));
    }
    if (_began_step == nullptr) Logger::Warning(Format("Guide[{0}] Not Found BeganStep", GuideID));
    if (_end_step == nullptr) Logger::Warning(Format("Guide[{0}] Not Found EndStep", GuideID));
}

void GuideManager::Guide::Tick(std::int64_t ms) {
    // Runs backwards so that an erase does not shift steps still to come: from A, B, C with B done
    // at index 1, A and C remain and index 0 is next. The size check covers a list that became
    // shorter in an earlier pass.
    for (std::size_t i = _running_step_list.size(); i-- > 0;) {
        if (i >= _running_step_list.size()) continue;
        GuideStep* step = _running_step_list[i];
        step->TickExecute(ms);
        if (!step->IsCompleted()) continue;
        if (step == _end_step) IsCompleted = true;
        _running_step_list.erase(_running_step_list.begin() + static_cast<std::ptrdiff_t>(i));
        // Queued for the next tick, where a step or another guide whose trigger is GuideStepEnd
        // with this ID as its parameter can begin.
        _guide_manager->AddTriggerEvent(
            GuideEvent(GuideTriggerType::GuideStepEnd, std::to_string(step->Config->ID)));
    }
    if (!IsCompleted) return;
    // The End step closes the guide for all: steps still running lose what they opened and post no
    // GuideStepEnd.
    for (GuideStep* step : _running_step_list)
        step->Cleanup();
    _running_step_list.clear();
}

void GuideManager::Guide::Reset() {
    for (const auto& step : StepList)
        step->Reset();
    IsCompleted = false;
    _running_step_list.clear();
}

bool GuideManager::Guide::TriggerBegan(const GuideEvent& event) {
    if (_began_step == nullptr || !_began_step->Trigger(event)) return false;
    _running_step_list.push_back(_began_step);
    return true;
}

void GuideManager::Guide::Trigger(const GuideEvent& event) {
    Logger::Log(Format("Trigger: {0}, {1}", GuideTriggerTypeName(event.TriggerType), param_text(event)));
    // The whole list sees the event, so one event can end a step and begin another in the same
    // pass. A step that just ended also returns true but no longer runs; it stays listed until
    // Tick removes it.
    for (const auto& step : StepList) {
        if (!step->Trigger(event) || !step->IsRunning()) continue;
        // A step listed twice would have its time counted twice per tick.
        if (std::find(_running_step_list.begin(), _running_step_list.end(), step.get()) ==
            _running_step_list.end())
            _running_step_list.push_back(step.get());
    }
}

// ---- GuideManager ----

GuideManager::GuideManager() = default;

// Turns off the record listener and the reply handler, which both test this flag before they touch
// the manager.
GuideManager::~GuideManager() {
    *_alive = false;
}

void GuideManager::cleanup_steps() {
    for (const auto& guide : _guide_list)
        for (const auto& step : guide->StepList)
            step->Cleanup();
}

void GuideManager::AddTriggerEvent(GuideEvent event) {
    _event_list.push_back(std::move(event));
}

void GuideManager::AddGuideTrigger(std::int32_t trigger_type, const std::string& param) {
    AddTriggerEvent(GuideEvent(static_cast<GuideTriggerType>(trigger_type), param));
}

bool GuideManager::HasMergeGuide() const {
    UIManager* ui = Framework() ? Framework()->UIManager() : nullptr;
    // create_finger puts the merge hint on the Block layer, so the search has to use the same one.
    return ui != nullptr && HasGuideMergeUI(ui->LayerRoot(UILayer::Block));
}

// Overwrites the IsCompleted flag of each guide from the player record. Only a stored Pass counts
// as done; with no player, no entry or another status the guide is open to its began trigger.
void GuideManager::RefreshGuideStorage() {
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    const auto& player = share ? share->Data<CommonShareData>()->PlayerData() : nullptr;
    const Common::GuideData* guide_data = player ? player->GuideData.get() : nullptr;
    for (const auto& guide : _guide_list) {
        const Common::GuideStatus* status = guide_data ? guide_data->GuideDict.Find(guide->GuideID) : nullptr;
        guide->IsCompleted = status != nullptr && *status == Common::GuideStatus_Pass;
    }
}

// Quitting counts as passing: Reset closes what the steps opened, then on_guide_end stores the
// pass and sends it.
void GuideManager::ForceQuitGuide() {
    if (_current_guide == nullptr) return;
    Guide* guide = _current_guide;
    guide->Reset();
    on_guide_end(guide);
}

const GuideManager::Guide* GuideManager::FindGuide(std::int32_t guide_id) const {
    const auto found = _guide_dict.find(guide_id);
    return found == _guide_dict.end() ? nullptr : found->second;
}

// Turns interface records into triggers with the record's target as parameter. A toggle arrives as
// ToggleChanged but is matched as ToggleSelected; null records and other kinds are dropped.
void GuideManager::OnAddBI(const std::shared_ptr<BI>& bi) {
    if (!bi || bi->BIType != BIType::UIEvent) return;
    if (bi->EventType == "ButtonClicked")
        AddTriggerEvent(GuideEvent(GuideTriggerType::ButtonClicked, bi->Target));
    else if (bi->EventType == "ToggleChanged")
        AddTriggerEvent(GuideEvent(GuideTriggerType::ToggleSelected, bi->Target));
}

Routine GuideManager::on_init(ParamList param_list) {
    (void)param_list;
    ConfigManager* config = Framework() ? Framework()->ConfigManager() : nullptr;
    BuildGuides(config ? config->ConfigList<TarvaneGuideStepConfig>()
                       : std::vector<std::shared_ptr<const TarvaneGuideStepConfig>>{});
    if (IBIRecordFeed* feed = BIRecordFeed(Framework())) {
        std::weak_ptr<bool> alive = _alive;
        _bi_listener = Event<std::shared_ptr<BI>>::Handler([this, alive](std::shared_ptr<BI> bi) {
            // The lock fails once the manager is destroyed, and the flag is false from on_cleanup
            // on, so the captured this is used in neither state.
            if (const auto live = alive.lock(); live && *live) OnAddBI(bi);
        });
        feed->AddedRecords().Add(_bi_listener);
    }
    co_await platform::engine::NextFrame();
}

Routine GuideManager::on_cleanup() {
    // Replies still on their way find the tutorial gone; what the steps opened closes while the
    // window manager is still there.
    *_alive = false;
    cleanup_steps();
    // The hub may have gone first; then there is nothing to leave.
    if (IBIRecordFeed* feed = BIRecordFeed(Framework())) feed->AddedRecords().Remove(_bi_listener);
    co_await platform::engine::NextFrame();
}

void GuideManager::BuildGuides(const std::vector<std::shared_ptr<const TarvaneGuideStepConfig>>& records) {
    // The steps must close what they opened before the lists go, since their destructors close
    // nothing. _current_guide and _guide_dict point into _guide_list and are emptied before it.
    cleanup_steps();
    _current_guide = nullptr;
    _event_list.clear();
    _guide_dict.clear();
    _guide_list.clear();
    for (const auto& record : records) {
        if (!record) continue;
        guide_of(record->GuideID)->StepList.push_back(std::make_unique<GuideStep>(record, this));
    }
    for (const auto& guide : _guide_list)
        guide->Init();
}

// Guides stand in the order in which their IDs first appear: records of guides 2, 1, 2 give the
// list 2, 1 with two steps in guide 2. trigger begins the first guide that accepts an event, so
// this order sets priority. The dictionary's pointers survive growth of the list, which moves the
// unique_ptrs and not the guides.
GuideManager::Guide* GuideManager::guide_of(std::int32_t guide_id) {
    if (const auto found = _guide_dict.find(guide_id); found != _guide_dict.end()) return found->second;
    _guide_list.push_back(std::make_unique<Guide>(guide_id, this));
    _guide_dict.emplace(guide_id, _guide_list.back().get());
    return _guide_list.back().get();
}

// A game reset goes back to the login scene with a new player: the guide that was running
// belonged to the old one and its windows went with the old scenes, so it is dropped unpassed
// and the next player's tutorial starts from its first step.
void GuideManager::drop_guide_of_a_reset_game() {
    if (_current_guide == nullptr) return;
    SceneManager* scenes = Framework() ? Framework()->SceneManager() : nullptr;
    if (scenes == nullptr || dynamic_cast<TarvaneLoginScene*>(scenes->CurrentScene()) == nullptr) return;
    Logger::Log(Format("Guide[{0}] dropped: the game went back to the login", _current_guide->GuideID));
    cleanup_steps();
    _current_guide->Reset();
    _current_guide = nullptr;
    // Waiting posts date from before the reset and could otherwise begin a guide later in this
    // same tick.
    _event_list.clear();
}

void GuideManager::on_millisecond_tick(std::int64_t ms) {
    drop_guide_of_a_reset_game();
    if (!_event_list.empty()) {
        // Empties the queue first, so posts made while the events are handled wait for the next
        // tick and do not alter the vector being walked.
        const std::vector<GuideEvent> batch = std::exchange(_event_list, {});
        // Once an event begins or ends a guide, the rest of the batch is dropped: if EnterLevel
        // begins a guide, a WaveBegan queued behind it does not reach that guide.
        for (const GuideEvent& event : batch)
            if (trigger(event)) break;
    }
    if (_current_guide == nullptr) return;
    Guide* guide = _current_guide;
    guide->Tick(ms);
    if (guide->IsCompleted) on_guide_end(guide);
}

// True means that the current guide changed. While one is current, the others are not offered the
// event.
bool GuideManager::trigger(const GuideEvent& event) {
    if (_current_guide != nullptr) {
        Guide* guide = _current_guide;
        guide->Trigger(event);
        if (!guide->IsCompleted) return false;
        on_guide_end(guide);
        return true;
    }
    for (const auto& guide : _guide_list) {
        if (guide->IsCompleted || !guide->TriggerBegan(event)) continue;
        on_guide_began(guide.get());
        return true;
    }
    return false;
}

void GuideManager::on_guide_began(Guide* guide) {
    Logger::Log(Format("Guide[{0}] on_guide_began", guide->GuideID));
    _current_guide = guide;
}

// _current_guide is cleared before the player is looked up, so another guide can begin even when
// the pass could not be stored.
void GuideManager::on_guide_end(Guide* guide) {
    Logger::Log(Format("Guide[{0}] on_guide_end", guide->GuideID));
    _current_guide = nullptr;
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    const auto& player = share ? share->Data<CommonShareData>()->PlayerData() : nullptr;
    if (!player) {
        Logger::Error(
            Format("Guide[{0}] ended without a player record; the progress is not saved", guide->GuideID));
        return;
    }
    if (!player->GuideData) player->GuideData = std::make_shared<Common::GuideData>();
    player->GuideData->GuideDict.Set(guide->GuideID, Common::GuideStatus_Pass);
    send_guide_data();
}

void GuideManager::send_guide_data() {
    ProtocolManager* dispatcher = LobbyDispatcher(Framework());
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    if (dispatcher == nullptr || share == nullptr) return;
    auto c2s = std::make_shared<Protocol::C2S_UpdateGuide>();
    // Needs a player, which on_guide_end has checked before it calls this. The whole guide record
    // is sent, not just the guide that ended.
    c2s->GuideData = share->Data<CommonShareData>()->PlayerData()->GuideData;
    std::weak_ptr<bool> alive = _alive;
    dispatcher->Send<Protocol::S2C_UpdateGuide>(
        c2s,
        [this, alive](const std::shared_ptr<Protocol::S2C_UpdateGuide>& s2c) {
            if (const auto live = alive.lock(); !live || !*live) return;
            ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
            const auto& player = share ? share->Data<CommonShareData>()->PlayerData() : nullptr;
            // The server's record replaces the local one and the completion flags are read again
            // from the result; a null reply keeps the local record.
            if (player && s2c) player->GuideData = s2c->GuideData;
            RefreshGuideStorage();
        },
        {}, nullptr, false);
}

// The post is lost when there is no GuideManager service. The event carries no parameter, so it
// fits steps configured with an empty one.
void PostGuideTrigger(const Framework* framework, GuideTriggerType trigger_type) {
    if (auto* guide = FindService<GuideManager>(framework)) guide->AddTriggerEvent(GuideEvent(trigger_type));
}

bool IsGuideRunning(const Framework* framework) {
    const auto* guide = FindService<GuideManager>(framework);
    return guide != nullptr && guide->CurrentGuide() != nullptr;
}

}  // namespace DIDadezazev
