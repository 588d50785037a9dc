// The game's component types, subsystem by subsystem.
#include "game/register_game.h"

#include "game/core/main_script.h"

namespace sprout::game {

void registerGameComponents(TypeRegistry& types) {
    types.add<MainScript>("MainScript");
}

}  // namespace sprout::game
