/*
 * Runs tweens and sequences of tweens over time. The factories in Tweens build a shared TweenCore
 * and hand it to the world's TweenRunner, whose FrameStep calls advance on it; advance uses up the
 * delay, go_to finds the loop and the time within it, and render writes the eased value or moves a
 * sequence's children. Tween and Sequence are handles to that core, so settings, kills and
 * completion all meet in its flags. A nested core is driven by its sequence instead of the runner.
 */
#include "platform/engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Log.h"

namespace platform::engine {

namespace detail {

struct TweenCore;
using CorePtr = std::shared_ptr<TweenCore>;

// One entry on a sequence's time line, holding either a tween or a callback; render_sequence tells
// them apart by whether tween is null.
struct SequenceItem {
    float at = 0.0f;
    CorePtr tween;                   // null for a callback
    std::function<void()> callback;  // runs when the time line passes `at`
};

// The state shared by the handles, the runner and a parent sequence. A plain tween works through
// capture and apply, a sequence through items, position and loop.
struct TweenCore {
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Easing::Default;
    // Below zero means forever. SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loop_type = LoopType::Restart;
    bool ignore_time_scale = false;

    // Kept apart from the handle, because an empty handle alone could not tell a tween that never
    // had a target from one whose target has died.
    bool has_target = false;
    Handle<Object> target;
    Handle<GameObject> target_object;

    std::function<void()> capture;     // reads the start value
    std::function<void(float)> apply;  // writes the value for an eased share

    std::vector<std::function<void()>> on_complete;
    std::vector<std::function<void()>> on_kill;

    // The delay has its own clock, so elapsed counts only from the end of the delay.
    float delay_elapsed = 0.0f;
    float elapsed = 0.0f;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;

    bool is_sequence = false;
    std::vector<SequenceItem> items;
    float last_append_at = 0.0f;
    float position = 0.0f;  // the sequence's last rendered time within its loop
    int loop = 0;           // the loop last rendered

    bool infinite() const { return loops < 0; }
    float total() const {
        return infinite() ? std::numeric_limits<float>::infinity()
                          : duration * static_cast<float>(std::max(loops, 1));
    }
    // The span a nested tween takes on its sequence's time line.
    float span() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    bool target_lost() const { return has_target && !target.IsAlive(); }
};

namespace {
// Takes the list by value, so a callback that changes the tween's own lists does not disturb the
// walk.
void run(std::vector<std::function<void()>> callbacks) {
    for (const std::function<void()>& callback : callbacks)
        if (callback) callback();
}

// Callbacks may capture a handle to this same tween, and such a cycle of shared pointers would
// keep the core alive until the functions are dropped.
void release(TweenCore& core) {
    core.capture = nullptr;
    core.apply = nullptr;
    core.on_complete.clear();
    core.on_kill.clear();
}

void kill_core(TweenCore& core, bool run_callbacks);

void kill_children(TweenCore& core) {
    for (SequenceItem& item : core.items)
        if (item.tween && !item.tween->killed) kill_core(*item.tween, false);
}

// Setting killed first makes a second kill from a callback return at once. The kill callbacks are
// moved out before release clears the lists, and they run last, when the tween is already dead.
// Children are killed without their own callbacks.
void kill_core(TweenCore& core, bool run_callbacks) {
    if (core.killed) return;
    core.killed = true;
    kill_children(core);
    std::vector<std::function<void()>> on_kill = std::move(core.on_kill);
    release(core);
    if (run_callbacks) run(std::move(on_kill));
}

void render(TweenCore& core, float local, bool first_render);

// Moves the tween to `elapsed` seconds past its start; at the end a free tween completes and is
// killed, a nested one completes and stays for its sequence to render again (loops, yoyo).
void go_to(TweenCore& core, float elapsed) {
    if (core.killed || (core.complete && !core.nested)) return;
    // Tested before capture and apply run, since both may use the target through a raw pointer.
    // The kill callbacks are skipped in this case.
    if (core.target_lost()) return kill_core(core, false);
    const bool first = !core.started;
    if (first) {
        core.started = true;
        // The start value is read at the first render, not at creation, so a delayed or appended
        // tween starts from wherever its target is by then.
        if (core.capture) core.capture();
    }
    const float total = core.total();
    core.elapsed = std::min(elapsed, total);
    const bool at_end = core.elapsed >= total;
    // These two values stand for the end of the last loop. Dividing there would go one loop too
    // far: 3 loops of 2 seconds at 6 seconds give loop 3, where the last one is 2.
    float local = core.duration;
    int loop = std::max(core.loops, 1) - 1;
    if (core.duration > 0.0f && !at_end) {
        loop = static_cast<int>(std::floor(core.elapsed / core.duration));
        local = core.elapsed - static_cast<float>(loop) * core.duration;
    }
    // In a yoyo the loops with an odd index run from end to start, so 2 loops finish back at the
    // start value.
    const auto backwards = [&](int l) { return core.loop_type == LoopType::Yoyo && l % 2 == 1; };
    if (core.is_sequence && loop != core.loop && !first) {
        // Finish the loop that ended, then run the next one from its own start.
        render(core, backwards(core.loop) ? 0.0f : core.duration, false);
        core.position = backwards(loop) ? core.duration : 0.0f;
    }
    const bool new_loop = first || loop != core.loop;
    core.loop = loop;
    if (backwards(loop)) local = core.duration - local;
    render(core, local, new_loop);
    // A callback in a sequence may have killed it during the render, and completion must not
    // follow then.
    if (core.killed) return;
    if (!at_end || core.complete || core.killed) return;
    // Set before the callbacks run, so a Kill or Complete called from one of them does nothing;
    // go_to itself does the kill afterwards. The list is moved out, so it runs once.
    core.complete = true;
    std::vector<std::function<void()>> on_complete = std::move(core.on_complete);
    core.on_complete.clear();
    run(std::move(on_complete));
    if (!core.nested) kill_core(core, true);
}

void render_sequence(TweenCore& core, float local, bool new_loop) {
    // Callbacks fire when their time lies after previous and not after local. With previous 0.9
    // and local 1.1 one at 1.0 fires, and the next frame starts from 1.1 and leaves it alone. A
    // new forward loop uses -1 so that a callback at time 0 is included.
    const float previous = new_loop && local >= core.position ? -1.0f : core.position;
    core.position = local;
    std::vector<SequenceItem*> order;
    for (SequenceItem& item : core.items)
        order.push_back(&item);
    // Pointers are sorted, not the items, and a stable sort keeps entries with the same time in
    // the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [](SequenceItem* a, SequenceItem* b) { return a->at < b->at; });
    for (SequenceItem* item : order) {
        if (core.killed) return;
        if (!item->tween) {
            if (item->at > previous && item->at <= local && item->callback) item->callback();
            continue;
        }
        TweenCore& child = *item->tween;
        const float child_time = local - item->at - child.delay;
        // A child whose time has not come is left untouched, as starting it would capture its
        // start value too early. One that has started still goes on, so that a rewind takes it
        // back to 0.
        if (child.killed || (!child.started && child_time < 0.0f)) continue;
        const float clamped = std::clamp(child_time, 0.0f, child.total());
        // Skips a child already resting at this time, so a finished tween does not keep writing
        // its end value over later changes.
        if (child.started && clamped == child.elapsed && child.complete == (clamped >= child.total()))
            continue;
        // A rewound child has to lose its complete flag, or it could not reach its end again on
        // the next loop.
        if (clamped < child.total()) child.complete = false;
        go_to(child, clamped);
    }
}

void render(TweenCore& core, float local, bool first_render) {
    if (core.is_sequence) return render_sequence(core, local, first_render);
    // A tween of no length goes straight to its end value, without dividing by zero.
    const float share = core.duration > 0.0f ? local / core.duration : 1.0f;
    if (core.apply) core.apply(Easing::Evaluate(core.ease, share));
}

void advance(TweenCore& core, float dt) {
    if (core.killed || core.complete || core.paused) return;
    if (core.target_lost()) return kill_core(core, false);
    if (core.delay_elapsed < core.delay) {
        core.delay_elapsed += dt;
        if (core.delay_elapsed < core.delay) return;
        // Only the time beyond the delay counts: with a delay of 0.5, 0.4 already waited and a
        // step of 0.2, the tween moves by 0.1.
        dt = core.delay_elapsed - core.delay;
    }
    go_to(core, core.elapsed + dt);
}

// The length is where the last entry ends, counting a child's delay and loops through span.
// Entries may overlap, so the spans are not added up.
float sequence_length(const TweenCore& core) {
    float length = 0.0f;
    for (const SequenceItem& item : core.items)
        length = std::max(length, item.at + (item.tween ? item.tween->span() : 0.0f));
    return length;
}
}  // namespace
}  // namespace detail

using detail::CorePtr;
using detail::TweenCore;

namespace {
// A tween asked for with no world given, outside every world's frame, has nothing to run it: it
// is handed back inert and logged rather than dereferencing no world.
World* world_or_current(World* world) {
    World* found = world != nullptr ? world : World::Current();
    if (found == nullptr)
        Log::Write(LogChannel::Error, "[E]> Tweens: no world to run the tween in; it never runs");
    return found;
}

CorePtr new_core(float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::max(duration, 0.0f);
    return core;
}

// Stores the game object beside the target itself, so that Tweens::Kill on a game object also
// finds tweens that target its components.
void set_target(TweenCore& core, Object* target) {
    core.has_target = target != nullptr;
    core.target = target;
    if (auto* object = dynamic_cast<GameObject*>(target))
        core.target_object = object;
    else if (auto* component = dynamic_cast<Component*>(target))
        core.target_object = &component->gameObject();
    else
        core.target_object = Handle<GameObject>();
}

// The gate for the handle methods below: once a tween is killed or complete, the setters and
// controls do nothing, though the handle may still be held.
bool usable(const CorePtr& core) {
    return core && !core->killed && !core->complete;
}
}  // namespace

bool Tween::IsActive() const {
    return usable(_core);
}

bool Tween::IsPlaying() const {
    return usable(_core) && !_core->paused;
}

bool Tween::IsComplete() const {
    return _core && _core->complete;
}

float Tween::Duration() const {
    return _core ? _core->duration : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (usable(_core)) _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Delay and loops are fixed once the tween starts, since elapsed time is already being
    // measured against them.
    if (usable(_core) && !_core->started) _core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (usable(_core) && !_core->started) {
        _core->loops = loops == 0 ? 1 : loops;
        _core->loop_type = type;
    }
    return *this;
}

// Changes which object the tween's life and Tweens::Kill depend on, not what the tween writes to.
Tween& Tween::SetTarget(Object* target) {
    if (usable(_core)) set_target(*_core, target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (usable(_core)) _core->on_complete.push_back(std::move(callback));
    return *this;
}

// These callbacks also run after a normal completion, but not when the target is lost, the parent
// sequence is killed or the runner is destroyed.
Tween& Tween::OnKill(std::function<void()> callback) {
    if (usable(_core)) _core->on_kill.push_back(std::move(callback));
    return *this;
}

void Tween::Pause() {
    if (usable(_core)) _core->paused = true;
}

void Tween::Play() {
    if (usable(_core)) _core->paused = false;
}

void Tween::Kill(bool complete) {
    if (!usable(_core)) return;
    if (complete) return Complete();
    // The extra reference keeps the core alive if a callback drops the last handle to it.
    CorePtr keep = _core;
    detail::kill_core(*keep, true);
}

void Tween::Complete() {
    if (!usable(_core)) return;
    CorePtr keep = _core;
    keep->delay_elapsed = keep->delay;
    // A tween that runs forever completes at the end of its present loop.
    const float end =
        keep->infinite()
            ? (std::floor(keep->elapsed / std::max(keep->duration, 1e-6f)) + 1.0f) * keep->duration
            : keep->total();
    // The loop count becomes finite, 3 in that example, because go_to never sees an end while the
    // total is infinite.
    if (keep->infinite()) keep->loops = static_cast<int>(std::lround(end / std::max(keep->duration, 1e-6f)));
    detail::go_to(*keep, end);
}

Sequence& Sequence::Insert(float at, Tween tween) {
    // A tween can belong to one sequence only and not to itself, as two parents would both move
    // its clock.
    if (!usable(_core) || !usable(tween._core) || tween._core == _core || tween._core->nested) return *this;
    TweenCore& child = *tween._core;
    child.nested = true;
    // An endless child would give the time line no end, so it plays once here.
    if (child.infinite()) child.loops = 1;
    _core->items.push_back({std::max(at, 0.0f), tween._core, nullptr});
    _core->duration = detail::sequence_length(*_core);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    const float at = _core ? _core->duration : 0.0f;
    // Remembered for Join, which starts its tween together with the last appended one. Callbacks
    // and intervals leave this value alone.
    if (_core) _core->last_append_at = at;
    return Insert(at, std::move(tween));
}

Sequence& Sequence::Join(Tween tween) {
    return Insert(_core ? _core->last_append_at : 0.0f, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (usable(_core)) _core->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_core ? _core->duration : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (!usable(_core)) return *this;
    _core->items.push_back({std::max(at, 0.0f), nullptr, std::move(callback)});
    // A callback beyond the present end stretches the sequence; otherwise the time line would stop
    // before reaching it.
    _core->duration = std::max(_core->duration, std::max(at, 0.0f));
    return *this;
}

TweenRunner::~TweenRunner() {
    // The world is going: nothing may call back into it.
    for (const CorePtr& core : _tweens)
        detail::kill_core(*core, false);
}

void TweenRunner::FrameStep(float dt) {
    // Tweens made by callbacks of this pass start with the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing and a copied pointer keep the pass valid when a callback makes the list grow.
        // Finished tweens are erased only after the loop, so no index shifts during it.
        CorePtr core = _tweens[i];
        if (core->nested) continue;
        detail::advance(*core, core->ignore_time_scale ? dt : dt * TimeScale);
    }
    std::erase_if(_tweens,
                  [](const CorePtr& core) { return core->nested || core->killed || core->complete; });
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const CorePtr& core) {
        // Tweens killed since the last pass may still be in the list, so they are filtered out
        // here as well.
        return !core->nested && !core->killed && !core->complete;
    }));
}

TweenRunner& Tweens::RunnerOf(World& world) {
    return world.Service<TweenRunner>();
}

template <class V, class Lerp>
Tween Tweens::make(World& world, Object* target, std::function<V()> get, std::function<void(V)> set, V to,
                   float duration, Lerp lerp) {
    CorePtr core = new_core(duration);
    set_target(*core, target);
    // Shared by the two lambdas: capture fills it at the first render and apply reads it at each
    // step.
    auto from = std::make_shared<V>();
    core->capture = [from, get] { *from = get(); };
    core->apply = [from, set, to, lerp](float share) { set(lerp(*from, to, share)); };
    RunnerOf(world).add(core);
    return Tween(core);
}

namespace {
// The share is not clamped, because Back and Elastic curves leave 0..1: from 0 to 10, a share of
// 1.088 gives 10.88.
float lerp_float(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 lerp_vector3(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, t);
}
Vector2 lerp_vector2(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Color lerp_color(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
}  // namespace

// The lambdas hold a raw pointer, so the transform is also the tween's target, whose handle go_to
// tests before it calls either of them. The factories below follow the same pattern.
Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return make<Vector3>(
        t.gameObject().world(), p, [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); }, to,
        duration, lerp_vector3);
}

Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return make<Vector3>(
        t.gameObject().world(), p, [p] { return p->LocalPosition(); },
        [p](Vector3 v) { p->SetLocalPosition(v); }, to, duration, lerp_vector3);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return make<Vector3>(
        t.gameObject().world(), p, [p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); },
        to, duration, lerp_vector3);
}

Tween Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

Tween Tweens::AnchorPos(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* p = &rect;
    return make<Vector2>(
        rect.gameObject().world(), p, [p] { return p->AnchoredPosition(); },
        [p](Vector2 v) { p->SetAnchoredPosition(v); }, to, duration, lerp_vector2);
}

Tween Tweens::Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* p = &group;
    return make<float>(
        group.gameObject().world(), p, [p] { return p->Alpha; }, [p](float v) { p->Alpha = v; }, to, duration,
        lerp_float);
}

Tween Tweens::Fade(Graphic& graphic, float to, float duration) {
    Graphic* p = &graphic;
    return make<float>(
        graphic.gameObject().world(), p, [p] { return p->GetColor().a; },
        [p](float v) { p->SetColor(p->GetColor().WithAlpha(v)); }, to, duration, lerp_float);
}

Tween Tweens::Fade(SpriteRenderer& renderer, float to, float duration) {
    SpriteRenderer* p = &renderer;
    return make<float>(
        renderer.gameObject().world(), p, [p] { return p->Tint.a; }, [p](float v) { p->Tint.a = v; }, to,
        duration, lerp_float);
}

Tween Tweens::Tint(Graphic& graphic, const Color& to, float duration) {
    Graphic* p = &graphic;
    return make<Color>(
        graphic.gameObject().world(), p, [p] { return p->GetColor(); }, [p](Color c) { p->SetColor(c); }, to,
        duration, lerp_color);
}

Tween Tweens::Tint(SpriteRenderer& renderer, const Color& to, float duration) {
    SpriteRenderer* p = &renderer;
    return make<Color>(
        renderer.gameObject().world(), p, [p] { return p->Tint; }, [p](Color c) { p->Tint = c; }, to,
        duration, lerp_color);
}

// There is no target to end this tween, so whatever the getter and setter use must outlive it,
// unless SetTarget ties it to an object.
Tween Tweens::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, World* world) {
    World* w = world_or_current(world);
    if (w == nullptr) return Tween(new_core(duration));
    return make<float>(*w, nullptr, std::move(getter), std::move(setter), to, duration, lerp_float);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> on_value, World* world) {
    World* w = world_or_current(world);
    if (w == nullptr) return Tween(new_core(duration));
    return make<float>(
        *w, nullptr, [from] { return from; }, std::move(on_value), to, duration, lerp_float);
}

Sequence Tweens::NewSequence(World* world) {
    World* w = world_or_current(world);
    // The length starts at 0 and grows with the entries. An empty sequence completes at its first
    // step, and later additions are then ignored, so fill it before the runner's next pass.
    CorePtr core = new_core(0.0f);
    core->is_sequence = true;
    if (w != nullptr) RunnerOf(*w).add(core);
    return Sequence(core);
}

// A tween of no length whose delay is the wait and whose completion is the call. Even a delay of 0
// waits for a pass of the runner, Complete makes the call early, and Kill without completion drops
// it.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignore_time_scale, World* world) {
    World* w = world_or_current(world);
    CorePtr core = new_core(0.0f);
    core->delay = std::max(delay, 0.0f);
    core->ignore_time_scale = ignore_time_scale;
    core->on_complete.push_back(std::move(callback));
    if (w != nullptr) RunnerOf(*w).add(core);
    return Tween(core);
}

int Tweens::Kill(Object& target, bool complete) {
    World* world = nullptr;
    if (auto* object = dynamic_cast<GameObject*>(&target))
        world = &object->world();
    else if (auto* component = dynamic_cast<Component*>(&target))
        world = &component->gameObject().world();
    if (world == nullptr) return 0;
    const auto* as_object = dynamic_cast<GameObject*>(&target);
    const Handle<Object> wanted(&target);
    // Matches are collected first because the callbacks run by Kill may add tweens to the runner's
    // list during the walk.
    std::vector<CorePtr> matches;
    for (const CorePtr& core : RunnerOf(*world)._tweens) {
        if (!usable(core) || core->nested || !core->has_target) continue;
        // A component matches only tweens aimed at it, a game object also those on its components.
        // The null test stops tweens without a game object from matching a component's null
        // as_object.
        if (core->target == wanted || (as_object != nullptr && core->target_object.Get() == as_object))
            matches.push_back(core);
    }
    for (const CorePtr& core : matches)
        Tween(core).Kill(complete);
    return static_cast<int>(matches.size());
}

}  // namespace platform::engine
