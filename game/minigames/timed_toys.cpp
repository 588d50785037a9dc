// The guitar, the magic box and the dart.
#include "game/minigames/timed_toys.h"

#include "engine/tween/tween.h"
#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Runs three toys on one pattern: a press starts the show and switches the btn collider off, and
// the end of the show switches it on again, with check_door_is_open_or_close true while the toy is
// ready. start() puts each toy in that ready state. The guitar and the magic box are ended by
// restguitar through a delayed invoke by name, the dart by the completion of its flight. The
// collider and the flag must change together, or a toy stays half locked.
void guitar_controller::start() {
    props::stopParticles(beatparticle);
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
    myAudioSource = props::takeOwnSource(gameObject(), forloop);
}

bool guitar_controller::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void guitar_controller::onPointerDown() {
    // The flag is not read here, so for the 2 seconds of the tune it is btn being off that keeps
    // further taps away. Unlike the other two toys, the guitar also ignores a press that lands on
    // the UI.
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    props::playSource(myAudioSource);
    props::playEffect(tabsound);
    props::setAnimatorBool(guitarss, "motion", true);
    props::playParticles(beatparticle);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    invoke("restguitar", 2.0F);
}

void guitar_controller::restguitar() {
    props::stopSource(myAudioSource);
    props::setAnimatorBool(guitarss, "motion", false);
    props::stopParticles(beatparticle);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void guitar_controller::describe(TypeBuilder<guitar_controller>& type) {
    type.field("tabsound", &guitar_controller::tabsound)
        .field("forloop", &guitar_controller::forloop)
        .field("beatparticle", &guitar_controller::beatparticle)
        .field("btn", &guitar_controller::btn)
        .field("guitarss", &guitar_controller::guitarss)
        .field("check_door_is_open_or_close", &guitar_controller::check_door_is_open_or_close)
        .operation("restguitar", &guitar_controller::restguitar);
}

void magic_box_controller::start() {
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

void magic_box_controller::onPointerDown() {
    if (props::isPlayPaused() || !check_door_is_open_or_close) return;
    props::setAnimatorBool(guitarss, "motion", true);
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // The string has to match the operation registered in describe, since this call is what makes
    // the box ready again.
    invoke("restguitar", 1.6F);
}

void magic_box_controller::restguitar() {
    props::setAnimatorBool(guitarss, "motion", false);
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = true;
}

void magic_box_controller::describe(TypeBuilder<magic_box_controller>& type) {
    type.field("btn", &magic_box_controller::btn)
        .field("guitarss", &magic_box_controller::guitarss)
        .field("check_door_is_open_or_close", &magic_box_controller::check_door_is_open_or_close)
        .operation("restguitar", &magic_box_controller::restguitar);
}

void dart_through_minigame::start() {
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

void dart_through_minigame::onPointerDown() {
    if (props::isPlayPaused() || !check_door_is_open_or_close) return;
    GameObject* dart = dart_through.get();
    // Checked before anything changes: without a dart no flight would complete, and btn would stay
    // off.
    if (dart == nullptr) return;
    props::setColliderEnabled(btn, false);
    check_door_is_open_or_close = false;
    // The last flight left the dart at its end point at scale 0.8, so each throw first resets
    // both. It then moves about 1.52 right and 1.04 down in the same second in which it shrinks.
    dart->transform().setWorldPosition({-19.61F, 3.14F, 0});
    dart->transform().setLocalScale({1, 1, 1});
    TweenRunner& tweens = tweensOf(world());
    tweens.scaleTo(*dart, {0.8F, 0.8F, 1}, 1.0F);
    tweens.moveTo(*dart, {-18.08675F, 2.096127F, 0}, 1.0F).onComplete([this] {
        props::setColliderEnabled(btn, true);
        check_door_is_open_or_close = true;
    });
}

void dart_through_minigame::describe(TypeBuilder<dart_through_minigame>& type) {
    type.field("dart_through", &dart_through_minigame::dart_through)
        .field("btn", &dart_through_minigame::btn)
        .field("check_door_is_open_or_close", &dart_through_minigame::check_door_is_open_or_close);
}

}  // namespace sprout::game
