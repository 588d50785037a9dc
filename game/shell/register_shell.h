// The app shell's component types.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

void registerShellComponents(TypeRegistry& types);

}  // namespace sprout::game
