// Registers the draggable object, the placing areas and their two companions with the type registry.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

// Registers Interactable first, so that the types derived from it can inherit its fields.
void registerPlacingComponents(TypeRegistry& registry);

}  // namespace sprout::game
