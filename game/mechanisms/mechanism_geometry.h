// The world box of a mechanism's picture, from its collider or its sprite, worked out from the
// object's geometry so that it does not matter whether the object has woken yet.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

Rect colliderBoxOf(const GameObject& object);
Rect spriteBoxOf(const GameObject& object);

}  // namespace sprout::game
