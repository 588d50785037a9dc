// How the activity props follow a finger: the offset between the prop and the finger is taken at the
// press, so the point under the finger stays under it while the prop is dragged.
#pragma once

#include "engine/core/core.h"

namespace sprout::game::minigames {

// The prop's world position minus the world point under the pointer (at screen depth 0).
Vec3 fingerDragOffset(Component& prop);
// Puts the prop at the world point under the pointer plus `offset`.
void followFinger(Component& prop, Vec3 offset);

}  // namespace sprout::game::minigames
