// Opening, closing and locking a locker, and the taps that drive one working by itself.
#include "game/mechanisms/locker_object.h"

#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"
#include "game/mechanisms/mechanism_geometry.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Runs a two-state door whose contents can be taken only while it is open. A tap or
// `setCurrentState` writes `currentState` and then runs the opening or closing, which either
// swings the object about Y or swaps pictures. Closing locks the contents before the door moves.
// Opening frees them at the end of the swing or after a short delay, and both ways look at
// `currentState` again first. `start` ends in a silent close.
constexpr float kLockerSwingSeconds = 1.0F;
// Picture lockers have no swing whose end could free the contents, so this delay takes its place.
constexpr float kLockerUnlockDelaySeconds = 0.1F;

}  // namespace

// ---- Lifecycle.

LockerObject::LockerObject() {
    isWorkingIndependently = true;
    isAngleBased = true;
}

void LockerObject::awake() {
    // One box for each open picture, in the same order, so that an index into one list fits the
    // other. With three pictures and the second missing, entry 1 stays an empty `Rect`.
    openStateBound.assign(OpenStateImage.size(), Rect{});
    if (isAngleBased) return;
    for (size_t i = 0; i < OpenStateImage.size(); ++i) {
        if (const GameObject* image = OpenStateImage[i].get()) {
            openStateBound[i] = isColliderBased ? colliderBoxOf(*image) : spriteBoxOf(*image);
        }
    }
    if (const GameObject* image = CloseStateImage.get()) {
        closeStateBound = isColliderBased ? colliderBoxOf(*image) : spriteBoxOf(*image);
    }
}

void LockerObject::onEnable() {
    // A locker that does not work by itself takes no touches and moves only when other code calls
    // it. The handlers capture `this`, so `onDisable` has to drop the subscription.
    if (!isWorkingIndependently) return;
    // A touch the platform takes away ends like one that lifts.
    touches_.subscribe({.begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); },
                        .ended = [this](FingerId finger) { OnTouchEnded(finger); },
                        .cancelled = [this](FingerId finger) { OnTouchEnded(finger); }});
}

void LockerObject::onDisable() {
    touches_.reset();
}

void LockerObject::start() {
    // Must be read before `CloseTheLocker` below, which swings to it: the Y angle the object has
    // at this moment counts as closed from now on.
    defaultRotationY = transform().worldEulerAngles().y;
    // Cleared so that the close below plays no sound; that close sets it again, and later ones are
    // heard.
    isfirst = false;
    LockObjects();
    currentState = lockerState::close;
    CloseTheLocker();
}

// ---- Opening and closing.

void LockerObject::setCurrentState(lockerState state) {
    // The state goes in first because the delayed unlock and the end of a swing both read it:
    // opened with the state still `close`, the contents would stay locked.
    currentState = state;
    if (state == lockerState::close) {
        CloseTheLocker();
    } else {
        OpenTheLocker();
    }
}

void LockerObject::restoreState(lockerState state) {
    // A swing or delayed unlock still pending would act on the state restored here, so both go
    // first. `stop` is cleared by hand because the swing that would have done so is gone, and
    // `isfirst` is set so that the next close is heard.
    tweensOf(world()).kill(swing_);
    cancelInvoke("UnlockObjects");
    stop = false;
    isfirst = true;
    currentState = state;
    setContents(state == lockerState::open);
}

void LockerObject::OpenTheLocker() {
    playMechanismSound(openingSound);
    if (!isAngleBased) {
        if (GameObject* closed = CloseStateImage.get()) closed->setActive(false);
        for (const ObjectRef& image : OpenStateImage) {
            if (GameObject* open = image.get()) open->setActive(true);
        }
        invoke("UnlockObjects", kLockerUnlockDelaySeconds);
        return;
    }
    swingTo(rotationAngleY, true);
}

void LockerObject::CloseTheLocker() {
    if (isfirst) {
        playMechanismSound(closingSound);
    } else {
        isfirst = true;
    }
    // An opening a moment ago must not free the contents of the locker now closing.
    cancelInvoke("UnlockObjects");
    LockObjects();
    if (!isAngleBased) {
        for (const ObjectRef& image : OpenStateImage) {
            if (GameObject* open = image.get()) open->setActive(false);
        }
        if (GameObject* closed = CloseStateImage.get()) closed->setActive(true);
        return;
    }
    swingTo(defaultRotationY, false);
}

void LockerObject::swingTo(float angleY, bool unlockWhenDone) {
    TweenRunner& tweens = tweensOf(world());
    // A swing the other way that is still under way gives up: its end would act on the wrong state.
    tweens.kill(swing_);
    const Vec3 now = transform().worldEulerAngles();
    // The locker may be gone by the time the swing ends, so the callback holds a reference that
    // can turn up empty instead of a bare `this`.
    const ComponentRef<LockerObject> self(this);
    swing_ =
        tweens.rotateLocalTo(gameObject(), {now.x, angleY, now.z}, kLockerSwingSeconds, RotateMode::Shortest)
            .onComplete([self, unlockWhenDone] {
                LockerObject* locker = self.get();
                if (locker == nullptr) return;
                if (unlockWhenDone && locker->currentState == lockerState::open) locker->UnlockObjects();
                // Cleared after a swing in either direction. Until then taps do not turn the door:
                // with a one-second swing, a tap 0.4 s in is dropped and one at 1.2 s sends it
                // back.
                locker->stop = false;
            });
}

// ---- Locking.

void LockerObject::LockObjects() {
    setContents(false);
}

void LockerObject::UnlockObjects() {
    // Only an open locker frees what is inside.
    if (currentState != lockerState::open) return;
    setContents(true);
}

void LockerObject::setContents(bool allowed) {
    // Dragging is settled in a pass of its own, before the second loop disables or hides an area.
    // An area with points is handled through them, one without through its direct children.
    for (const ComponentRef<Collider2D>& reference : arrayOfAreaUnderConsidration) {
        const Collider2D* collider = reference.get();
        auto* area = collider != nullptr ? collider->gameObject().getComponent<PlacingObjectData>() : nullptr;
        if (area == nullptr) continue;
        if (!area->arrayOfPoints.empty()) {
            setDragOfObjectsOnPoints(*area, allowed);
        } else {
            setDragOfDirectChildren(*area, allowed);
        }
        setDragOfEverythingBeneath(*area, allowed);
    }
    if (allowed) nested_areas_.open();
    for (const ComponentRef<Collider2D>& reference : arrayOfAreaUnderConsidration) {
        Collider2D* collider = reference.get();
        if (collider == nullptr) continue;
        if (!allowed) nested_areas_.close(collider->gameObject());
        collider->setEnabled(allowed);
        if (isToHideAlsoWhenClosed) collider->gameObject().setActive(allowed);
    }
}

void LockerObject::closeAreasOfArrival(const GameObject& arrival) {
    if (currentState == lockerState::close) nested_areas_.closeBeneath(arrival, nullptr);
}

// ---- Taps.

bool LockerObject::imageColliderLive(const GameObject* image) const {
    if (image == nullptr) return false;
    const auto* collider = image->getComponent<Collider2D>();
    return collider != nullptr && collider->isActiveAndEnabled();
}

void LockerObject::OnTouchBegin(Vec3 position, FingerId /*finger*/) {
    if (isSceneInputHeld(world()) || ItemMover::selectedItem) return;
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;

    if (isAngleBased) {
        const auto* own = gameObject().getComponent<BoxCollider2D>();
        if (own == nullptr || !boxContains(own->bounds(), point)) return;
        CameraController::stop = true;
        if (stop) return;
        stop = true;
        if (currentState == lockerState::open) {
            currentState = lockerState::close;
            CloseTheLocker();
        } else {
            currentState = lockerState::open;
            OpenTheLocker();
        }
        return;
    }
    touchImageBased(point);
}

void LockerObject::touchImageBased(Vec2 point) {
    if (currentState == lockerState::close) {
        if (!boxContains(closeStateBound, point)) return;
        // The box dates from `awake` and cannot tell whether the picture can be hit now, so its
        // collider has to be enabled and active as well.
        if (isColliderBased && !imageColliderLive(CloseStateImage.get())) return;
        log::info("jere");
        CameraController::stop = true;
        ItemMover::stop = true;
        currentState = lockerState::open;
        OpenTheLocker();
        return;
    }
    for (size_t i = 0; i < openStateBound.size(); ++i) {
        if (!boxContains(openStateBound[i], point)) continue;
        if (isColliderBased && !imageColliderLive(OpenStateImage[i].get())) return;
        CameraController::stop = true;
        ItemMover::stop = true;
        currentState = lockerState::close;
        CloseTheLocker();
        // One tap closes once, however many open pictures lie under it.
        return;
    }
}

void LockerObject::OnTouchEnded(FingerId /*finger*/) {
    // Runs at the end of a touch anywhere, not just one that hit this locker. While a panel or
    // mini game flag is up, both holds stay as they are.
    const GameManager& flags = GameManager::Instance();
    if (flags.ForUI || flags.ForMiniGame) return;
    CameraController::stop = false;
    ItemMover::stop = false;
}

// ---- Scene data.

void LockerObject::describe(TypeBuilder<LockerObject>& type) {
    type.field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration)
        .field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed)
        .field("isWorkingIndependently", &LockerObject::isWorkingIndependently)
        .field("isAngleBased", &LockerObject::isAngleBased)
        .field("rotationAngleY", &LockerObject::rotationAngleY)
        .field("OpenStateImage", &LockerObject::OpenStateImage)
        .field("CloseStateImage", &LockerObject::CloseStateImage)
        .field("isColliderBased", &LockerObject::isColliderBased)
        .field("openingSound", &LockerObject::openingSound)
        .field("closingSound", &LockerObject::closingSound)
        .operation("OpenTheLocker", &LockerObject::OpenTheLocker)
        .operation("CloseTheLocker", &LockerObject::CloseTheLocker)
        .operation("LockObjects", &LockerObject::LockObjects)
        .operation("UnlockObjects", &LockerObject::UnlockObjects);
}

}  // namespace sprout::game
