// A JSON picture of the live scene tree, for `--dump` and for tests that compare whole states.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout {

// Every object in scene order: path, name, tag, layer, activity, parent, local and world position,
// rotation, scale, and each component's type, enabled state and fields (references as target paths).
nlohmann::json dumpWorld(const World& world);
nlohmann::json dumpObject(const GameObject& object);

}  // namespace sprout
