#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/ValueTypes.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// A robot that plays one battle player: after a random preparation delay it decides at random
// intervals to buy a producer or tower card or to merge two equal units. It never changes the
// battle itself; it only records operations for the current frame, so a battle with a robot is
// replayed from its record. Its timing and choices use clock-seeded generators of their own.
class BattleAI {
public:
    // A robot acts wherever it is registered, PVP included (the battle room registers the PVP
    // robots); keeping a robot off a client's copy of a PVP battle is the job of whoever adds it.
    explicit BattleAI(std::int32_t control_level);

    // The levels a robot plays at: 1 (the easiest brain) to 4 (the hardest brain, and the level the
    // in-process host gives every robot); 0 is a human. Past 4 the decision interval turns negative.
    static constexpr std::int32_t MinControlLevel = 1;
    static constexpr std::int32_t MaxControlLevel = 4;
    static constexpr bool IsSupportedControlLevel(std::int32_t level) {
        return level >= MinControlLevel && level <= MaxControlLevel;
    }
    virtual ~BattleAI() = default;

    // Advances the robot by one logic frame (dt in seconds) and decides when due.
    virtual void Tick(platform::fix64::Fix64 dt, const std::shared_ptr<BattlePlayer>& player,
                      BattleContext& context);

    std::int32_t ControlLevel() const { return _control_level; }
    std::int32_t DecisionTimes() const { return _decision_times; }

protected:
    virtual void on_decide(const std::shared_ptr<BattlePlayer>& player, BattleContext& context);
    bool check_decide_buy_card(const std::shared_ptr<BattlePlayer>& player, BattleContext& context,
                               Common::ResourceType resource_type);
    bool check_decide_merge(const std::shared_ptr<BattlePlayer>& player, BattleContext& context,
                            BattleFixedLocationType fixed_location_type);

private:
    static void init_interval(const std::shared_ptr<Common::SchedulerFix64>& scheduler,
                              const RandomValue& range);

    std::int32_t _control_level;
    std::shared_ptr<Common::SchedulerFix64> _prepare_scheduler = std::make_shared<Common::SchedulerFix64>();
    RandomValue _prepare_random;
    std::shared_ptr<Common::SchedulerFix64> _decision_interval = std::make_shared<Common::SchedulerFix64>();
    RandomValue _decision_random;
    std::int32_t _max_decision_times = 0;
    std::int32_t _decision_times = 0;
};

}  // namespace DIDadezazev::Battle
