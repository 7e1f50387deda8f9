/*
 * Plays named states by moving a clock, with no drawing of its own. Each Animator registers with
 * its world's AnimationSystem in Awake, and FrameStep then calls Advance on those that are alive,
 * active and enabled. Advance adds scaled time and follows Next at the end of a state; it and Play
 * both switch through enter, which also turns objects on and off.
 */
#include "platform/engine/anim/Animator.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Log.h"

namespace platform::engine {

const AnimatorState* Animator::find(std::string_view name) const {
    for (const AnimatorState& state : States)
        if (state.Name == name) return &state;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return find(name) != nullptr;
}

bool Animator::HasClip(std::string_view clip) const {
    return std::any_of(States.begin(), States.end(), [&](const AnimatorState& s) { return s.Clip == clip; });
}

void Animator::Play(std::string_view state, float normalized_time) {
    const AnimatorState* found = find(state);
    if (found == nullptr) {
        Log::Write(LogChannel::Warning, "[W]> Animator.Play: state [" + std::string(state) +
                                            "] not found on [" + gameObject().Name() + "]");
        return;
    }
    // The share becomes seconds: 0.5 in a state 2 seconds long starts at 1 second, and a negative
    // share starts at 0.
    enter(*found, std::max(normalized_time, 0.0f) * found->Length);
}

void Animator::enter(const AnimatorState& state, float time) {
    _current = state.Name;
    _time = time;
    const auto set_active = [this](const std::vector<std::string>& paths, bool active) {
        for (const std::string& path : paths) {
            Transform* part = gameObject().transform().Find(path);
            if (part == nullptr) {
                Log::Write(LogChannel::Warning, "[W]> Animator: state [" + _current + "] names no object [" +
                                                    path + "] under [" + gameObject().Name() + "]");
                continue;
            }
            part->gameObject().SetActive(active);
        }
    };
    // Hide goes before Show, so an object named in both lists ends up active.
    set_active(state.Hide, false);
    set_active(state.Show, true);
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = find(_current);
    if (state == nullptr) return 0.0f;
    // A state of no length is over as soon as it starts.
    return state->Length > 0.0f ? _time / state->Length : 1.0f;
}

float Animator::StateLength(std::string_view name) const {
    const AnimatorState* state = find(name);
    return state ? state->Length : 0.0f;
}

void Animator::Awake() {
    AnimationSystem::Of(gameObject().world())._animators.emplace_back(this);
    // A state chosen by Play before Awake is kept instead of being replaced by the default.
    if (!_current.empty() || States.empty()) return;
    const AnimatorState* start = find(DefaultState);
    _current = start ? start->Name : States.front().Name;
    _time = 0.0f;
}

void Animator::Advance(float dt) {
    const AnimatorState* state = find(_current);
    if (state == nullptr) return;
    _time += dt * Speed;
    // The clock is not wrapped for a looping state or cut off for one that holds, so
    // NormalizedTime can grow past 1.
    if (state->Loop || state->Next.empty() || _time < state->Length) return;
    const AnimatorState* next = find(state->Next);
    if (next == nullptr) return;
    // The time past the end carries over: at 1.2 seconds in a state 1 second long, the next one
    // starts at 0.2.
    enter(*next, _time - state->Length);
}

AnimationSystem& AnimationSystem::Of(World& world) {
    return world.Service<AnimationSystem>();
}

void AnimationSystem::FrameStep(float dt) {
    std::erase_if(_animators, [](const Handle<Animator>& h) { return !h.IsAlive(); });
    // The pass walks a copy because an Awake that runs during it adds to _animators, which could
    // invalidate the iterators. Handles are tested again at each step, since an animator may be
    // destroyed midway.
    const std::vector<Handle<Animator>> animators = _animators;
    for (const Handle<Animator>& handle : animators)
        if (Animator* animator = handle.Get(); animator && animator->IsActiveAndEnabled())
            animator->Advance(dt);
}

}  // namespace platform::engine
