#pragma once

#include <cstdint>
#include <memory>

#include "battle/ai/BattleAI.h"

namespace DIDadezazev::BattleHarness {

// A robot that also plays conversion cards: every second decision, when it holds a conversion
// card it can pay for, it converts the unit of one of its occupied tower or producer locations;
// otherwise it decides as the plain robot. Conversions draw from the pools the hand shares, so
// battles recorded with it cover what a copy of the battle must keep shared.
class ConvertingAI : public Battle::BattleAI {
public:
    using BattleAI::BattleAI;

protected:
    void on_decide(const std::shared_ptr<Battle::BattlePlayer>& player,
                   Battle::BattleContext& context) override;

private:
    bool try_convert(const std::shared_ptr<Battle::BattlePlayer>& player, Battle::BattleContext& context);

    std::int32_t _decisions = 0;
};

}  // namespace DIDadezazev::BattleHarness
