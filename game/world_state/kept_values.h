// The values a place keeps of each object, by name: "parent", "active", "transform", and for the k-th
// component of a type "Type#k.enabled", "Type#k.<field>" and "Type#k.kept" (its kept part).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "game/world_state/kept_parts.h"

namespace sprout::game::kept {

inline constexpr const char* kParent = "parent";
inline constexpr const char* kActive = "active";
inline constexpr const char* kTransform = "transform";
inline constexpr const char* kEnabled = "enabled";
inline constexpr const char* kKeptPart = "kept";

// Local position, rotation (a quaternion) and scale as ten numbers.
nlohmann::json transformValue(const Transform& transform);
// Puts such ten numbers back; false, touching nothing, when the value is not ten numbers.
bool readTransform(const nlohmann::json& value, Transform& transform);

// "Type#k": the k-th component of that type on its object.
std::vector<std::pair<std::string, Component*>> namedComponents(const GameObject& object);

// Every value of an object that a place keeps, in a fixed order: parent, activity, transform, then for each
// component its enabled flag, its fields and its kept part. `names`, when given, gets each value's name; the
// order alone is enough to compare two lists of the same components, which keeps the names out of the
// capture's way. Panels, buttons and the curtain have none: they open as the file says on every visit.
std::vector<nlohmann::json> orderedValuesOf(const GameObject& object, const WriteContext& writer,
                                            const KeptParts& parts, std::vector<std::string>* names);
// The same values by name.
nlohmann::json valuesOf(const GameObject& object, const WriteContext& writer, const KeptParts& parts);

// Which components an object has, in order: two lists of values compare by position only while this holds.
std::vector<const Component*> componentListOf(const GameObject& object);

}  // namespace sprout::game::kept
