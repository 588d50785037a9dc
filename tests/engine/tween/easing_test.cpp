// Easing curves: fixed ends, the default, and the shapes the game relies on.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"

namespace sprout {
namespace {

// Samples evaluateEase at chosen progress values and compares the results with exact ends,
// worked-out values or general shape rules. This list drives the check of the ends, so a curve
// left out of it is not covered there. The overshoot, symmetry and never-backwards tests name
// their own smaller sets, since those rules do not hold for every curve.
constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    for (const Ease ease : kAllEases) {
        SCOPED_TRACE(EnumNames<Ease>::names[static_cast<int>(ease)]);
        // The ends are compared exactly, and progress outside 0 to 1 is held to the nearer end:
        // -0.5 gives 0 and 1.5 gives 1.
        EXPECT_EQ(evaluateEase(ease, 0.0F), 0.0F);
        EXPECT_EQ(evaluateEase(ease, 1.0F), 1.0F);
        EXPECT_EQ(evaluateEase(ease, -0.5F), 0.0F);
        EXPECT_EQ(evaluateEase(ease, 1.5F), 1.0F);
        // Continuous at the ends: a frame just short of the end is close to the end value.
        EXPECT_NEAR(evaluateEase(ease, 0.999F), 1.0F, 0.02F);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic is 1 -
    // 0.125 = 0.875, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3F, 0.3F},         {Ease::OutQuad, 0.5F, 0.75F},
        {Ease::InQuad, 0.5F, 0.25F},        {Ease::InOutQuad, 0.25F, 0.125F},
        {Ease::InOutQuad, 0.5F, 0.5F},      {Ease::OutCubic, 0.5F, 0.875F},
        {Ease::InOutSine, 0.5F, 0.5F},      {Ease::InOutSine, 0.25F, 0.14644661F},
        {Ease::OutSine, 0.5F, 0.70710678F}, {Ease::OutBounce, 0.5F, 0.765625F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<Ease>::names[static_cast<int>(c.ease)]);
        EXPECT_NEAR(evaluateEase(c.ease, c.progress), c.expected, 1e-5F);
    }
}

TEST(Easing, DefaultIsOutQuadratic) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // A tween that was never given a curve must report the same default as the constant.
    EXPECT_EQ(Tween().ease(), Ease::OutQuad);
}

TEST(Easing, BackOvershootsAndInOutCurvesAreSymmetric) {
    float highest = 0.0F;
    // The peak lies between the ends, where the curve is exactly 0 and 1, so the samples run from
    // 0.01 to 0.99.
    for (int i = 1; i < 100; ++i) highest = std::max(highest, evaluateEase(Ease::OutBack, i / 100.0F));
    EXPECT_GT(highest, 1.05F);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2F), 0.0F);
    for (const Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack}) {
        for (float t = 0.05F; t < 0.5F; t += 0.05F) {
            // The two halves mirror each other around the middle: InOutQuad gives 0.125 at 0.25
            // and 0.875 at 0.75, which add up to 1.
            EXPECT_NEAR(evaluateEase(ease, t) + evaluateEase(ease, 1.0F - t), 1.0F, 1e-5F);
        }
    }
}

TEST(Easing, PlainCurvesNeverGoBackwards) {
    // Back, Elastic and Bounce curves are left out because they turn back on their way.
    for (const Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                            Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        float previous = 0.0F;
        for (int i = 1; i <= 200; ++i) {
            const float value = evaluateEase(ease, i / 200.0F);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
}

}  // namespace
}  // namespace sprout
