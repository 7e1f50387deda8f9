#pragma once

#include <any>
#include <typeinfo>

#include "framework/core/Logger.h"
#include "framework/core/ModuleFactory.h"
#include "framework/statemachine/BaseSingleState.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

// A state of an entity of class T (the machine's owner, absent when the owner is not a T).
// Concrete states override on_enter, on_exit and on_tick.
template <class T>
class SingleState : public BaseSingleState {
public:
    // param_list: the owner, then the caller's parameter list.
    Routine Enter(SingleStateMachine* state_machine, ParamList param_list) override {
        Logger::Log(platform::text::Format("{0} Enter", ShortTypeName(typeid(*this))));
        _state_machine = state_machine;
        _entity = param_list.size() > 0 ? entity_of(param_list[0]) : nullptr;
        ParamList caller_params;
        if (param_list.size() > 1)
            if (const auto* params = std::any_cast<ParamList>(&param_list[1])) caller_params = *params;
        co_await on_enter(std::move(caller_params));
    }
    Routine Exit() override {
        Logger::Log(platform::text::Format("{0} Exit", ShortTypeName(typeid(*this))));
        co_await on_exit();
        platform::engine::Object::Destroy(this);
    }
    void Tick(float dt) override { on_tick(dt); }

    SingleStateMachine* StateMachine() const { return _state_machine; }
    T* Entity() const { return _entity; }

protected:
    virtual Routine on_enter(ParamList param_list) {
        (void)param_list;
        co_await platform::engine::NextFrame();
    }
    virtual Routine on_exit() { co_await platform::engine::NextFrame(); }
    virtual void on_tick(float dt) { (void)dt; }

private:
    static T* entity_of(const std::any& value) {
        if (const auto* owner = std::any_cast<CSBehaviour*>(&value)) return dynamic_cast<T*>(*owner);
        return nullptr;
    }

    SingleStateMachine* _state_machine = nullptr;
    T* _entity = nullptr;
};

}  // namespace DIDadezazev
