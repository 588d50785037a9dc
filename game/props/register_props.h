// Registers the decor props' component types.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerPropComponents(TypeRegistry& types);

}  // namespace sprout::game
