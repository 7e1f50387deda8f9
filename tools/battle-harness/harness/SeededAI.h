#pragma once

#include <cstdint>
#include <memory>

#include "battle/ai/BattleAI.h"
#include "framework/config/ValueTypes.h"
#include "platform/random/Random.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::BattleHarness {

// A robot that keeps the battle robot's timing ranges, decision limit and choices but draws them
// from one generator of a given seed instead of clock-seeded ones, so a measured battle comes out
// the same on every run (the game's robot need not be reproducible; a measurement must be).
class SeededAI : public Battle::BattleAI {
public:
    SeededAI(std::int32_t control_level, std::int32_t seed);

    void Tick(platform::fix64::Fix64 dt, const std::shared_ptr<Battle::BattlePlayer>& player,
              Battle::BattleContext& context) override;

    std::int32_t Decisions() const { return _decisions; }

protected:
    void on_decide(const std::shared_ptr<Battle::BattlePlayer>& player,
                   Battle::BattleContext& context) override;

private:
    void draw_interval(const std::shared_ptr<Common::SchedulerFix64>& scheduler);
    bool try_merge(const std::shared_ptr<Battle::BattlePlayer>& player, Battle::BattleContext& context,
                   Battle::BattleFixedLocationType type);

    platform::random::Random _random;
    RandomValue _range;
    std::shared_ptr<Common::SchedulerFix64> _prepare = std::make_shared<Common::SchedulerFix64>();
    std::shared_ptr<Common::SchedulerFix64> _decision = std::make_shared<Common::SchedulerFix64>();
    std::int32_t _max_decisions = 0;
    std::int32_t _decisions = 0;
};

}  // namespace DIDadezazev::BattleHarness
