// The game's component types, subsystem by subsystem; a base type comes before the types derived from it.
#include "game/register_game.h"

#include "game/ads/register_ads.h"
#include "game/audio/register_sound.h"
#include "game/characters/register_characters.h"
#include "game/characters/register_clothes.h"
#include "game/core/register_attachers.h"
#include "game/core/register_placing.h"
#include "game/core/register_touch.h"
#include "game/dump_state.h"
#include "game/mechanisms/register_mechanisms.h"
#include "game/minigames/register_minigames.h"
#include "game/props/contact_shadow.h"
#include "game/props/register_props.h"
#include "game/props/tap_wobble.h"
#include "game/shell/register_shell.h"
#include "game/world_state/fresh_start_button.h"

namespace sprout::game {

void registerGameComponents(TypeRegistry& types) {
    registerSoundComponents(types);
    registerTouchComponents(types);
    registerPlacingComponents(types);  // Interactable first: the draggable kinds below derive from it
    registerAttacherComponents(types);
    registerCharacterComponents(types);
    registerClothComponents(types);
    registerAdsComponents(types);
    registerShellComponents(types);
    registerMechanismComponents(types);
    registerPropComponents(types);
    registerMinigameComponents(types);
    types.add<TapWobble>("TapWobble");
    types.add<ContactShadow>("ContactShadow");
    types.add<FreshStartButton>("FreshStartButton");
    addGameDumpSections();
}

}  // namespace sprout::game
