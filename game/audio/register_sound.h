// Registration of the sound manager, the music keeper, the volume sliders and the tap sounds.
#pragma once

#include "engine/core/type_registry.h"

namespace sprout::game {

void registerSoundComponents(TypeRegistry& types);

}  // namespace sprout::game
