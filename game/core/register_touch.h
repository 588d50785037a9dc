// Registration of the touch root, the pointer picker, the camera pan, the item mover and the object
// generator.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerTouchComponents(TypeRegistry& types);

}  // namespace sprout::game
