// Registers the activities' component types.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerMinigameComponents(TypeRegistry& types);

}  // namespace sprout::game
