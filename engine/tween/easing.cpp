// Easing curves after Robert Penner's classic set.
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/math/math.h"

namespace sprout {
namespace {

// Maps linear progress to eased progress with one formula per curve. evaluateEase settles both
// ends and NaN first, so the formulas only see values strictly between 0 and 1. The In-Out curves
// split at 0.5 and join there, and the three bounce curves share outBounce, mirrored or halved as
// needed.
constexpr float kBackOvershoot = 1.70158F;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525F;

float outBounce(float t) {
    constexpr float kStrength = 7.5625F;
    constexpr float kSpan = 2.75F;
    // The strength is the span squared (2.75 * 2.75 = 7.5625), so this first arc reaches exactly 1
    // at t = 1 / 2.75.
    if (t < 1.0F / kSpan) return kStrength * t * t;
    if (t < 2.0F / kSpan) {
        // Shifts t to the middle of the arc, whose low point is 0.75: t = 0.5 becomes about -0.045
        // and gives 0.765625.
        t -= 1.5F / kSpan;
        return kStrength * t * t + 0.75F;
    }
    if (t < 2.5F / kSpan) {
        t -= 2.25F / kSpan;
        return kStrength * t * t + 0.9375F;
    }
    t -= 2.625F / kSpan;
    return kStrength * t * t + 0.984375F;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0.0F)) return 0.0F;  // also catches NaN
    // Needed for an exact end: the OutElastic formula would give about 1.0005 at t = 1.
    if (t >= 1.0F) return 1.0F;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0F - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at the middle; t = 0.75 gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5F ? 2.0F * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 2.0F) / 2.0F;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0F - std::pow(1.0F - t, 3.0F);
        case Ease::InOutCubic:
            return t < 0.5F ? 4.0F * t * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 3.0F) / 2.0F;
        case Ease::InSine:
            return 1.0F - std::cos(t * kPi / 2.0F);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0F);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0F) / 2.0F;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must accept
            // values outside 0..1.
            return (kBackOvershoot + 1.0F) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0F;
            return 1.0F + (kBackOvershoot + 1.0F) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            if (t < 0.5F) return (std::pow(2.0F * t, 2.0F) * ((c + 1.0F) * 2.0F * t - c)) / 2.0F;
            return (std::pow(2.0F * t - 2.0F, 2.0F) * ((c + 1.0F) * (t * 2.0F - 2.0F) + c) + 2.0F) / 2.0F;
        }
        case Ease::InElastic: {
            constexpr float kPeriod = 2.0F * kPi / 3.0F;
            return -std::pow(2.0F, 10.0F * t - 10.0F) * std::sin((t * 10.0F - 10.75F) * kPeriod);
        }
        case Ease::OutElastic: {
            constexpr float kPeriod = 2.0F * kPi / 3.0F;
            return std::pow(2.0F, -10.0F * t) * std::sin((t * 10.0F - 0.75F) * kPeriod) + 1.0F;
        }
        case Ease::InOutElastic: {
            constexpr float kPeriod = 2.0F * kPi / 4.5F;
            if (t < 0.5F)
                return -(std::pow(2.0F, 20.0F * t - 10.0F) * std::sin((20.0F * t - 11.125F) * kPeriod)) /
                       2.0F;
            return (std::pow(2.0F, -20.0F * t + 10.0F) * std::sin((20.0F * t - 11.125F) * kPeriod)) / 2.0F +
                   1.0F;
        }
        case Ease::InBounce:
            return 1.0F - outBounce(1.0F - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            // Each half runs at double speed and half height: t = 0.25 gives (1 - 0.765625) / 2,
            // about 0.117.
            return t < 0.5F ? (1.0F - outBounce(1.0F - 2.0F * t)) / 2.0F
                            : (1.0F + outBounce(2.0F * t - 1.0F)) / 2.0F;
    }
    // Reached only by a value that is no Ease enumerator, which then eases linearly.
    return t;
}

}  // namespace sprout
