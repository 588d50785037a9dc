// Locking what is stored inside a locker, a cell or a lift cabin: the drag flags of the objects in
// its areas, and the areas themselves closed to drops.
#pragma once

#include <vector>

#include "engine/core/core.h"

namespace sprout {
class Collider2D;
}

namespace sprout::game {

class PlacingObjectData;

// The object on each placing point of the area, the area's children being taken as its points in
// order; a point index past the last child has nothing on it.
void setDragOfObjectsOnPoints(PlacingObjectData& area, bool allowed);
// The draggable object of every direct child of the area (children without one are skipped).
void setDragOfDirectChildren(PlacingObjectData& area, bool allowed);
// Every draggable object on the area's object and beneath it that is active now.
void setDragOfEverythingBeneath(PlacingObjectData& area, bool allowed);

// Placing areas nested beneath a closed area (a seated character's hands, a tray on a shelf) would
// otherwise still take drops: closing switches their colliders off and remembers them, opening switches
// on again exactly those.
class NestedAreaLock {
  public:
    void close(const GameObject& area);
    // Also for an object that arrives inside a closed locker.
    void closeBeneath(const GameObject& object, const GameObject* except);
    void open();

  private:
    std::vector<ComponentRef<Collider2D>> closed_;
};

}  // namespace sprout::game
