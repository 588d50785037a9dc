// The window and the sound from outside.
#include "game/props/window_movement.h"

#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
constexpr float kSettleSeconds = 2.0F;
}

void controll_window_movement::start() {
    i = 0;
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
    myAudioSource = props::takeOwnSource(gameObject(), forloop);
}

bool controll_window_movement::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void controll_window_movement::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    // A tap while the window is still shutting is not counted: counted, it would carry the count past
    // the two states and no later tap would move the window again.
    if (!check_door_is_open_or_close) return;
    const int taps = i;
    i = taps + 1;
    if (taps == 0) {
        props::playEffect(fortap);
        props::stopSource(myAudioSource);
        props::setAnimatorBool(windowopen, "openorclose", true);
        props::setAnimatorBool(windowopen, "open", false);
        props::setColliderEnabled(btn, false);
        checkwind = false;
        check_door_is_open_or_close = false;
        settleIn(kSettleSeconds);
    }
    if (i == 2) {
        props::playEffect(fortap);
        props::stopSource(myAudioSource);
        checkwind = true;
        props::setAnimatorBool(windowopen, "openorclose", true);
        props::setAnimatorBool(windowopen, "open", true);
        settleIn(kSettleSeconds);
        i = 0;
    }
}

void controll_window_movement::settleIn(float seconds) {
    // Only the latest motion's end counts: an earlier one arriving during a later motion would free the
    // window too soon or start the outside sound early.
    cancelInvoke("restguitar");
    invoke("restguitar", seconds);
}

void controll_window_movement::restguitar() {
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
    if (checkwind) props::playSource(myAudioSource);
}

void controll_window_movement::describe(TypeBuilder<controll_window_movement>& type) {
    type.field("forloop", &controll_window_movement::forloop)
        .field("fortap", &controll_window_movement::fortap)
        .field("btn", &controll_window_movement::btn)
        .field("windowopen", &controll_window_movement::windowopen)
        .field("check_door_is_open_or_close", &controll_window_movement::check_door_is_open_or_close)
        .field("i", &controll_window_movement::i)
        .field("checkwind", &controll_window_movement::checkwind)
        .operation("restguitar", &controll_window_movement::restguitar);
}

}  // namespace sprout::game
