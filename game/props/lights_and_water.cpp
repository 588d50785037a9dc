// Lamps, candles, the fire and the running tap.
#include "game/props/lights_and_water.h"

#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Switches lamps, particle effects and a sound source by taps. The toggling components keep a flag
// that is true when the next press switches on: the press reads it, does the matching half and
// flips it. The first lamp has no second press; a delayed call to restguitar puts it out and makes
// it ready again. The lamps and the tap drop a press while UI is under the pointer or play is
// paused.
void on_click_light::start() {
    props::setObjectActive(light, false);
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

bool on_click_light::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void on_click_light::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playEffect(clicksound);
    props::setObjectActive(light, true);
    // Stays off until restguitar, so btn takes no second press that would queue another call while
    // the light is on.
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // The call goes by name, so this string has to match the operation registered in describe.
    invoke("restguitar", 2.0F);
}

void on_click_light::restguitar() {
    props::setObjectActive(light, false);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void on_click_light::describe(TypeBuilder<on_click_light>& type) {
    type.field("clicksound", &on_click_light::clicksound)
        .field("btn", &on_click_light::btn)
        .field("light", &on_click_light::light)
        .field("check_door_is_open_or_close", &on_click_light::check_door_is_open_or_close)
        .operation("restguitar", &on_click_light::restguitar);
}

// Only the flag and the collider are set here. The first press shows dooropen, so the scene should
// start with it inactive for that press to be seen.
void roof_light_controller::start() {
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

bool roof_light_controller::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void roof_light_controller::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    // Read once, so the sound, the object and the new flag agree: the first press finds true,
    // plays candleon, shows dooropen and stores false; the second finds false, plays candleoff and
    // hides it.
    const bool flag = check_door_is_open_or_close;
    props::playEffect(flag ? candleon : candleoff);
    props::setObjectActive(dooropen, flag);
    check_door_is_open_or_close = !flag;
}

void roof_light_controller::describe(TypeBuilder<roof_light_controller>& type) {
    type.field("candleoff", &roof_light_controller::candleoff)
        .field("candleon", &roof_light_controller::candleon)
        .field("btn", &roof_light_controller::btn)
        .field("dooropen", &roof_light_controller::dooropen)
        .field("check_door_is_open_or_close", &roof_light_controller::check_door_is_open_or_close);
}

void fire_on_off::start() {
    // True means out, so the first press starts the particles.
    check_fire_on_off = true;
}

void fire_on_off::onPointerDown() {
    if (check_fire_on_off) {
        props::playParticles(fire);
        props::playEffect(tap);
        check_fire_on_off = false;
    } else {
        props::playEffect(tap);
        props::stopParticles(fire);
        check_fire_on_off = true;
    }
}

void fire_on_off::describe(TypeBuilder<fire_on_off>& type) {
    type.field("tap", &fire_on_off::tap)
        .field("fire", &fire_on_off::fire)
        .field("check_fire_on_off", &fire_on_off::check_fire_on_off);
}

void water_on_loop::start() {
    // Keeps the water from running at the start, to match the flag set below.
    props::stopParticles(oragne);
    // The source is given its clip here but not played. Until this has run the reference is empty
    // and playing it does nothing.
    myAudioSource = props::takeOwnSource(gameObject(), forloop);
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

bool water_on_loop::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void water_on_loop::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playEffect(fortap);
    // Sound and particles start and stop in the same branch, so neither runs on without the other;
    // fortap has already sounded for both directions.
    if (check_door_is_open_or_close) {
        props::playSource(myAudioSource);
        props::playParticles(oragne);
        check_door_is_open_or_close = false;
    } else {
        props::stopSource(myAudioSource);
        props::stopParticles(oragne);
        check_door_is_open_or_close = true;
    }
}

void water_on_loop::describe(TypeBuilder<water_on_loop>& type) {
    type.field("forloop", &water_on_loop::forloop)
        .field("fortap", &water_on_loop::fortap)
        .field("oragne", &water_on_loop::oragne)
        .field("btn", &water_on_loop::btn)
        .field("check_door_is_open_or_close", &water_on_loop::check_door_is_open_or_close);
}

}  // namespace sprout::game
