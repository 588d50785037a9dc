// The advertising and consent component types.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

void registerAdsComponents(TypeRegistry& types);

}  // namespace sprout::game
