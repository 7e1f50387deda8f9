/*
 * Computes the easing curves as pure functions of a share of time. Evaluate clamps the share to
 * 0..1 and picks the formula; the helpers rely on that range and hold no state. The In forms start
 * slowly, the Out forms mirror them in time and value, and the InOut forms join two half-size
 * pieces at 0.5.
 */
#include "platform/engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform::engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;

// Four pieces of one parabola, each shifted so that its low point lies at 0, 0.75, 0.9375 or
// 0.984375, and meeting at 1. For t = 0.5 the second piece applies: t becomes about -0.04545, and
// the result is 0.015625 + 0.75 = 0.765625.
float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // At t = 1 the shifted value is 0.125 / 2.75, whose term is 0.015625, so the curve ends on 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float power_in(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}
float power_out(float t, int power) {
    return 1.0f - std::pow(1.0f - t, static_cast<float>(power));
}
// The factors make both halves meet at 0.5. With power 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t
// = 0.75 gives 1 - 0.25 * 0.5 = 0.875.
float power_in_out(float t, int power) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) * 0.5f;
}

float in_elastic(float t) {
    // The ends are returned outright because the formula misses 0 slightly: at t = 0 it gives
    // about -0.0005.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
float out_elastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
float in_out_elastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float c = 2.0f * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
}

// Negative while t is below s / (s + 1), about 0.63, which is the pull back before the move. At t
// = 0.5 it gives about -0.088.
float in_back(float t) {
    constexpr float s = Easing::BackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}
// The mirror of in_back: it passes 1 and settles back, giving about 1.088 at t = 0.5.
float out_back(float t) {
    constexpr float s = Easing::BackOvershoot;
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float in_out_back(float t) {
    // Each half is scaled by 0.5, which would also halve the overshoot; the larger factor makes up
    // for part of that.
    constexpr float s = Easing::BackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
}

float expo_in(float t) {
    // At t = 0 the power is 2^-10, about 0.001, so an exact 0 needs its own case. expo_out does
    // the same for 1 at its end.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float expo_out(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float expo_in_out(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

float circ_in(float t) {
    // The max keeps a value below zero out of sqrt, which would return NaN.
    return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float circ_out(float t) {
    return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
}
float circ_in_out(float t) {
    return t < 0.5f
               ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) * 0.5f
               : (std::sqrt(std::max(0.0f, 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f))) + 1.0f) * 0.5f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // A time beyond the end of a tween holds the end value instead of running on along the curve.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return power_in(t, 2);
        case Ease::OutQuad:
            return power_out(t, 2);
        case Ease::InOutQuad:
            return power_in_out(t, 2);
        case Ease::InCubic:
            return power_in(t, 3);
        case Ease::OutCubic:
            return power_out(t, 3);
        case Ease::InOutCubic:
            return power_in_out(t, 3);
        case Ease::InQuart:
            return power_in(t, 4);
        case Ease::OutQuart:
            return power_out(t, 4);
        case Ease::InOutQuart:
            return power_in_out(t, 4);
        case Ease::InQuint:
            return power_in(t, 5);
        case Ease::OutQuint:
            return power_out(t, 5);
        case Ease::InOutQuint:
            return power_in_out(t, 5);
        case Ease::InExpo:
            return expo_in(t);
        case Ease::OutExpo:
            return expo_out(t);
        case Ease::InOutExpo:
            return expo_in_out(t);
        case Ease::InCirc:
            return circ_in(t);
        case Ease::OutCirc:
            return circ_out(t);
        case Ease::InOutCirc:
            return circ_in_out(t);
        case Ease::InElastic:
            return in_elastic(t);
        case Ease::OutElastic:
            return out_elastic(t);
        case Ease::InOutElastic:
            return in_out_elastic(t);
        case Ease::InBack:
            return in_back(t);
        case Ease::OutBack:
            return out_back(t);
        case Ease::InOutBack:
            return in_out_back(t);
        case Ease::InBounce:
            // The out curve run backwards and turned upside down: t = 0.5 gives 1 - 0.765625 =
            // 0.234375.
            return 1.0f - out_bounce(1.0f - t);
        case Ease::OutBounce:
            return out_bounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + out_bounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only when the value matches no enumerator, since the switch names them all; the
    // result is then linear.
    return t;
}

}  // namespace platform::engine
