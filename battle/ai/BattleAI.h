#pragma once

#include <cstdint>
#include <memory>

#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev::Battle {

class BattleContext;

// A robot that plays one battle player by recording operations. This is the entry the context
// and the tick rely on; the decision rules come with the robot itself.
class BattleAI {
public:
    explicit BattleAI(std::int32_t control_level) : _control_level(control_level) {}
    virtual ~BattleAI() = default;

    // Advances the robot by one logic frame.
    virtual void Tick(platform::fix64::Fix64 dt, const std::shared_ptr<BattlePlayer>& player,
                      BattleContext& context);

    std::int32_t ControlLevel() const { return _control_level; }

private:
    std::int32_t _control_level;
};

}  // namespace DIDadezazev::Battle
