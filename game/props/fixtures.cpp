// The toppled chair, the shop trolley and its cancel button, and the stand.
#include "game/props/fixtures.h"

#include "engine/tween/tween.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Moves a prop to a fixed pose on a tap, hands trolley objects between parents, and switches a
// stand's colliders as its holder fills and empties. The first two components act within the press
// itself. The cancel button's press only flips i, and its update applies the matching pictures and
// parent on each unpaused frame. The stand takes no press: its update watches the holder's child
// count and acts when that changes between none and some.
void reset_chair_to_it_posiotion::start() {
    props::setColliderEnabled(chaircollideroff, false);
}

void reset_chair_to_it_posiotion::onPointerDown() {
    if (props::isPlayPaused()) return;
    props::playEffect(pl);
    // Goes off before the tweens start, so this collider takes no further press while the prop is
    // moving.
    props::setColliderEnabled(my_will_be_off_after_done, false);
    TweenRunner& tweens = tweensOf(world());
    tweens.moveTo(gameObject(), {1.02F, -1.49F, 0}, 1.0F);
    // The move and the turn are both given 1 s, so the completion on the turn alone serves for the
    // two of them.
    tweens.rotateTo(gameObject(), {0, 0, 103.44F}, 1.0F).onComplete([this] {
        if (reset_chair_to_it_posiotion* done = myscripte_to_off_after_done.get()) done->setEnabled(false);
        // Off since start, this collider comes on only once the prop has reached its final pose.
        props::setColliderEnabled(chaircollideroff, true);
    });
}

void reset_chair_to_it_posiotion::describe(TypeBuilder<reset_chair_to_it_posiotion>& type) {
    type.field("pl", &reset_chair_to_it_posiotion::pl)
        .field("myscripte_to_off_after_done", &reset_chair_to_it_posiotion::myscripte_to_off_after_done)
        .field("my_will_be_off_after_done", &reset_chair_to_it_posiotion::my_will_be_off_after_done)
        .field("chaircollideroff", &reset_chair_to_it_posiotion::chaircollideroff);
}

void rolling_cart_click_to_active::start() {
    // The resting state is no button and a live cartcol; a press reverses both, so the two are not
    // on together.
    props::setObjectActive(btn_to_cancle, false);
    props::setColliderEnabled(cartcol, true);
}

void rolling_cart_click_to_active::onPointerDown() {
    props::setObjectActive(btn_to_cancle, true);
    props::setColliderEnabled(cartcol, false);
    GameObject* parent = newParent.get();
    // An empty newParent gives a null parent, the same target the cancel button uses to set its
    // carts free.
    Transform* parentTransform = parent != nullptr ? &parent->transform() : nullptr;
    transform().setParent(parentTransform, true);
    // The lid is parented separately to the same target, so it ends up beside this object, not
    // under it.
    if (GameObject* lid = clid.get()) lid->transform().setParent(parentTransform, true);
}

void rolling_cart_click_to_active::describe(TypeBuilder<rolling_cart_click_to_active>& type) {
    type.field("newParent", &rolling_cart_click_to_active::newParent)
        .field("clid", &rolling_cart_click_to_active::clid)
        .field("cartcol", &rolling_cart_click_to_active::cartcol)
        .field("btn_to_cancle", &rolling_cart_click_to_active::btn_to_cancle);
}

void button_to_cancle_cart_use::start() {
    // Overrides the value i may have been given as a described field, so play begins with the
    // trolley free.
    i = 1;
    props::setObjectActive(tick, true);
    props::setObjectActive(cross, false);
}

// Only the state changes here; update does the visible work. An i other than 1 or 2 is left alone
// by both.
void button_to_cancle_cart_use::onPointerDown() {
    if (props::isPlayPaused()) return;
    if (i == 1) {
        i = 2;
    } else if (i == 2) {
        i = 1;
    }
}

void button_to_cancle_cart_use::update() {
    if (props::isPlayPaused() || (i != 1 && i != 2)) return;
    const bool riding = i == 2;
    props::setObjectActive(tick, !riding);
    props::setObjectActive(cross, riding);
    GameObject* parent = riding ? newpartent.get() : nullptr;
    // Without this return, an empty newpartent would leave the target null and the loop would free
    // the carts instead of letting them ride.
    if (riding && parent == nullptr) return;
    Transform* target = parent != nullptr ? &parent->transform() : nullptr;
    for (const ObjectRef& cart : {cart1, cart2}) {
        GameObject* found = cart.get();
        // Reparenting only when it changes keeps the trolley's world stamp quiet while it stands.
        if (found != nullptr && found->transform().parent() != target)
            found->transform().setParent(target, true);
    }
}

void button_to_cancle_cart_use::describe(TypeBuilder<button_to_cancle_cart_use>& type) {
    type.field("cart1", &button_to_cancle_cart_use::cart1)
        .field("cart2", &button_to_cancle_cart_use::cart2)
        .field("newpartent", &button_to_cancle_cart_use::newpartent)
        .field("i", &button_to_cancle_cart_use::i)
        .field("tick", &button_to_cancle_cart_use::tick)
        .field("cross", &button_to_cancle_cart_use::cross);
}

void isuees_stand::start() {
    props::setColliderEnabled(hide_ground, true);
    hasChild = false;
}

// Switches hide_ground and the stand's own box together, so the two agree; a stand without a box
// switches only hide_ground.
void isuees_stand::setStandEnabled(bool enabled) {
    props::setColliderEnabled(hide_ground, enabled);
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(enabled);
}

void isuees_stand::update() {
    const GameObject* holder = myChild.get();
    if (holder == nullptr) return;
    // The current count is compared with the remembered hasChild, so the colliders are switched
    // only on a change. Going from one child to two does nothing; a holder already filled at the
    // start counts as a change on the first update.
    const bool holds = holder->transform().childCount() > 0;
    if (!holds && hasChild) {
        setStandEnabled(true);
        hasChild = false;
    } else if (holds && !hasChild) {
        hasChild = true;
        setStandEnabled(false);
    }
}

void isuees_stand::describe(TypeBuilder<isuees_stand>& type) {
    type.field("hide_ground", &isuees_stand::hide_ground).field("myChild", &isuees_stand::myChild);
}

}  // namespace sprout::game
