// The UI test that scene input asks before it takes a touch: is the pointer over a UI element, or is
// a UI element selected.
#pragma once

namespace sprout {
class World;
}

namespace sprout::game {

bool IsPointerOverUIObject(World& world);

}  // namespace sprout::game
