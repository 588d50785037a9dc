// Easing curves: how a tween's progress in time maps to progress in value.
#pragma once

#include <cstdint>

#include "engine/core/field_codec.h"

namespace sprout {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nobody names an easing: it starts briskly and settles softly.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for `progress` in 0..1 (clamped). Always 0 at 0 and 1 at 1; Back and Elastic
// overshoot in between.
float evaluateEase(Ease ease, float progress);

template <>
struct EnumNames<Ease> {
    static constexpr const char* names[] = {
        "Linear",     "InQuad",       "OutQuad",   "InOutQuad", "InCubic",     "OutCubic",  "InOutCubic",
        "InSine",     "OutSine",      "InOutSine", "InBack",    "OutBack",     "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce",
    };
};

}  // namespace sprout
