// The component types of tied objects and their threads.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

// Needs "Interactable" registered first: the tied object takes its fields and operations.
void registerAttacherComponents(TypeRegistry& types);

}  // namespace sprout::game
