// First copy wins: the music keeper.
#include "game/audio/bg_sound_controller.h"

namespace sprout::game {

// The first copy to wake persists; a later one destroys its own object, and onDestroy clears the
// pointer only for the keeper.
BgSoundController* BgSoundController::instance = nullptr;

void BgSoundController::awake() {
    if (instance != nullptr && instance != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().markPersistent(gameObject());
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace sprout::game
