// The scene canvas of a play scene. Its pause flag is read by every tap script of the play scenes;
// the panel operations that raise and clear it arrive with the pause and settings panels.
#pragma once

#include "engine/core/core.h"

namespace sprout::game {

class super_market_canvas_controller : public Component {
  public:
    // The play scene is paused by a panel: tap scripts ignore presses.
    static inline bool check_pause_is_true = false;
};

}  // namespace sprout::game
