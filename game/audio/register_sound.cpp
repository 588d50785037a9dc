// The sound component types.
#include "game/audio/register_sound.h"

#include "game/audio/bg_sound_controller.h"
#include "game/audio/sound_manager.h"
#include "game/audio/tap_sounds.h"
#include "game/audio/volume_controller.h"

namespace sprout::game {

// Registers each concrete sound component under a string equal to its class name. TimedTapSound is
// left out because it is only the shared base of the three timed types, with a protected
// constructor.
void registerSoundComponents(TypeRegistry& types) {
    types.add<SoundManager>("SoundManager");
    types.add<BgSoundController>("BgSoundController");
    types.add<play_tap_sound>("play_tap_sound");
    types.add<playloopthis>("playloopthis");
    types.add<sound_play_tap_1sec>("sound_play_tap_1sec");
    types.add<sound_play_tap_joker>("sound_play_tap_joker");
    types.add<sound_play_tap_laugh>("sound_play_tap_laugh");
    types.add<volume_controller>("volume_controller");
}

}  // namespace sprout::game
