#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

// A behaviour that also takes a fixed-rate step: FixedUpdate runs every FixedStepSystem::StepSeconds
// of frame time, as many times as whole steps have passed (so a long frame runs several, a short
// one may run none), while the behaviour is enabled and its object active. A subclass that
// overrides Awake calls FixedStepBehaviour::Awake.
class FixedStepBehaviour : public Behaviour {
public:
    virtual void FixedUpdate(float step) { (void)step; }
    void Awake() override;
};

class FixedStepSystem : public WorldService {
public:
    explicit FixedStepSystem(World& world) : WorldService(world) {}
    static FixedStepSystem& Of(World& world);

    // Runs after the per-frame calls and routines, before tweens and animators.
    static constexpr int Order = 50;
    int StepOrder() const override { return Order; }
    void FrameStep(float dt) override;

    float StepSeconds = 0.02f;
    // A frame never runs more steps than this; the rest of a very long frame is dropped, so a
    // stalled frame does not make the next ones catch up for ever.
    int MaxStepsPerFrame = 8;
    float Pending() const { return _accumulated; }

private:
    friend class FixedStepBehaviour;
    std::vector<Handle<FixedStepBehaviour>> _behaviours;
    float _accumulated = 0.0f;
};

}  // namespace platform::engine
