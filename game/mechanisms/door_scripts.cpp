// Opening and closing the door, and going through it.
#include "game/mechanisms/door_scripts.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"
#include "game/mechanisms/mechanism_geometry.h"
#include "game/mechanisms/mechanism_input.h"
#include "game/shell/splash_controller.h"

namespace sprout::game {

namespace {

// Swaps two door pictures and a button on touch, and leads to the next scene when the button is
// clicked. No separate flag holds the door's state: it is read from which picture is active, so
// openTheDoor and lockTheDoor must switch both together. Start shuts the door, which also hides
// the button until a touch opens it. Leaving runs once: sound and curtain first, then the load
// after a two second wait.
constexpr float kDoorThroughSeconds = 2.0F;

}  // namespace

void DoorScripts::onEnable() {
    touches_.subscribe({.begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); }});
}

void DoorScripts::onDisable() {
    touches_.reset();
}

void DoorScripts::start() {
    // The click is hooked up before the door is shut, as shutting hides the button's object.
    if (Button* button = nextButton.get()) click_.subscribe(button->onClick, [this] { GoToNextScene(); });
    lockTheDoor();
}

bool DoorScripts::isOpen() const {
    const GameObject* open = openDoor.get();
    // Reads the object's own switch, so a hidden parent does not make an open door count as shut.
    return open != nullptr && open->activeSelf();
}

void DoorScripts::openTheDoor() {
    playMechanismSound(openingSound);
    if (GameObject* closed = closeDoor.get()) closed->setActive(false);
    if (GameObject* open = openDoor.get()) open->setActive(true);
    if (Button* button = nextButton.get()) button->gameObject().setActive(true);
}

void DoorScripts::lockTheDoor() {
    playMechanismSound(closingSound);
    if (GameObject* closed = closeDoor.get()) closed->setActive(true);
    if (GameObject* open = openDoor.get()) open->setActive(false);
    if (Button* button = nextButton.get()) button->gameObject().setActive(false);
}

void DoorScripts::OnTouchBegin(Vec3 position, FingerId /*finger*/) {
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;
    if (isSceneInputHeld(world())) return;
    const GameObject* closed = closeDoor.get();
    // While the shut picture shows, the touch ends here whether it hit or not. Without the return,
    // a touch that had just opened the door would be tested against the open picture too and could
    // shut it again at once.
    if (closed != nullptr && closed->activeSelf()) {
        if (boxContains(spriteBoxOf(*closed), point)) openTheDoor();
        return;
    }
    // Reached only when the shut picture is missing or switched off.
    if (const GameObject* open = openDoor.get(); open != nullptr && boxContains(spriteBoxOf(*open), point)) {
        lockTheDoor();
    }
}

void DoorScripts::GoToNextScene() {
    if (stop) return;
    // A door into a scene that does not exist would close the curtain on a child for ever.
    const SceneLoader* loader = sceneLoaderOf(world());
    if (loader == nullptr || !loader->catalog().exists("scene", nextSceneName)) {
        log::error("DoorScripts on " + transform().path() + ": nextSceneName \"" + nextSceneName +
                   "\" names no scene in assets/scenes; the door stays in this room");
        return;
    }
    // Set after the scene name has been checked, so a refused click leaves the door usable, while
    // further clicks during the wait cannot start a second load.
    stop = true;
    if (SoundManager::instance != nullptr)
        SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
    if (SplashController::instance != nullptr) SplashController::instance->CloseSplash();
    // The wait needs a routine, so the curtain started above can play while the room keeps
    // running.
    startRoutine(goToNext());
}

Routine DoorScripts::goToNext() {
    co_await waitSeconds(kDoorThroughSeconds);
    // The scene manager is looked up after the wait, not carried across it; if there is none,
    // nothing is loaded.
    if (SceneManager* scenes = sceneManagerOf(world())) scenes->loadSceneAsync(nextSceneName);
}

void DoorScripts::describe(TypeBuilder<DoorScripts>& type) {
    type.field("openDoor", &DoorScripts::openDoor)
        .field("closeDoor", &DoorScripts::closeDoor)
        .field("nextButton", &DoorScripts::nextButton)
        .field("nextSceneName", &DoorScripts::nextSceneName)
        .field("openingSound", &DoorScripts::openingSound)
        .field("closingSound", &DoorScripts::closingSound)
        .operation("GoToNextScene", &DoorScripts::GoToNextScene);
}

}  // namespace sprout::game
