// Registration of the touch root, the pointer picker, the camera pan and the item mover.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerTouchComponents(TypeRegistry& types);

}  // namespace sprout::game
