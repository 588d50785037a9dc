// Turning a switch on and off, and restoring what it drives when it is enabled again.
#include "game/mechanisms/switcher_object.h"

#include "engine/app/engine.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/physics.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Runs one switch from a tap or from another component's call. Touch events reach Tapped(), which
// checks that the scene takes input and that the point lies in the box, then calls switchStep();
// CustomCallFromOthers() goes straight to that step without those checks. touchCount holds the
// state inverted, so true means off, and switchStep() reads it before flipping it. isTapped
// records that a tap has changed the state, which lets onEnable() bring sound and effects back in
// line after the object was disabled.
constexpr float kSwitchSourceVolume = 0.3F;

}  // namespace

// ---- Lifecycle.

SwitcherObject::SwitcherObject() {
    isParticleLoopBased = true;
    isWorkingIndependently = true;
    touchCount = true;
}

void SwitcherObject::start() {
    // Just the flag is set here: nothing is played or activated, so the scene has to show the
    // switch as on already. The first tap then turns it off.
    if (isAlreadyOn) touchCount = false;
    // An assigned source is kept, then one found on this object; a new one is added as the last
    // resort, looping and silent until switchStep() gives it a clip.
    if (audioSourceObject.isNone()) audioSourceObject = gameObject().getComponent<AudioSource>();
    if (audioSourceObject.isNone()) {
        auto& source = gameObject().addComponent<AudioSource>();
        source.playOnAwake = false;
        source.setLoop(true);
        source.setVolume(kSwitchSourceVolume);
        audioSourceObject = &source;
    }
    // Tapped() needs the box's bounds alone, so the box becomes a trigger and does not push bodies
    // away.
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->isTrigger = true;
}

void SwitcherObject::onEnable() {
    if (isWorkingIndependently) {
        // A touch the platform takes away ends like one that lifts.
        touches_.subscribe({.begun = [this](Vec3 position, FingerId finger) { Tapped(position, finger); },
                            .ended = [this](FingerId finger) { Up(finger); },
                            .cancelled = [this](FingerId finger) { Up(finger); }});
    }
    // False until a tap has changed the state, so a first enable leaves the scene's own setup
    // alone.
    if (!isTapped) return;
    AudioSource* source = audioSourceObject.get();
    if (touchCount) {
        if (source != nullptr) {
            source->stop();
            source->setClip({});
        }
        for (const auto& effect : arrayOfParticleSystems) {
            if (ParticleSystem* particles = effect.get()) particles->stop();
        }
    } else {
        // The clip that switchStep() set when turning on is still in the source, so play() is
        // enough.
        if (source != nullptr) source->play();
        for (const auto& effect : arrayOfParticleSystems) {
            if (ParticleSystem* particles = effect.get()) particles->play();
        }
    }
}

void SwitcherObject::onDisable() {
    // The callbacks capture this, so they must not outlive the enabled time; onEnable() subscribes
    // again. The switch state is left as it is.
    touches_.reset();
}

// ---- The switch.

bool SwitcherObject::switchStep() {
    AudioSource* source = audioSourceObject.get();
    if (!isParticleSystemBased) {
        if (isParticleLoopBased) {
            // touchCount still has the value from before this step: true means the step turns the
            // switch on, so the sound starts.
            if (touchCount) {
                if (source != nullptr) {
                    source->setClip(tappingSound);
                    source->play();
                }
            } else if (source != nullptr) {
                source->stop();
                source->setClip({});
            }
        } else {
            // This click is the one sound here that obeys the "Music" setting: without a settings
            // store, or with a value other than 1, the step is silent but still flips the objects.
            const SettingsStore* settings = settingsOf(world());
            if (settings != nullptr && settings->getInt("Music") == 1 && source != nullptr) {
                source->playOneShot(tappingSound);
            }
        }
        // Objects are toggled, not set to one state. With one active and one inactive object, a
        // step swaps them and a second step swaps them back, so a list can hold both the "on" and
        // the "off" picture.
        for (const ObjectRef& reference : arrayOfToTurnOn) {
            if (GameObject* object = reference.get()) object->setActive(!object->activeSelf());
        }
        touchCount = !touchCount;
        return true;
    }
    // Particle mode, switch off: start sound and effects.
    if (touchCount) {
        if (source != nullptr) {
            source->setClip(tappingSound);
            source->play();
        }
        for (const auto& effect : arrayOfParticleSystems) {
            if (ParticleSystem* particles = effect.get()) particles->play();
        }
        // A looping effect runs until the next step, so the state flips to on. A burst skips this
        // and leaves touchCount true.
        if (isParticleLoopBased) {
            touchCount = !touchCount;
            return true;
        }
        // A burst: the sound lasts as long as the first effect; with none there is nothing to time by.
        if (!arrayOfParticleSystems.empty()) {
            if (const ParticleSystem* first = arrayOfParticleSystems.front().get()) {
                startRoutine(TurnOffSoundAfterTime(first->main.duration));
            }
        }
        // The switch still counts as off, so the next tap fires another burst. The false result
        // keeps Tapped() from setting isTapped, as there is no lasting state to restore.
        return false;
    }
    // Reached when the switch is on. A burst switch gets here if isAlreadyOn was set: its first
    // tap stops the effects, and later ones fire bursts.
    if (source != nullptr) {
        source->stop();
        source->setClip({});
    }
    for (const auto& effect : arrayOfParticleSystems) {
        if (ParticleSystem* particles = effect.get()) particles->stop();
    }
    touchCount = !touchCount;
    return true;
}

Routine SwitcherObject::TurnOffSoundAfterTime(float timer) {
    co_await waitSeconds(timer);
    // The source is looked up after the wait, not before, because it may have gone in the
    // meantime.
    if (AudioSource* source = audioSourceObject.get()) {
        source->stop();
        source->setClip({});
    }
}

void SwitcherObject::CustomCallFromOthers() {
    switchStep();
}

// ---- Taps.

void SwitcherObject::Tapped(Vec3 position, FingerId /*finger*/) {
    // While the scene holds input or an item is selected, the touch belongs to something else.
    if (isSceneInputHeld(world()) || ItemMover::selectedItem) return;
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;
    const auto* box = gameObject().getComponent<BoxCollider2D>();
    if (box == nullptr || !boxContains(box->bounds(), point)) return;
    // Keeps the camera still while the finger is down; Up() lets it go again.
    CameraController::stop = true;
    if (switchStep()) isTapped = true;
}

void SwitcherObject::Up(FingerId /*finger*/) {
    const GameManager& flags = GameManager::Instance();
    // Runs for whichever finger lifts. With ForUI or ForMiniGame set the camera stays stopped,
    // since those states need it held beyond this touch.
    if (!flags.ForUI && !flags.ForMiniGame) CameraController::stop = false;
}

// ---- Scene data.

void SwitcherObject::describe(TypeBuilder<SwitcherObject>& type) {
    // touchCount and isAlreadyOn can both come from the scene; if isAlreadyOn is true, start()
    // overrides touchCount with on.
    type.field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased)
        .field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn)
        .field("isAlreadyOn", &SwitcherObject::isAlreadyOn)
        .field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems)
        .field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased)
        .field("isWorkingIndependently", &SwitcherObject::isWorkingIndependently)
        .field("tappingSound", &SwitcherObject::tappingSound)
        .field("audioSourceObject", &SwitcherObject::audioSourceObject)
        .field("touchCount", &SwitcherObject::touchCount)
        .operation("CustomCallFromOthers", &SwitcherObject::CustomCallFromOthers);
}

}  // namespace sprout::game
