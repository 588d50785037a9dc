// The two hold flags of a play scene and their one writer: while a press is handled, the item mover
// picks nothing up (ItemMover::stop) and the camera does not pan (CameraController::stop). Whoever
// holds lets go again; every touch end lets go of both a moment later.
#pragma once

#include <cstdint>

namespace sprout::game {

enum class Hold : uint8_t {
    PickUp = 1,  // ItemMover::stop
    Pan = 2,     // CameraController::stop
    Both = 3,
};

class Holds {
  public:
    static void hold(Hold which);
    static void letGo(Hold which);
    static bool holds(Hold which);
};

}  // namespace sprout::game
