// Picture-swapping doors of cars, cupboards and the fridge.
#include "game/props/picture_doors.h"

#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Shows doors as pairs of objects of which a press hides one and shows the other. A swap goes one
// way only, so the way back needs a second component whose references name the pictures in the
// opposite order. The open and close variants then switch what depends on the door: a button
// object, or the three colliders inside a car. The fridge keeps both pictures in one component,
// with a flag that picks the direction.
void PictureSwap::swapPictures() {
    props::setObjectActive(thisisme, false);
    props::setObjectActive(other, true);
}

bool PictureSwap::isPointerOverUi(World& world) {
    return isAnyUiUnderPointer(world);
}

void click_door_to_close::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playEffect(doorclose);
    swapPictures();
    // When the opening component names the same btn, that object is active only while the door is
    // shut: it returns here and goes away on opening.
    props::setObjectActive(btn, true);
}

void click_door_to_close::describe(TypeBuilder<click_door_to_close>& type) {
    type.field("doorclose", &click_door_to_close::doorclose)
        .field("thisisme", &PictureSwap::thisisme)
        .field("other", &PictureSwap::other)
        .field("btn", &click_door_to_close::btn);
}

void click_door_to_open::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playEffect(dooropen);
    swapPictures();
    props::setObjectActive(btn, false);
}

void click_door_to_open::describe(TypeBuilder<click_door_to_open>& type) {
    type.field("dooropen", &click_door_to_open::dooropen)
        .field("thisisme", &PictureSwap::thisisme)
        .field("other", &PictureSwap::other)
        .field("btn", &click_door_to_open::btn);
}

// Switches the three colliders as one, so the inside is reachable as a whole or not at all; an
// unset one is skipped.
void CarDoor::setInsideEnabled(bool enabled) {
    props::setColliderEnabled(obj1, enabled);
    props::setColliderEnabled(obj2, enabled);
    props::setColliderEnabled(obj3, enabled);
}

void click_to_close::onPointerDown() {
    if (props::isPlayPaused()) return;
    props::playEffect(caropen);
    swapPictures();
    setInsideEnabled(false);
}

void click_to_open_door::start() {
    // The car starts shut, so its inside must not take presses before the first opening. The
    // opening component sets this up; the closing one has no start of its own.
    setInsideEnabled(false);
}

void click_to_open_door::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playEffect(caropen);
    swapPictures();
    // The counterpart of click_to_close, which switches the same set off; both need the same obj1
    // to obj3 for the inside to follow the door.
    setInsideEnabled(true);
}

void click_to_open_frig::describe(TypeBuilder<click_to_open_frig>& type) {
    type.field("thisisme", &PictureSwap::thisisme).field("other", &PictureSwap::other);
}

void click_firdge::start() {
    // True means shut. The pictures are not touched here, so the scene has to start with doorclose
    // shown and dooropen hidden to agree with it.
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
    // Uses the object's own source, so the sound can be stopped on closing, apart from the one-off
    // effects.
    myAudioSource = props::takeOwnSource(gameObject(), forloop);
}

bool click_firdge::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void click_firdge::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    // The first press finds true: the source starts, the open picture shows and the flag turns
    // false. The next press undoes all three, and fortap sounds both times.
    if (check_door_is_open_or_close) {
        props::playEffect(fortap);
        props::playSource(myAudioSource);
        props::setObjectActive(doorclose, false);
        props::setObjectActive(dooropen, true);
        check_door_is_open_or_close = false;
    } else {
        props::stopSource(myAudioSource);
        props::playEffect(fortap);
        props::setObjectActive(doorclose, true);
        props::setObjectActive(dooropen, false);
        check_door_is_open_or_close = true;
    }
}

void click_firdge::describe(TypeBuilder<click_firdge>& type) {
    type.field("forloop", &click_firdge::forloop)
        .field("fortap", &click_firdge::fortap)
        .field("btn", &click_firdge::btn)
        .field("dooropen", &click_firdge::dooropen)
        .field("doorclose", &click_firdge::doorclose)
        .field("check_door_is_open_or_close", &click_firdge::check_door_is_open_or_close);
}

}  // namespace sprout::game
