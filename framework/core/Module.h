#pragma once

#include <cstdint>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/BaseModule.h"
#include "framework/core/ModuleFactory.h"

namespace DIDadezazev {

// The owner-type-independent body of Module<T>, compiled once.
//
// A module holds its submodules in a table keyed by type, in registration order, which is also
// the order of the ticks and of the clean-up. Each frame the tree is walked twice, the second
// pass (Tick) before the millisecond pass (MillisecondTick), each module before its submodules. A
// disabled module skips its whole subtree in both passes, so its delayed calls do not count down.
// A failure escaping a module's own tick step or a delayed call is logged and the pass goes on.
class UntypedModule : public BaseModule {
public:
    struct DelayCallData {
        std::int32_t ID = 0;
        std::function<void()> Callback;
        // The remaining delay; it goes below 0 before the call fires.
        std::int64_t DelayMillisecond = 0;
    };

    Routine Init(CSBehaviour* main_module, ParamList param_list) override;
    Routine Cleanup() override;
    void SetEnable(bool enable) override { _enable = enable; }
    bool IsEnabled() const override { return _enable; }
    std::int32_t DelayCall(std::function<void()> callback, std::int64_t delay_ms) override;
    void CancelDelayCall(std::int32_t id) override;
    void Tick(float dt) override;
    void MillisecondTick(std::int64_t ms_dt) override;

    void TickDrive(std::int64_t ms_dt) { on_tick_drive(ms_dt); }

    // The submodules in table order.
    std::vector<BaseModule*> Submodules() const;
    const std::vector<DelayCallData>& PendingDelayCalls() const { return _delay_call_data_list; }

protected:
    virtual void on_tick_drive(std::int64_t ms_dt);
    virtual Routine on_init(ParamList param_list);
    virtual Routine on_cleanup();
    virtual void on_tick(float dt) { (void)dt; }
    virtual void on_millisecond_tick(std::int64_t ms_dt) { (void)ms_dt; }

    template <class S>
    Routine register_submodule(ParamList param_list = {}) {
        return register_submodule(ModuleFactory::Of<S>(), std::move(param_list));
    }
    template <class S>
    Routine silence_register_submodule(ParamList param_list = {}) {
        return silence_register_submodule(ModuleFactory::Of<S>(), std::move(param_list));
    }
    template <class S>
    Routine deregister_submodule() {
        return deregister_submodule(std::type_index(typeid(S)));
    }
    template <class S>
    S* submodule() const {
        return dynamic_cast<S*>(submodule(std::type_index(typeid(S))));
    }

    Routine register_submodule(ModuleFactory factory, ParamList param_list);
    Routine silence_register_submodule(ModuleFactory factory, ParamList param_list);
    Routine deregister_submodule(std::type_index type);
    BaseModule* submodule(std::type_index type) const;

    virtual void set_main_module(CSBehaviour* main_module) = 0;

private:
    Routine register_as(ModuleFactory factory, ParamList param_list, bool silence);
    void run_delay_calls(std::int64_t ms_dt);
    template <class F>
    void guarded(const char* step, F&& call);

    std::vector<std::pair<std::type_index, BaseModule*>> _submodule_dict;
    bool _enable = false;
    std::vector<DelayCallData> _delay_call_data_list;
    std::int32_t _newest_delay_call_id = 0;
};

// A module whose owner is a T (none when the owner given to Init is not a T).
template <class T>
class Module : public UntypedModule {
protected:
    T* main_module() const { return _main_module; }
    void set_main_module(CSBehaviour* main_module) override { _main_module = dynamic_cast<T*>(main_module); }

private:
    T* _main_module = nullptr;
};

}  // namespace DIDadezazev
