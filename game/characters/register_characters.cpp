// Registering the character component types.
#include "game/characters/register_characters.h"

#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/characters/handling_bed_issue.h"

namespace sprout::game {

// Adds three component classes to the registry it is given, each under a string spelled like its
// class; the function keeps no state of its own.
void registerCharacterComponents(TypeRegistry& types) {
    types.add<CharacterManager>("CharacterManager");
    types.add<HandlingBedIssue>("HandlingBedIssue");
    types.add<CharacterBarController>("CharacterBarController");
}

}  // namespace sprout::game
