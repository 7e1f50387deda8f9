#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/anim/Ease.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Object;
class RectTransform;
class SpriteRenderer;
class Transform;

namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo };

// A handle on a running tween (an animated value, a delayed call or a sequence). Copies refer to
// the same tween. A tween reads its start value when it starts (after its delay, or when its
// sequence reaches it), is advanced once per frame by its world after the routines, and ends by
// completing (OnComplete, then OnKill) or by a kill (OnKill only). A tween whose target object is
// destroyed is dropped without callbacks. An empty handle, or one whose tween has ended, ignores
// every call.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop.
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops below 0: forever (inside a sequence: once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // With complete: jumps to the end first and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class Tweens;
    friend class TweenRunner;
    friend class Sequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> _core;
};

// Tweens and callbacks laid out on one time line. Append puts a tween after everything so far,
// Join starts it with the previously appended one, Insert at a given time. A tween put into a
// sequence stops running on its own.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

// The tweens of one world.
class TweenRunner : public WorldService {
public:
    explicit TweenRunner(World& world) : WorldService(world) {}
    ~TweenRunner() override;

    static constexpr int Order = 100;
    int StepOrder() const override { return Order; }
    void FrameStep(float dt) override;

    // Scales the time of tweens that do not ignore it.
    float TimeScale = 1.0f;
    std::size_t ActiveCount() const;

private:
    friend class Tweens;
    void add(const std::shared_ptr<detail::TweenCore>& core) { _tweens.push_back(core); }

    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
};

// Making tweens. A tween on a component belongs to that component's world; one without a target
// to the given world, else World::Current().
class Tweens {
public:
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Fade(SpriteRenderer& renderer, float to, float duration);
    static Tween Tint(Graphic& graphic, const Color& to, float duration);
    static Tween Tint(SpriteRenderer& renderer, const Color& to, float duration);
    // Any float: read once at the start, written every frame.
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration, World* world = nullptr);
    // A number running from `from` to `to`, handed to on_value every frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> on_value,
                       World* world = nullptr);
    static Sequence NewSequence(World* world = nullptr);
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignore_time_scale = true,
                             World* world = nullptr);

    // Ends the running tweens whose target is this object (for a scene object: or one of its
    // components); returns how many.
    static int Kill(Object& target, bool complete = false);
    static TweenRunner& RunnerOf(World& world);

private:
    template <class V, class Lerp>
    static Tween make(World& world, Object* target, std::function<V()> get, std::function<void(V)> set, V to,
                      float duration, Lerp lerp);
};

}  // namespace platform::engine
