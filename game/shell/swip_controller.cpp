// Scrolling the map by 0.3 world units a frame while the finger moves.
#include "game/shell/swip_controller.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/shell/level_selection_canvas.h"

namespace sprout::game {

// Moves its object sideways one fixed step per frame while the button is held and the pointer
// moves, unless the level selection is paused. The direction comes from the sign of the axis, so
// at most one of the two moves runs in a frame.
void swip_controller::update() {
    if (level_selection_canvas::pause) return;
    const Input& input = inputOf(world());
    const float axis = input.axis("Mouse X");
    const bool held = input.mouseButton(0);
    const float x = transform().worldPosition().x;
    // Only the sign counts: from 0, an axis of -0.1 or -5 both lead to -0.3.
    if (axis < 0.0F && held && x > -12.0F) {
        log::info("enable");
        firstPressPos -= 0.3F;
        transform().setWorldPosition({firstPressPos, 0.0F, 0.0F});
    }
    if (axis > 0.0F && held && transform().worldPosition().x < 12.5F) {
        firstPressPos += 0.3F;
        log::info("enable ");
        transform().setWorldPosition({firstPressPos, 0.0F, 0.0F});
    }
    if (input.mouseButtonUp(0)) {
        log::info("disable");
        log::info("disable ");
    }
}

void swip_controller::describe(TypeBuilder<swip_controller>& type) {
    type.field("firstPressPos", &swip_controller::firstPressPos);
}

}  // namespace sprout::game
