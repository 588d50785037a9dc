// A JSON picture of the live scene tree, for `--dump` and for tests that compare whole states.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout {

// Every object in scene order: path, name, tag, layer, activity, parent, local and world position,
// rotation, scale, and each component's type, enabled state and fields (references as target paths).
// Also "time" (its scale and the fixed step) and "state": one entry per added section.
nlohmann::json dumpWorld(const World& world);

// State that lives outside the scene tree (what the game holds, its flags): the game adds a section at
// start-up, and every dump writes it under "state" by its name. A section of the same name replaces it.
using DumpSection = std::function<nlohmann::json(const World&)>;
void addDumpSection(const std::string& name, DumpSection section);
nlohmann::json dumpObject(const GameObject& object);

}  // namespace sprout
