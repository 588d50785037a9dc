// The character component types: the character, the bed's companion and the character bar.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

// Needs "Interactable" registered first: the character takes its fields and operations.
void registerCharacterComponents(TypeRegistry& types);

}  // namespace sprout::game
