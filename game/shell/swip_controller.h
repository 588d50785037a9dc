// The town map's sideways scroll: a fixed step each frame in the direction the finger moves, within
// the map's bounds.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class swip_controller : public Component {
  public:
    void update() override;

    // The map's x position that the scrolling sets.
    float firstPressPos = 0.0F;

    static void describe(TypeBuilder<swip_controller>& type);
};

}  // namespace sprout::game
