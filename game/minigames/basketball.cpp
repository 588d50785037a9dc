// The net's swish, the ball's hop and the ball's own draggable component.
#include "game/minigames/basketball.h"

#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
// Reacts to the ball's trigger contacts, told apart by the other object's tag. Touching
// "basketnet" after a release sets the net animator's "motion" flag, and a delayed restbool()
// clears it; touching "bounce" while the finger is down lifts the ball once. Two components can
// move the net: one remembers the release from update(), the other asks the input at the moment of
// contact.
constexpr float kSwishSeconds = 1.0F;
constexpr float kHopHeight = 3.0F;
}  // namespace

void check_basketball_collider::start() {
    check_mouse_button_release_or_not = false;
}

void check_basketball_collider::update() {
    const Input& input = inputOf(world());
    // Press is handled before release, so if both fall in one frame the flag ends up true.
    if (input.mouseButtonDown(0)) check_mouse_button_release_or_not = false;
    if (input.mouseButtonUp(0)) check_mouse_button_release_or_not = true;
}

void check_basketball_collider::onTriggerEnter2D(Collider2D& other) {
    // A ball carried through the net by a finger still down does not count.
    if (!other.gameObject().compareTag("basketnet") || !check_mouse_button_release_or_not) return;
    log::info("basketball collide");
    props::setAnimatorBool(basketball_net, "motion", true);
    // The string has to match the operation name registered in describe().
    invoke("restbool", kSwishSeconds);
}

void check_basketball_collider::restbool() {
    log::info("reset basket net");
    props::setAnimatorBool(basketball_net, "motion", false);
}

void check_basketball_collider::describe(TypeBuilder<check_basketball_collider>& type) {
    type.field("basketball_net", &check_basketball_collider::basketball_net)
        .field("check_mouse_button_release_or_not",
               &check_basketball_collider::check_mouse_button_release_or_not)
        .operation("restbool", &check_basketball_collider::restbool);
}

void bounce_ball::start() {
    stopbounce = false;
}

void bounce_ball::update() {
    const Input& input = inputOf(world());
    // A new press allows one hop; letting go blocks hopping, so a dropped ball does not jump.
    if (input.mouseButtonDown(0)) stopbounce = false;
    if (input.mouseButtonUp(0)) stopbounce = true;
}

void bounce_ball::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("bounce") || stopbounce) return;
    const Vec3 position = transform().worldPosition();
    // Moves the ball at once, without a tween: from y 1.5 it goes to 4.5. Its z becomes 0.
    transform().setWorldPosition({position.x, position.y + kHopHeight, 0});
    // Without this the ball could hop again on its next contact during the same press.
    stopbounce = true;
    log::info("basket ball collide with ground");
}

void intertacble2_for_basketball::onTriggerEnter2D(Collider2D& other) {
    // Contact must come in the very frame of the release, as no flag is kept here.
    if (!other.gameObject().compareTag("basketnet") || !inputOf(world()).mouseButtonUp(0)) return;
    props::setAnimatorBool(basketball_net, "motion", true);
    invoke("restbool", kSwishSeconds);
}

void intertacble2_for_basketball::restbool() {
    props::setAnimatorBool(basketball_net, "motion", false);
}

void intertacble2_for_basketball::describe(TypeBuilder<intertacble2_for_basketball>& type) {
    using T = intertacble2_for_basketball;
    type.field("basketball_net", &T::basketball_net);
    // Adds the fields of the draggable base between this class's own entries.
    describeDraggable(type);
    type.operation("restbool", &T::restbool);
}

}  // namespace sprout::game
