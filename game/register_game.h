// Registers every component type of the game with the engine's type registry, bases before the
// types derived from them, so that scene data can name them.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerGameComponents(TypeRegistry& types);

}  // namespace sprout::game
