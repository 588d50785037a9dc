// The lift's door, its passengers, its floor buttons and the ride to the next floor.
#include "game/mechanisms/elevator_handling.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"
#include "game/core/ui_pointer.h"
#include "game/mechanisms/lift_ride.h"
#include "game/mechanisms/mechanism_geometry.h"
#include "game/mechanisms/mechanism_input.h"
#include "game/shell/splash_controller.h"

namespace sprout::game {

namespace {

// Runs the cabin from its start to the departure. Every tap passes through one gate, ForLift,
// which is down from enabling until DelayToOn raises it and again from the moment a ride begins. A
// cabin tap flips currentState and the door, and the door in turn locks or frees what stands on
// the areas. A floor button closes the door, raises the shared holds and starts CallSplash, which
// boards the passengers before it asks for the scene. Callers must set currentState before
// OpenTheLocker, because the delayed unlock reads it.
constexpr float kLiftUnlockSeconds = 0.1F;
constexpr float kCabinTapSeconds = 1.25F;
constexpr float kLiftReadySeconds = 2.0F;
constexpr float kButtonPulseScale = 1.1F;
constexpr float kButtonPulseSeconds = 0.5F;

}  // namespace

// ---- Lifecycle.

ElevatorHandling::ElevatorHandling() {
    isWorkingIndependently = true;
}

void ElevatorHandling::onEnable() {
    if (isWorkingIndependently) {
        touches_.subscribe(
            {.begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); },
             .ended = [this](FingerId finger) { OnTouchEnded(finger); },
             .cancelled = [this](FingerId finger) { OnTouchEnded(finger); }});
    }
    // Taps do nothing until DelayToOn raises this flag again, 2 seconds after enabling.
    GameManager::Instance().ForLift = false;
    startRoutine(DelayToOn());
}

void ElevatorHandling::onDisable() {
    touches_.reset();
}

void ElevatorHandling::start() {
    // Passengers of a ride from another floor step onto this cabin's places before it opens.
    if (LiftRide::current != nullptr) LiftRide::current->arriveIn(*this);
    isLiftTapped = false;
    // Runs after arriveIn, so passengers that were locked when the last door closed are freed here
    // along with whatever already stood in the cabin.
    setContents(true);
    LiftBounds = colliderBoxOf(gameObject());
    TweenRunner& tweens = tweensOf(world());
    for (auto [button, bounds] :
         {std::pair{&UpButton, &UpButtonBounds}, std::pair{&DownButton, &DownButtonBounds}}) {
        // The box is measured once, before the pulse begins, so the area that takes taps keeps its
        // size while the button swells to 1.1 and back. A lift without one of the buttons skips
        // it.
        Collider2D* collider = button->get();
        if (collider == nullptr) continue;
        *bounds = colliderBoxOf(collider->gameObject());
        tweens.scaleTo(collider->gameObject(), kButtonPulseScale, kButtonPulseSeconds)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Yoyo);
    }
    // The field starts as close; unless it is set first, the unlock that OpenTheLocker schedules
    // would return without doing anything.
    currentState = LiftStatus::open;
    OpenTheLocker();
}

Routine ElevatorHandling::DelayToOn() {
    co_await waitSeconds(kLiftReadySeconds);
    CameraController::stop = false;
    ItemMover::stop = false;
    GameManager& flags = GameManager::Instance();
    flags.ForMiniGame = false;
    flags.ForUI = false;
    flags.ForLift = true;
    // The holds of a ride that arrived here are let go: the ride is over.
    if (LiftRide::current != nullptr) LiftRide::current->end();
}

// ---- The door.

void ElevatorHandling::setCurrentState(LiftStatus state) {
    currentState = state;
    if (state == LiftStatus::close) {
        CloseTheLocker();
    } else {
        OpenTheLocker();
    }
}

void ElevatorHandling::playDoor(const AnimationClipName& clip) {
    if (clip.isNone()) return;
    if (Animator* animator = gameObject().getComponent<Animator>()) animator->play(clip.name);
}

void ElevatorHandling::OpenTheLocker() {
    playDoor(clipsOnOpen);
    // The contents come free 0.1 seconds after the opening clip starts, and UnlockObjects looks at
    // the state again at that moment.
    invoke("UnlockObjects", kLiftUnlockSeconds);
}

void ElevatorHandling::CloseTheLocker() {
    // An opening a moment ago must not free the passengers of a door now closing.
    cancelInvoke("UnlockObjects");
    // Locking is immediate, unlike unlocking, so nothing can be picked up while the closing clip
    // plays.
    LockObjects();
    playDoor(clipsOnClose);
}

void ElevatorHandling::LockObjects() {
    setContents(false);
}

void ElevatorHandling::UnlockObjects() {
    // OpenTheLocker does not set the state itself, so a call made while the state is close plays
    // the clip but frees nothing.
    if (currentState != LiftStatus::open) return;
    setContents(true);
}

// Works in two passes: first the dragging of the objects on each area, then the areas' own
// colliders. An area with placing points has the objects on those points switched, one without
// points its direct children, and both then have everything deeper switched too. Null references,
// and in the first pass colliders without PlacingObjectData, are skipped.
void ElevatorHandling::setContents(bool allowed) {
    for (const ComponentRef<Collider2D>& reference : arrayOfAreaUnderConsidration) {
        const Collider2D* collider = reference.get();
        auto* area = collider != nullptr ? collider->gameObject().getComponent<PlacingObjectData>() : nullptr;
        if (area == nullptr) continue;
        if (!area->arrayOfPoints.empty()) {
            setDragOfObjectsOnPoints(*area, allowed);
            setDragOfEverythingBeneath(*area, allowed);
        } else {
            setDragOfDirectChildren(*area, allowed);
            if (area->transform().childCount() > 0) setDragOfEverythingBeneath(*area, allowed);
        }
    }
    // Nested areas are reopened once for the whole cabin before the colliders come on, but closed
    // one cabin area at a time, just before that area's collider goes off.
    if (allowed) nested_areas_.open();
    for (const ComponentRef<Collider2D>& reference : arrayOfAreaUnderConsidration) {
        Collider2D* collider = reference.get();
        if (collider == nullptr) continue;
        if (!allowed) nested_areas_.close(collider->gameObject());
        collider->setEnabled(allowed);
    }
}

void ElevatorHandling::WaitForAnimation() {
    isLiftTapped = false;
}

// ---- Taps.

void ElevatorHandling::OnTouchBegin(Vec3 position, FingerId /*finger*/) {
    // A touch is dropped while scene input is held, an item is selected or the pointer is over the
    // interface, so dragging something across the cabin does not work the door.
    if (isSceneInputHeld(world()) || ItemMover::selectedItem || IsPointerOverUIObject(world())) return;
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;
    if (!GameManager::Instance().ForLift) return;

    // There is no return after this block, so a floor button lying inside the cabin's box is still
    // tested for the same touch.
    if (boxContains(LiftBounds, point) && !isLiftTapped) {
        isLiftTapped = true;
        CameraController::stop = true;
        if (currentState == LiftStatus::close) {
            currentState = LiftStatus::open;
            OpenTheLocker();
        } else {
            currentState = LiftStatus::close;
            CloseTheLocker();
        }
        playMechanismSound(ElevatorDoor);
        // Further cabin taps are ignored for 1.25 seconds, until WaitForAnimation clears
        // isLiftTapped.
        invoke("WaitForAnimation", kCabinTapSeconds);
    }
    if (!UpButton.isNone() && boxContains(UpButtonBounds, point)) {
        pressFloorButton();
        GoingUp();
        return;
    }
    if (!DownButton.isNone() && boxContains(DownButtonBounds, point)) {
        pressFloorButton();
        GoingDown();
    }
}

void ElevatorHandling::OnTouchEnded(FingerId /*finger*/) {
    const GameManager& flags = GameManager::Instance();
    // After a floor button, ride has raised ForUI and ForMiniGame, so lifting the finger leaves
    // the camera stopped for the ride.
    if (!flags.ForUI && !flags.ForMiniGame && isLiftTapped) CameraController::stop = false;
}

void ElevatorHandling::pressFloorButton() {
    CameraController::stop = true;
    isLiftTapped = true;
    playMechanismSound(openingSound);
    // The door sound depends on the state before the press: a door that is already closed stays
    // silent. The test must therefore come before the assignment below.
    if (currentState == LiftStatus::open) playMechanismSound(ElevatorDoor);
    currentState = LiftStatus::close;
    CloseTheLocker();
}

// ---- The ride.

void ElevatorHandling::GoingUp() {
    ride(1, SceneToLoadUp, SceneNameToLoadUp);
}

void ElevatorHandling::GoingDown() {
    ride(-1, SceneToLoadDown, SceneNameToLoadDown);
}

void ElevatorHandling::ride(int step, int buildIndex, const std::string& sceneName) {
    CameraController::stop = true;
    ItemMover::stop = true;
    GameManager& flags = GameManager::Instance();
    flags.ForMiniGame = true;
    flags.ForUI = true;
    // Lowering the gate at once makes a second press during the wait before the curtain do
    // nothing.
    flags.ForLift = false;
    // The level changes before the scene is loaded; LiftRide is given the same step so that it can
    // take it back, for example 3 to 4 and back to 3.
    flags.SelectedLevel += step;
    startRoutine(CallSplash(step, buildIndex, sceneName));
}

// The name is taken by value because the routine outlives the call that started it and reads the
// name only after its waits. The curtain is told to close after 1 second, and the load is
// requested at 2.6 seconds.
Routine ElevatorHandling::CallSplash(int step, int buildIndex, std::string sceneName) {
    co_await waitSeconds(1.0F);
    if (SplashController::instance != nullptr) SplashController::instance->CloseSplash();
    co_await waitSeconds(0.5F);
    co_await waitSeconds(0.1F);
    co_await waitSeconds(1.0F);
    // Behind the closed curtain the passengers board and the next floor is asked for.
    LiftRide& ride = LiftRide::begin(*this, step);
    if (SceneManager* scenes = sceneManagerOf(world())) {
        if (!sceneName.empty()) {
            scenes->loadSceneAsync(sceneName);
        } else {
            scenes->loadScene(buildIndex);
        }
    }
    // Starts the ride's watch on the load. It is called even when there was no scene manager to
    // ask, so that case also ends in the ride being called off.
    ride.loadRequested();
}

void ElevatorHandling::rideFailed() {
    // pressFloorButton sets this flag without scheduling WaitForAnimation, so it has to be cleared
    // here for the cabin to take taps again. The shared holds are released by LiftRide after this
    // call.
    isLiftTapped = false;
    if (SplashController::instance != nullptr) SplashController::instance->OpenSplash();
    currentState = LiftStatus::open;
    OpenTheLocker();
}

// ---- Scene data.

void ElevatorHandling::describe(TypeBuilder<ElevatorHandling>& type) {
    type.field("arrayOfAreaUnderConsidration", &ElevatorHandling::arrayOfAreaUnderConsidration)
        .field("isWorkingIndependently", &ElevatorHandling::isWorkingIndependently)
        .field("UpButton", &ElevatorHandling::UpButton)
        .field("DownButton", &ElevatorHandling::DownButton)
        .field("SceneToLoadUp", &ElevatorHandling::SceneToLoadUp)
        .field("SceneToLoadDown", &ElevatorHandling::SceneToLoadDown)
        .field("SceneNameToLoadUp", &ElevatorHandling::SceneNameToLoadUp)
        .field("SceneNameToLoadDown", &ElevatorHandling::SceneNameToLoadDown)
        .field("clipsOnOpen", &ElevatorHandling::clipsOnOpen)
        .field("clipsOnClose", &ElevatorHandling::clipsOnClose)
        .field("openingSound", &ElevatorHandling::openingSound)
        .field("closingSound", &ElevatorHandling::closingSound)
        .field("ElevatorDoor", &ElevatorHandling::ElevatorDoor)
        .operation("OpenTheLocker", &ElevatorHandling::OpenTheLocker)
        .operation("CloseTheLocker", &ElevatorHandling::CloseTheLocker)
        .operation("LockObjects", &ElevatorHandling::LockObjects)
        .operation("UnlockObjects", &ElevatorHandling::UnlockObjects)
        .operation("WaitForAnimation", &ElevatorHandling::WaitForAnimation);
}

}  // namespace sprout::game
