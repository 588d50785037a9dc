// The keys of a place's objects: each object's path among its siblings, which stays the same from one visit
// of the place to the next while the scene file does, unlike the ids the world hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace sprout::game::kept {

// The object's live id as one number, for sets and maps.
uint64_t idOf(const GameObject& object);

// The scene's own trees: what survives scene changes (the music, the lift's passengers on their way) is no
// part of any place.
std::vector<GameObject*> sceneRoots(const World& world);

// A child's key: its name, with "#k" for the k-th (k > 0) earlier sibling of the same name, under its
// parent's key. Names hold no "/" in scene files, so keys read as paths.
std::string keyAmong(const std::string& parentKey, const GameObject& object,
                     const std::vector<const GameObject*>& siblings);

// The children not on their way out, in order.
std::vector<const GameObject*> childrenOf(const GameObject& object);

// Visits every object of the scene with its key, parents before children.
void walkKeyed(const World& world, const std::function<void(const GameObject&, const std::string&)>& visit);

}  // namespace sprout::game::kept
