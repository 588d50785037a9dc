// The draggable object's scene data: its fields and operations under the names scenes use.
#include "game/core/interactable.h"

namespace sprout::game {

void Interactable::describe(TypeBuilder<Interactable>& type) {
    describeDraggable(type);
}

}  // namespace sprout::game
