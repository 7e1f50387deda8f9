#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle_client/view/IBattleDisplayServices.h"
#include "framework/analytics/BI.h"
#include "framework/config/records/TarvaneGuideStepConfig.h"
#include "framework/sharedata/Event.h"
#include "framework/subsystem/Subsystem.h"
#include "lobby/guide/GuideEvent.h"

namespace DIDadezazev {

class GuideExecuteAction;

// The data-driven tutorial. The guide-step table lists steps; the steps sharing a guide id form
// one guide. At most one guide runs; events posted by the battle, the flow states and the windows
// (and derived from the analytics records of clicks and toggles) begin it and start and end its
// steps, each step running one action. A guide that ends is saved as passed in the player's
// progress and sent to the lobby. All work happens in the millisecond tick, on the main thread.
class GuideManager : public Subsystem, public IBattleGuide {
public:
    class GuideStep {
    public:
        GuideStep(std::shared_ptr<const TarvaneGuideStepConfig> config, GuideManager* guide_manager);
        ~GuideStep();
        GuideStep(const GuideStep&) = delete;
        GuideStep& operator=(const GuideStep&) = delete;

        std::shared_ptr<const TarvaneGuideStepConfig> Config;

        bool IsUnexecuted() const { return _status == GuideStepStatus::Unexecuted; }
        bool IsRunning() const { return _status == GuideStepStatus::Running; }
        bool IsCompleted() const { return _status == GuideStepStatus::Completed; }
        GuideStepStatus Status() const { return _status; }
        std::int64_t LifeDuration() const { return _life_duration; }
        std::int64_t LifeEscapeTime() const { return _life_escape_time; }
        GuideExecuteAction* ExecuteAction() const { return _execute_action.get(); }

        bool Trigger(const GuideEvent& event);
        void TickExecute(std::int64_t ms);
        void Reset();
        void Cleanup();

    private:
        void start_execute();
        void end_execute();
        void drop_action();

        GuideManager* _guide_manager;
        GuideEvent _began_trigger;
        GuideEvent _end_trigger;
        GuideStepStatus _status = GuideStepStatus::Unexecuted;
        std::int64_t _life_escape_time = 0;
        std::int64_t _life_duration = 0;
        std::unique_ptr<GuideExecuteAction> _execute_action;
    };

    class Guide {
    public:
        Guide(std::int32_t guide_id, GuideManager* guide_manager);

        std::int32_t GuideID = 0;
        bool IsCompleted = false;
        std::vector<std::unique_ptr<GuideStep>> StepList;

        void Init();
        void Tick(std::int64_t ms);
        void Reset();
        bool TriggerBegan(const GuideEvent& event);
        void Trigger(const GuideEvent& event);

        const GuideStep* EndStep() const { return _end_step; }
        const std::vector<GuideStep*>& RunningStepList() const { return _running_step_list; }

    private:
        GuideManager* _guide_manager;
        GuideStep* _began_step = nullptr;
        GuideStep* _end_step = nullptr;
        std::vector<GuideStep*> _running_step_list;
    };

    GuideManager();
    ~GuideManager() override;

    // Queues the event; it is looked at in the next millisecond tick.
    void AddTriggerEvent(GuideEvent event);

    // The battle's side: its triggers join the queue; a merge hint is shown under the Block layer.
    void AddGuideTrigger(std::int32_t trigger_type, const std::string& param) override;
    bool HasMergeGuide() const override;
    // Marks every guide completed exactly when the player's progress holds it as passed.
    void RefreshGuideStorage();
    // Ends the running guide at once as passed, closing everything its steps opened.
    void ForceQuitGuide();
    // The running guide, or none.
    const Guide* CurrentGuide() const { return _current_guide; }

    // Builds the guides anew from step records in table order (start-up does it from the
    // guide-step table); no guide is current afterwards and the queue is empty.
    void BuildGuides(const std::vector<std::shared_ptr<const TarvaneGuideStepConfig>>& records);
    // The guides in the order their ids first occur in the table.
    const std::vector<std::unique_ptr<Guide>>& Guides() const { return _guide_list; }
    const Guide* FindGuide(std::int32_t guide_id) const;
    // The events queued for the next millisecond tick, oldest first.
    const std::vector<GuideEvent>& PendingEvents() const { return _event_list; }

    // Called for every analytics record (the hub's record feed, subscribed at start).
    void OnAddBI(const std::shared_ptr<BI>& bi);

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    bool trigger(const GuideEvent& event);
    void cleanup_steps();
    void drop_guide_of_a_reset_game();
    void on_guide_began(Guide* guide);
    void on_guide_end(Guide* guide);
    void send_guide_data();
    Guide* guide_of(std::int32_t guide_id);

    std::vector<std::unique_ptr<Guide>> _guide_list;
    std::map<std::int32_t, Guide*> _guide_dict;
    Guide* _current_guide = nullptr;
    std::vector<GuideEvent> _event_list;
    // Subscribed to the analytics hub's records while the tutorial runs.
    Event<std::shared_ptr<BI>>::Handler _bi_listener;
    // Reply callbacks check it, so a reply that arrives after clean-up does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// How the lobby's windows reach the framework's tutorial: without one registered (a test without
// the tutorial) a trigger goes nowhere and no guide runs.
void PostGuideTrigger(const Framework* framework, GuideTriggerType trigger_type);
bool IsGuideRunning(const Framework* framework);

}  // namespace DIDadezazev
