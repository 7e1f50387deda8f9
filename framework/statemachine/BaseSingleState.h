#pragma once

#include "framework/core/BaseModule.h"
#include "framework/core/CSBehaviour.h"

namespace DIDadezazev {

class SingleStateMachine;

// One exclusive phase of a flow run by a SingleStateMachine: a component on the owner's scene
// object, created by a switch and destroyed once it has exited.
class BaseSingleState : public CSBehaviour {
public:
    virtual Routine Enter(SingleStateMachine* state_machine, ParamList param_list) = 0;
    virtual Routine Exit() = 0;
    virtual void Tick(float dt) = 0;
};

}  // namespace DIDadezazev
