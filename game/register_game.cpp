// The game's component types, subsystem by subsystem.
#include "game/register_game.h"

#include "game/audio/register_sound.h"
#include "game/core/register_touch.h"

namespace sprout::game {

void registerGameComponents(TypeRegistry& types) {
    registerSoundComponents(types);
    registerTouchComponents(types);
}

}  // namespace sprout::game
