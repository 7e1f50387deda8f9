#pragma once

#include <functional>
#include <string>

#include "framework/core/Module.h"
#include "framework/core/ModuleFactory.h"
#include "framework/statemachine/BaseSingleState.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// Runs a flow through exclusive phases: holds one current state, switches to another state class
// on request (the old state finishes its exit first, then the new one is created and entered) and
// passes the second-based tick to the current state. While the old state exits the machine is
// locked: a further switch is refused with an error line, not queued.
class SingleStateMachine : public Module<CSBehaviour> {
public:
    template <class T>
    void SwitchState(ParamList param_list = {}) {
        switch_state_to(
            ShortTypeName(typeid(T)),
            [](platform::engine::GameObject& carrier) -> BaseSingleState& {
                return carrier.AddComponent<T>();
            },
            std::move(param_list));
    }

    BaseSingleState* CurrentState() const { return _current_state.Get(); }
    bool SwitchLocked() const { return _switch_lock; }

protected:
    void on_tick(float dt) override;

private:
    using StateCreator = std::function<BaseSingleState&(platform::engine::GameObject&)>;
    void switch_state_to(const std::string& state_name, StateCreator create, ParamList param_list);
    Routine switch_state(StateCreator create, ParamList param_list);
    platform::engine::GameObject& owner_object() const;

    platform::engine::Handle<BaseSingleState> _current_state;
    bool _switch_lock = false;
};

}  // namespace DIDadezazev
