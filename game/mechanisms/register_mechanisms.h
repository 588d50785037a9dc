// The room mechanisms' component types, by the names scene data uses.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerMechanismComponents(TypeRegistry& types);

}  // namespace sprout::game
