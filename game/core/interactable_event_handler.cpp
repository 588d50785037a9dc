// Tilting and pouring while held: follows the pick-up and release events of the object's Interactable.
#include "game/core/interactable_event_handler.h"

#include "engine/graphics/particle_system.h"
#include "engine/log/log.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/core/interactable.h"

namespace sprout::game {

namespace {

// Ties a tilt, a particle effect and a looping sound to the touch events of the Interactable on
// the same object. Enabling subscribes two handlers: touch-down turns the object to rotationAngle,
// touch-ended turns it back to the angle read once in start. Disabling removes both through the
// stored reference and ids.
constexpr float kTiltSeconds = 0.5F;
constexpr float kTurnBackSeconds = 0.2F;

}  // namespace

void InteractableEventHandler::onEnable() {
    Interactable* draggable = gameObject().getComponent<Interactable>();
    if (draggable == nullptr) {
        log::error("InteractableEventHandler on " + transform().path() +
                   ": expected an Interactable on the same object, found none; it will not tilt");
        return;
    }
    // The handlers hold a ComponentRef instead of a bare pointer and test it on each call, so an
    // event raised after this component is gone does nothing.
    const ComponentRef<InteractableEventHandler> self(this);
    subscribedTo_ = draggable;
    touchDownHandler_ = draggable->OnTouchDown.add([self] {
        if (InteractableEventHandler* handler = self.get()) handler->StartEffect();
    });
    touchEndedHandler_ = draggable->OnTouchEnded.add([self] {
        if (InteractableEventHandler* handler = self.get()) handler->EndEffect();
    });
}

void InteractableEventHandler::start() {
    initialAngle = transform().worldEulerAngles().z;
}

void InteractableEventHandler::onDisable() {
    // Empty when onEnable found no Interactable, in which case there is nothing to remove.
    if (Interactable* draggable = subscribedTo_.get()) {
        draggable->OnTouchDown.remove(touchDownHandler_);
        draggable->OnTouchEnded.remove(touchEndedHandler_);
    }
    subscribedTo_ = nullptr;
}

void InteractableEventHandler::StartEffect() {
    tweensOf(world()).rotateTo(gameObject(), {0.0F, 0.0F, rotationAngle}, kTiltSeconds, RotateMode::Shortest);
    if (ParticleSystem* grains = grainPS.get()) grains->play();
    if (!soundToPlay.isNone() && SoundManager::instance != nullptr) {
        SoundManager::instance->PlayLoop(soundToPlay);
    }
}

void InteractableEventHandler::EndEffect() {
    // Takes the short way round: from 30 to 350 degrees it turns 40, not 320.
    tweensOf(world()).rotateTo(gameObject(), {0.0F, 0.0F, initialAngle}, kTurnBackSeconds,
                               RotateMode::Shortest);
    if (ParticleSystem* grains = grainPS.get()) grains->stop();
    // StopLoop names no clip, so an object without a sound of its own must not call it.
    if (!soundToPlay.isNone() && SoundManager::instance != nullptr) SoundManager::instance->StopLoop();
}

void InteractableEventHandler::describe(TypeBuilder<InteractableEventHandler>& type) {
    type.field("rotationAngle", &InteractableEventHandler::rotationAngle)
        .field("grainPS", &InteractableEventHandler::grainPS)
        .field("soundToPlay", &InteractableEventHandler::soundToPlay);
    type.operation("StartEffect", &InteractableEventHandler::StartEffect)
        .operation("EndEffect", &InteractableEventHandler::EndEffect);
}

}  // namespace sprout::game
