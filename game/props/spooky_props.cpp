// The pop-out, the ghost and the spider.
#include "game/props/spooky_props.h"

#include <string>

#include "game/core/ui_pointer.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Answers taps on three props that differ in how they come back. The pop-out is a toggle, so it
// takes another tap to undo the last one. The ghost undoes its own tap through a delayed call, and
// the spider's delayed call ends only its particles. Taps are dropped while play is paused, and
// the pop-out and the ghost also ignore a tap that lands on the UI.
void click_scary_animation::start() {
    check_door_is_open_or_close = false;
}

bool click_scary_animation::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void click_scary_animation::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    // The flag is set while a tap has hidden the object. It is false after start, so the first tap
    // deactivates anim and sets the flag, and the second activates anim and clears it.
    if (check_door_is_open_or_close) {
        props::setObjectActive(anim, true);
        check_door_is_open_or_close = false;
    } else {
        props::setObjectActive(anim, false);
        check_door_is_open_or_close = true;
    }
}

void click_scary_animation::describe(TypeBuilder<click_scary_animation>& type) {
    type.field("btn", &click_scary_animation::btn)
        .field("anim", &click_scary_animation::anim)
        .field("check_door_is_open_or_close", &click_scary_animation::check_door_is_open_or_close);
}

// Returns pointers to this component's own fields, so the array must not outlive the component.
// Another layer needs a new field, an entry here, a larger array size in both places and a line in
// describe.
std::array<const ComponentRef<SpriteRenderer>*, 15> click_wanish_ghost::layers() const {
    return {&layer1, &layer2,  &layer3,  &layer4,  &layer5,  &layer6,  &layer7, &layer8,
            &layer9, &layer10, &layer11, &layer12, &layer13, &layer14, &layer15};
}

// Gives all the layers the same target alpha and duration, so that a ghost built from 15 sprites
// fades as one picture.
void click_wanish_ghost::fadeLayers(float alpha) {
    for (const ComponentRef<SpriteRenderer>* layer : layers())
        props::fadeSprite(world(), *layer, alpha, 1.0F);
}

bool click_wanish_ghost::IsPointerOverUIObject() {
    return isAnyUiUnderPointer(world());
}

void click_wanish_ghost::onPointerDown() {
    if (IsPointerOverUIObject() || props::isPlayPaused()) return;
    // Switched off until resetghost, so that the vanished ghost takes no taps and no second return
    // is queued.
    props::setColliderEnabled(thisisme, false);
    fadeLayers(0.0F);
    // The string must stay the same as the operation name given in describe.
    invoke("resetghost", 10.0F);
}

// The collider comes back as the fade-in begins, not when it ends, so a tap can count while the
// ghost is still reappearing.
void click_wanish_ghost::resetghost() {
    props::setColliderEnabled(thisisme, true);
    fadeLayers(1.0F);
}

void click_wanish_ghost::describe(TypeBuilder<click_wanish_ghost>& type) {
    type.field("layer1", &click_wanish_ghost::layer1)
        .field("layer2", &click_wanish_ghost::layer2)
        .field("layer3", &click_wanish_ghost::layer3)
        .field("layer4", &click_wanish_ghost::layer4)
        .field("layer5", &click_wanish_ghost::layer5)
        .field("layer6", &click_wanish_ghost::layer6)
        .field("layer7", &click_wanish_ghost::layer7)
        .field("layer8", &click_wanish_ghost::layer8)
        .field("layer9", &click_wanish_ghost::layer9)
        .field("layer10", &click_wanish_ghost::layer10)
        .field("layer11", &click_wanish_ghost::layer11)
        .field("layer12", &click_wanish_ghost::layer12)
        .field("layer13", &click_wanish_ghost::layer13)
        .field("layer14", &click_wanish_ghost::layer14)
        .field("layer15", &click_wanish_ghost::layer15)
        .field("thisisme", &click_wanish_ghost::thisisme)
        .operation("resetghost", &click_wanish_ghost::resetghost);
}

// Sets up the living pose explicitly, the reverse of what onPointerDown does, so the spider starts
// alive whatever state its parts were saved in.
void kill_the_spider_faster::start() {
    props::setColliderEnabled(spider_is_dead_off_the_collisder, true);
    if (Animator* walking = moves.get()) walking->setEnabled(true);
    props::setAnimatorBool(deads, "dead", false);
    props::stopParticles(sp);
}

void kill_the_spider_faster::onPointerDown() {
    if (props::isPlayPaused()) return;
    props::playEffect(tap);
    props::setColliderEnabled(spider_is_dead_off_the_collisder, false);
    // Walking and dying run on separate animator references, so the walk is switched off before
    // the other one is told to play the death.
    if (Animator* walking = moves.get()) walking->setEnabled(false);
    props::setAnimatorBool(deads, "dead", true);
    props::playParticles(sp);
    // Ends the particle burst after 0.4. The collider and the walk stay off until start runs
    // again.
    invoke("inokemetostopparticle", 0.4F);
}

void kill_the_spider_faster::inokemetostopparticle() {
    props::stopParticles(sp);
}

void kill_the_spider_faster::describe(TypeBuilder<kill_the_spider_faster>& type) {
    type.field("tap", &kill_the_spider_faster::tap)
        .field("moves", &kill_the_spider_faster::moves)
        .field("deads", &kill_the_spider_faster::deads)
        .field("spider_is_dead_off_the_collisder", &kill_the_spider_faster::spider_is_dead_off_the_collisder)
        .field("sp", &kill_the_spider_faster::sp)
        .operation("inokemetostopparticle", &kill_the_spider_faster::inokemetostopparticle);
}

}  // namespace sprout::game
