// Tap sounds, ambient loops and timed tap sounds.
#include "game/audio/tap_sounds.h"

#include "engine/physics/colliders.h"
#include "game/audio/sound_manager.h"
#include "game/core/ui_pointer.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {

// Plays sounds in answer to taps or from the start of a scene. Taps are ignored while the pause
// flag is set, and play_tap_sound also ignores those that land on UI. Timed sounds use their own
// AudioSource and pair onPointerDown with a delayed stopsound.
bool play_tap_sound::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void play_tap_sound::onPointerDown() {
    if (IsPointerOverUIObject() || super_market_canvas_controller::check_pause_is_true) return;
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(playtap);
}

void play_tap_sound::describe(TypeBuilder<play_tap_sound>& type) {
    type.field("playtap", &play_tap_sound::playtap);
}

void playloopthis::start() {
    myAudioSource = gameObject().getComponent<AudioSource>();
    if (AudioSource* source = myAudioSource.get()) {
        source->setClip(envirment);
        source->play();
    }
}

void playloopthis::describe(TypeBuilder<playloopthis>& type) {
    type.field("envirment", &playloopthis::envirment);
}

void TimedTapSound::start() {
    myAudioSource = gameObject().getComponent<AudioSource>();
    if (AudioSource* source = myAudioSource.get()) source->setClip(tapsound_1se);
}

void TimedTapSound::onPointerDown() {
    if (super_market_canvas_controller::check_pause_is_true) return;
    // With the collider off no second tap can arrive and schedule another stopsound. The joker
    // variant, for example, stays deaf for 2.4 seconds, until stopsound turns the collider on
    // again.
    if (Collider2D* collider = thiscol.get()) collider->setEnabled(false);
    if (AudioSource* source = myAudioSource.get()) source->play();
    invoke("stopsound", duration_);
}

void TimedTapSound::stopsound() {
    if (Collider2D* collider = thiscol.get()) collider->setEnabled(true);
    if (AudioSource* source = myAudioSource.get()) source->stop();
}

}  // namespace sprout::game
