// The UI test that scene input asks before it takes a touch: is the pointer over a UI element, or is
// a UI element selected.
#pragma once

namespace sprout {
class World;
}

namespace sprout::game {

bool IsPointerOverUIObject(World& world);
// Narrower: some UI element lies under the pointer's current screen position (selection aside).
bool isAnyUiUnderPointer(World& world);

}  // namespace sprout::game
