// Setting and clearing the hold flags.
#include "game/core/holds.h"

#include "game/core/camera_controller.h"
#include "game/core/item_mover.h"

namespace sprout::game {

namespace {

// Hold values combine as bits, so one shared bit is enough.
bool includes(Hold which, Hold part) {
    return (static_cast<uint8_t>(which) & static_cast<uint8_t>(part)) != 0;
}

// Nothing is counted: one letGo undoes however many holds came before it. Parts not named keep
// their state.
void write(Hold which, bool value) {
    if (includes(which, Hold::PickUp)) ItemMover::stop = value;
    if (includes(which, Hold::Pan)) CameraController::stop = value;
}

}  // namespace

void Holds::hold(Hold which) {
    write(which, true);
}

void Holds::letGo(Hold which) {
    write(which, false);
}

// Asked about PickUp and Pan together, it is false while just one is held.
bool Holds::holds(Hold which) {
    return (!includes(which, Hold::PickUp) || ItemMover::stop) &&
           (!includes(which, Hold::Pan) || CameraController::stop);
}

}  // namespace sprout::game
