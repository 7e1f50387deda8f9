/*
 * Saves up frame time and spends it in whole fixed steps on the behaviours that registered in
 * Awake. The system holds weak handles, so destroyed behaviours are pruned before a step and need
 * not unregister.
 */
#include "platform/engine/scene/FixedStep.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

void FixedStepBehaviour::Awake() {
    FixedStepSystem::Of(gameObject().world())._behaviours.emplace_back(this);
}

FixedStepSystem& FixedStepSystem::Of(World& world) {
    return world.Service<FixedStepSystem>();
}

void FixedStepSystem::FrameStep(float dt) {
    if (StepSeconds <= 0.0f) return;
    _accumulated += std::max(0.0f, dt);
    int steps = 0;
    while (_accumulated >= StepSeconds && steps < MaxStepsPerFrame) {
        // With a 0.02 step, a 0.05 frame runs two steps and carries about 0.01 over.
        _accumulated -= StepSeconds;
        ++steps;
        std::erase_if(_behaviours, [](const Handle<FixedStepBehaviour>& h) { return !h.IsAlive(); });
        // Over a copy: a step may add or destroy behaviours.
        const std::vector<Handle<FixedStepBehaviour>> behaviours = _behaviours;
        for (const Handle<FixedStepBehaviour>& handle : behaviours)
            if (FixedStepBehaviour* behaviour = handle.Get(); behaviour && behaviour->IsActiveAndEnabled())
                behaviour->FixedUpdate(StepSeconds);
    }
    // At the cap at most one step is kept: a 1.0 second frame spends 0.16 in eight steps and the
    // rest is cut to 0.02.
    if (steps == MaxStepsPerFrame) _accumulated = std::min(_accumulated, StepSeconds);
}

}  // namespace platform::engine
