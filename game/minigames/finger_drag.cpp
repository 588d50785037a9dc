// The finger drag of the activity props.
#include "game/minigames/finger_drag.h"

#include "game/props/prop_actions.h"

namespace sprout::game::minigames {

Vec3 fingerDragOffset(Component& prop) {
    return prop.transform().worldPosition() - props::pointerWorldPoint(prop.world());
}

void followFinger(Component& prop, Vec3 offset) {
    prop.transform().setWorldPosition(props::pointerWorldPoint(prop.world()) + offset);
}

}  // namespace sprout::game::minigames
