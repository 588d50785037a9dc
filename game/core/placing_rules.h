// The distances and durations every kind of draggable object shares when it is let go, so that items,
// clothes, characters and tied objects land alike.
#pragma once

#include "engine/math/math.h"

namespace sprout::game {

inline constexpr float kReleaseRadius = 0.1F;  // how close under the object an area or floor must be
inline constexpr float kGroundRadius = 0.1F;   // how close under the object a floor must be to stand on
inline constexpr float kPlacingMoveSeconds =
    0.25F;                                        // onto a point, home again, and the shrink before a reset
inline constexpr float kGlideSeconds = 0.5F;      // onto a point-less area below, and down to the floor
inline constexpr float kFarthestGround = 100.0F;  // a floor this far or further below does not count
inline constexpr Vec2 kDown{0.0F, -1.0F};
inline constexpr Vec2 kUp{0.0F, 1.0F};

}  // namespace sprout::game
