// The UI's pointer state read from the game's input: its primary pointer (mouse button 0).
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace sprout {

PointerState pointerStateOf(const Input& input) {
    const Vec3 position = input.mousePosition();
    return {input.mouseButtonDown(0), input.mouseButton(0), input.mouseButtonUp(0), {position.x, position.y}};
}

}  // namespace sprout
