#pragma once

namespace platform::engine {

// Easing curves: each maps the elapsed share of a tween (0..1) to the share of the change applied.
// Back and Elastic overshoot; every curve gives 0 at 0 and 1 at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The curve used when a tween sets none.
    static constexpr Ease Default = Ease::OutQuad;
    static constexpr float BackOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t);
};

}  // namespace platform::engine
