// The game's component types, subsystem by subsystem.
#include "game/register_game.h"

#include "game/core/register_touch.h"

namespace sprout::game {

void registerGameComponents(TypeRegistry& types) {
    registerTouchComponents(types);
}

}  // namespace sprout::game
