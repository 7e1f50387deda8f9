#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Routine.h"

namespace DIDadezazev {

using platform::engine::Routine;

// The parameters handed through a module's initialisation to its own start-up step.
using ParamList = std::vector<std::any>;

// The module contract. Start-up and clean-up are step routines so a module can wait while it
// starts.
class BaseModule : public CSBehaviour {
public:
    virtual Routine Init(CSBehaviour* main_module, ParamList param_list) = 0;
    virtual Routine Cleanup() = 0;
    virtual void SetEnable(bool enable) = 0;
    virtual bool IsEnabled() const = 0;
    virtual std::int32_t DelayCall(std::function<void()> callback, std::int64_t delay_ms) = 0;
    virtual void CancelDelayCall(std::int32_t id) = 0;
    virtual void Tick(float dt) = 0;
    virtual void MillisecondTick(std::int64_t ms_dt) = 0;
};

}  // namespace DIDadezazev
