// The clothing item's component type.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

// Needs "Interactable" registered first: the clothing item takes its fields and operations.
void registerClothComponents(TypeRegistry& types);

}  // namespace sprout::game
