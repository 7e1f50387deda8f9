#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

// One state of an animator: the clip it plays, that clip's length in seconds, whether it loops,
// and the state that follows when a state that does not loop reaches its end (none: it holds).
// Show and Hide name objects below the animator's own (paths as for Transform::Find) that the
// state turns on and off when it is entered: what of a clip the stand-in draws.
struct AnimatorState {
    std::string Name;
    std::string Clip;
    float Length = 1.0f;
    bool Loop = false;
    std::string Next;
    std::vector<std::string> Show;
    std::vector<std::string> Hide;
};

// A stand-in for an animation controller: it knows its states and plays one at a time, reporting
// the state's name and normalised time (elapsed over length; it keeps growing past 1, its whole
// part counting the loops played). The drawing of the animation is not modelled. On first
// activation it enters DefaultState (else its first state). Advanced once per frame by the
// world's animation step while active and enabled.
class Animator : public Behaviour {
public:
    std::vector<AnimatorState> States;
    std::string DefaultState;
    float Speed = 1.0f;

    bool HasState(std::string_view name) const;
    // Whether one of the states plays a clip of this name.
    bool HasClip(std::string_view clip) const;
    // Starts the state at a normalised time; an unknown state is logged and changes nothing.
    void Play(std::string_view state, float normalized_time = 0.0f);

    const std::string& CurrentStateName() const { return _current; }
    bool IsInState(std::string_view name) const { return !_current.empty() && _current == name; }
    float NormalizedTime() const;
    // The length of a state, 0 when there is none of that name.
    float StateLength(std::string_view name) const;

    void Awake() override;
    void Advance(float dt);

private:
    const AnimatorState* find(std::string_view name) const;
    void enter(const AnimatorState& state, float time);

    std::string _current;
    float _time = 0.0f;
};

class AnimationSystem : public WorldService {
public:
    explicit AnimationSystem(World& world) : WorldService(world) {}
    static AnimationSystem& Of(World& world);

    static constexpr int Order = 200;
    int StepOrder() const override { return Order; }
    void FrameStep(float dt) override;

private:
    friend class Animator;
    std::vector<Handle<Animator>> _animators;
};

}  // namespace platform::engine
