// The draggable object the item mover picks up and carries. Characters, clothes and thread attachers
// derive from it and replace the release; clothes also replace the fall.
#pragma once

#include "game/core/draggable_object.h"

namespace sprout::game {

class Interactable : public DraggableObject {
  public:
    static void describe(TypeBuilder<Interactable>& type);
};

}  // namespace sprout::game
