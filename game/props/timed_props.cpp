// The clock, the shaken toy, the test tubes, the skeleton and the cauldron.
#include "game/props/timed_props.h"

#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Runs props that play for a while after a tap. Except for the clock, they share one cycle: start
// stops the particles and marks the prop ready, a tap starts the effects, turns off the collider
// and queues restguitar, and restguitar stops the effects and makes the prop tappable again. The
// clock has no timer and changes over at each tap. The shared flag name has two meanings: for the
// clock, true means its animation is on; for the others, true means ready for a tap.
void clock_clicking::start() {
    check_door_is_open_or_close = false;
}

void clock_clicking::onPointerDown() {
    if (props::isPlayPaused()) return;
    // Both parameters get the same value, read before the flag flips below. After start the first
    // tap sets both to true, and the second sets both to false.
    props::setAnimatorBool(guitarss, "playclock", !check_door_is_open_or_close);
    props::setAnimatorBool(guitarss, "globe", !check_door_is_open_or_close);
    check_door_is_open_or_close = !check_door_is_open_or_close;
}

void clock_clicking::describe(TypeBuilder<clock_clicking>& type) {
    type.field("btn", &clock_clicking::btn)
        .field("guitarss", &clock_clicking::guitarss)
        .field("check_door_is_open_or_close", &clock_clicking::check_door_is_open_or_close);
}

void new_animator::start() {
    props::stopParticles(beatparticle);
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
    // Kept in a field so that onPointerDown and restguitar play and stop the same source.
    myAudioSource = props::takeOwnSource(gameObject(), shake);
}

bool new_animator::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void new_animator::onPointerDown() {
    // This test does not look at the ready flag, so during the 2.5 of the run it is the disabled
    // collider that holds off further taps.
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playSource(myAudioSource);
    props::setAnimatorBool(guitarss, "motion", true);
    props::setAnimatorBool(buble, "motion", true);
    props::playParticles(beatparticle);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // Named by string, so it must match the operation registered in describe. Without this call
    // the prop would keep playing and its collider would stay off.
    invoke("restguitar", 2.5F);
}

// Undoes each step of onPointerDown. The collider and the flag come last, so the prop is offered
// again only after its sound, animations and particles have been told to stop.
void new_animator::restguitar() {
    props::stopSource(myAudioSource);
    props::setAnimatorBool(buble, "motion", false);
    props::setAnimatorBool(guitarss, "motion", false);
    props::stopParticles(beatparticle);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void new_animator::describe(TypeBuilder<new_animator>& type) {
    type.field("shake", &new_animator::shake)
        .field("beatparticle", &new_animator::beatparticle)
        .field("btn", &new_animator::btn)
        .field("guitarss", &new_animator::guitarss)
        .field("buble", &new_animator::buble)
        .field("check_door_is_open_or_close", &new_animator::check_door_is_open_or_close)
        .operation("restguitar", &new_animator::restguitar);
}

// Stops the three particle systems so that none shows before the first tap, and sets the flag,
// without which onPointerDown would refuse every tap.
void testtube_animation_controller::start() {
    props::stopParticles(oragne);
    props::stopParticles(purple);
    props::stopParticles(blue);
    check_door_is_open_or_close = true;
}

void testtube_animation_controller::onPointerDown() {
    // The flag refuses a tap until restguitar has run, even if the tap arrives through a collider
    // other than btn. That keeps one run from queueing a second reset that would cut a later run
    // short.
    if (props::isPlayPaused() || !check_door_is_open_or_close) return;
    props::setAnimatorBool(guitarss, "motion", true);
    props::playParticles(oragne);
    props::playParticles(purple);
    props::playParticles(blue);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // All three colours and the animation share this one timer, so they end together after 4.
    invoke("restguitar", 4.0F);
}

void testtube_animation_controller::restguitar() {
    props::setAnimatorBool(guitarss, "motion", false);
    props::stopParticles(oragne);
    props::stopParticles(purple);
    props::stopParticles(blue);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void testtube_animation_controller::describe(TypeBuilder<testtube_animation_controller>& type) {
    type.field("oragne", &testtube_animation_controller::oragne)
        .field("purple", &testtube_animation_controller::purple)
        .field("blue", &testtube_animation_controller::blue)
        .field("btn", &testtube_animation_controller::btn)
        .field("guitarss", &testtube_animation_controller::guitarss)
        .field("check_door_is_open_or_close", &testtube_animation_controller::check_door_is_open_or_close)
        .operation("restguitar", &testtube_animation_controller::restguitar);
}

// Readies the particles, the flag and the sound, but leaves btn as the scene has it; the collider
// is first switched by a tap.
void sekeleton_animation::start() {
    props::stopParticles(beatparticle);
    check_door_is_open_or_close = true;
    myAudioSource = props::takeOwnSource(gameObject(), sekeleton);
}

bool sekeleton_animation::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void sekeleton_animation::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playSource(myAudioSource);
    props::setAnimatorBool(guitarss, "motion", true);
    props::playParticles(beatparticle);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // A longer animation or sound needs a longer delay here, because restguitar cuts both off
    // after 1.48.
    invoke("restguitar", 1.48F);
}

void sekeleton_animation::restguitar() {
    props::stopSource(myAudioSource);
    props::setAnimatorBool(guitarss, "motion", false);
    props::stopParticles(beatparticle);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void sekeleton_animation::describe(TypeBuilder<sekeleton_animation>& type) {
    type.field("sekeleton", &sekeleton_animation::sekeleton)
        .field("beatparticle", &sekeleton_animation::beatparticle)
        .field("btn", &sekeleton_animation::btn)
        .field("guitarss", &sekeleton_animation::guitarss)
        .field("check_door_is_open_or_close", &sekeleton_animation::check_door_is_open_or_close)
        .operation("restguitar", &sekeleton_animation::restguitar);
}

// The same cycle with particles alone: there is no animator or sound to reset.
void clickcatal::start() {
    props::stopParticles(oragne);
    check_door_is_open_or_close = true;
}

void clickcatal::onPointerDown() {
    // As with the test tubes, the flag blocks a second tap during the 3.0 run, independently of
    // the collider.
    if (props::isPlayPaused() || !check_door_is_open_or_close) return;
    props::playParticles(oragne);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    invoke("restguitar", 3.0F);
}

// Setting the flag again is what lets the next tap through; turning the collider on would not be
// enough.
void clickcatal::restguitar() {
    props::stopParticles(oragne);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void clickcatal::describe(TypeBuilder<clickcatal>& type) {
    type.field("oragne", &clickcatal::oragne)
        .field("btn", &clickcatal::btn)
        .field("check_door_is_open_or_close", &clickcatal::check_door_is_open_or_close)
        .operation("restguitar", &clickcatal::restguitar);
}

}  // namespace sprout::game
