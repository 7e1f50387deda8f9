/*
 * Each switch runs as one routine: the lock is taken, the old state's exit is awaited, then the
 * new component is created, recorded as current and entered. The lock opens before the enter step,
 * so a state may request the next switch while still entering. The tick obeys the same lock, so it
 * can reach a state whose enter step still waits.
 */
#include "framework/statemachine/SingleStateMachine.h"

#include <any>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::GameObject;
using platform::text::Format;

void SingleStateMachine::switch_state_to(const std::string& state_name, StateCreator create,
                                         ParamList param_list) {
    if (_switch_lock) {
        const auto* owner_module = main_module();
        const std::string owner = owner_module ? ShortTypeName(typeid(*owner_module)) : std::string();
        Logger::Error(Format("SingleStateMachine[{0}] in switch lock, can not switch to state[{1}]", owner,
                             state_name));
        return;
    }
    _switch_lock = true;
    StartRoutine(switch_state(std::move(create), std::move(param_list)));
}

GameObject& SingleStateMachine::owner_object() const {
    return main_module() ? main_module()->gameObject() : gameObject();
}

// The states' own steps run as routines of the states, so a state destroyed while one of its
// steps still waits never resumes it.
Routine SingleStateMachine::switch_state(StateCreator create, ParamList param_list) {
    if (BaseSingleState* old_state = _current_state.Get())
        co_await old_state->StartRoutine(old_state->Exit());
    _current_state = {};
    BaseSingleState& state = create(owner_object());
    _current_state = &state;
    _switch_lock = false;
    // SingleState::Enter reads the owner at index 0 and the caller's list at index 1. The cast
    // matters: any_cast matches the exact type, so another pointer type would leave the entity
    // null.
    ParamList enter_params{std::any(static_cast<CSBehaviour*>(main_module())),
                           std::any(std::move(param_list))};
    co_await state.StartRoutine(state.Enter(this, std::move(enter_params)));
}

void SingleStateMachine::on_tick(float dt) {
    if (_switch_lock) return;
    if (BaseSingleState* state = _current_state.Get(); state != nullptr && !state->IsDestroyRequested())
        state->Tick(dt);
}

}  // namespace DIDadezazev
