/*
 * Samples each listed easing curve at 0, one half and 1, then checks overshoot, the default curve
 * and the handling of shares past the end.
 */
#include "platform/engine/anim/Ease.h"

#include <gtest/gtest.h>

namespace platform::engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // Expected value at a share of one half. An In curve and its Out partner mirror each other, so
    // their values here add up to 1: 0.25 and 0.75 for the quadratic pair, -0.015625 and 1.015625
    // for the elastic one. The InOut curves give 0.5.
    float at_half;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndPassTheirMidpoint) {
    const EaseCase cases[] = {
        {Ease::Linear, "Linear", 0.5f},
        {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},
        {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.5f},
        {Ease::InSine, "InSine", 0.29289322f},
        {Ease::OutSine, "OutSine", 0.70710677f},
        {Ease::InOutSine, "InOutSine", 0.5f},
        {Ease::InQuart, "InQuart", 0.0625f},
        {Ease::OutQuint, "OutQuint", 0.96875f},
        {Ease::InExpo, "InExpo", 0.03125f},
        {Ease::OutExpo, "OutExpo", 0.96875f},
        {Ease::InCirc, "InCirc", 0.13397460f},
        {Ease::OutCirc, "OutCirc", 0.86602540f},
        // Back: s = 1.70158; t^2 ((s + 1) t - s) at 0.5 is -0.0876975.
        {Ease::InBack, "InBack", -0.0876975f},
        {Ease::OutBack, "OutBack", 1.0876975f},
        {Ease::InOutBack, "InOutBack", 0.5f},
        {Ease::OutBounce, "OutBounce", 0.765625f},
        {Ease::InBounce, "InBounce", 0.234375f},
        {Ease::InOutBounce, "InOutBounce", 0.5f},
        {Ease::OutElastic, "OutElastic", 1.015625f},
        {Ease::InElastic, "InElastic", -0.015625f},
        {Ease::InOutElastic, "InOutElastic", 0.5f},
    };
    for (const EaseCase& c : cases) {
        // Adds the curve's name to a failure message, as the three checks below look alike for
        // every row.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.at_half, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, OutBackOvershootsBeforeSettling) {
    // A result may leave the range 0..1 even for a share inside it, so code that uses an eased
    // value must not assume that it is bounded.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_EQ(Easing::Default, Ease::OutQuad);
    // Shares outside 0..1 are held at the ends.
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 1.5f), Easing::Evaluate(Ease::OutBack, 1.0f));
}

}  // namespace
}  // namespace platform::engine
