// Stepping through the looks on each press, and showing the last one again when enabled.
#include "game/mechanisms/state_changer_object.h"

#include "engine/animation/animator.h"
#include "engine/graphics/sprite_renderer.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Steps an object through a list of sprites or animation clips, one look for each press, and wraps
// at the end. `start` finds the components that `showLook` and the sound code use. A press handles
// the sound, shows the look at `touchCount` and moves the count on; `onEnable` uses that count to
// bring the last look and a running loop back.
constexpr float kStateChangerSourceVolume = 0.3F;

}  // namespace

void StateChangerObject::start() {
    mySpriteRenderer = gameObject().getComponent<SpriteRenderer>();
    myAnimator = gameObject().getComponent<Animator>();
    myAudio = gameObject().getComponent<AudioSource>();
    // Only a source added here is set to loop at this volume; one already on the object keeps its
    // own settings.
    if (myAudio.isNone()) {
        auto& source = gameObject().addComponent<AudioSource>();
        source.playOnAwake = false;
        source.setLoop(true);
        source.setVolume(kStateChangerSourceVolume);
        myAudio = &source;
    }
}

void StateChangerObject::onEnable() {
    // Before the first press there is nothing to bring back, so the look from the scene stays.
    if (!isFirstTime) return;
    if (AudioSource* source = myAudio.get()) {
        if (isPlaying_) {
            source->setClip(tappingSound);
            source->play();
        } else {
            source->stop();
        }
    }
    // `touchCount` is already one past the look on show: after the third press it is 3 and index 2
    // is shown again.
    if (touchCount >= 1) showLook(static_cast<size_t>(touchCount - 1));
}

void StateChangerObject::onPointerDown() {
    if (isSceneInputHeld(world())) return;
    CameraController::stop = true;

    if (!tappingSound.isNone() && !isLopping) {
        if (SoundManager::instance != nullptr) {
            if (AudioSource* effects = SoundManager::instance->effectSource.get())
                effects->playOneShot(tappingSound);
        }
    } else if (!tappingSound.isNone()) {
        AudioSource* source = myAudio.get();
        // A looping sound is a switch: one press starts it, the next stops it, while the look
        // moves on both times.
        if (isPlaying_) {
            if (source != nullptr) source->stop();
            isPlaying_ = false;
        } else {
            if (source != nullptr) {
                source->setClip(tappingSound);
                source->play();
            }
            isPlaying_ = true;
        }
    }

    // A first index set below zero in the scene starts the list from its beginning.
    int i = touchCount < 0 ? 0 : touchCount;
    // With three looks and a count of 3, the press shows index 0 and leaves the count at 1. An
    // empty list also lands here, and `showLook` then does nothing.
    if (static_cast<size_t>(i) >= lookCount()) {
        i = 0;
        touchCount = 0;
    }
    showLook(static_cast<size_t>(i));
    isFirstTime = true;
    touchCount = i + 1;
}

void StateChangerObject::onPointerUp() {
    const GameManager& flags = GameManager::Instance();
    if (!flags.ForUI && !flags.ForMiniGame) CameraController::stop = false;
}

size_t StateChangerObject::lookCount() const {
    return isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size();
}

void StateChangerObject::showLook(size_t index) {
    // An empty list has no look to show.
    if (index >= lookCount()) return;
    if (isSpriteBased) {
        if (SpriteRenderer* sprite = mySpriteRenderer.get())
            sprite->sprite = arrayOfSpritesToChangeWith[index];
        return;
    }
    if (Animator* animator = myAnimator.get()) animator->play(arrayOfAnimatioinClips[index].name);
}

void StateChangerObject::describe(TypeBuilder<StateChangerObject>& type) {
    // `touchCount` can be set by the scene, so a value of 2 makes the first press show the third
    // look.
    type.field("isSpriteBased", &StateChangerObject::isSpriteBased)
        .field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith)
        .field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips)
        .field("tappingSound", &StateChangerObject::tappingSound)
        .field("isLopping", &StateChangerObject::isLopping)
        .field("touchCount", &StateChangerObject::touchCount);
}

}  // namespace sprout::game
