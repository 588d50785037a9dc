// The knife, the apple, the milk glass, the juicer and the juicer's fruit sensor.
#include "game/minigames/juice_recipe.h"

#include "game/minigames/finger_drag.h"
#include "game/props/prop_actions.h"
#include "game/props/shared_counters.h"

namespace sprout::game {

namespace {

// Runs a four-step recipe on the shared counter state::update: a prop ignores a press unless the
// counter holds its own number, and finishing a step raises it, from 1 for the knife through 2, 3
// and 4 to 5. A press sets off the knife or the juicer, while the apple and the glass are dragged
// until they touch a collider tagged juice. What follows is spread over time by invoke, which
// calls methods by name, so locks and disabled colliders cover the gap until the counter moves.
// check_juicer_machine stands apart: it records that something tagged fruit touched its trigger.
constexpr int kRecipeDraggedOrder = 35;
constexpr int kRecipeRestingOrder = 2;
// Used both at the contact and by later drags, so a finger still down cannot pull the glass away
// from the spot where it tilts.
constexpr Vec3 kPouringPoint{-3.91F, 2.44F, 0};

// A reference that yields null is skipped, so a prop without a sprite still gets through its step.
void setOrder(const ComponentRef<SpriteRenderer>& sprite, int order) {
    if (SpriteRenderer* found = sprite.get()) found->sortingOrder = order;
}

}  // namespace

// ---- Step 1: the knife.

void knife_state_1::start() {
    props::setColliderEnabled(my_collider, true);
    myAudioSource = props::takeOwnSource(gameObject(), applecut);
}

void knife_state_1::onPointerDown() {
    if (props::isPlayPaused() || state::update != 1) return;
    props::playEffect(tap);
    props::playSource(myAudioSource);
    tweensOf(world()).rotateTo(gameObject(), {0, 0, 39.03F}, 1.0F);
    // The counter stays at 1 for the second the cut lasts, so the step check alone would take
    // another tap; my_collider goes off at once to cover that time.
    props::setColliderEnabled(my_collider, false);
    props::setObjectActive(previous_indector, false);
    // Matches the one-second rotation above: the knife has reached 39.03 degrees when thisrunnext
    // starts turning it back to 0.
    invoke("thisrunnext", 1.0F);
}

void knife_state_1::thisrunnext() {
    props::stopSource(myAudioSource);
    TweenRunner& tweens = tweensOf(world());
    // milk_glass::nextstate runs the opposite pair of tweens on its own cap and caps, back to 0
    // degrees and to opacity 1.
    if (GameObject* lid = cap.get()) tweens.rotateTo(*lid, {0, 0, -90.0F}, 1.0F);
    props::fadeSprite(world(), caps, 0.0F, 2.0F);
    state::update = 2;
    props::setObjectActive(show_next_apple, true);
    props::fadeSprite(world(), Me, 0.0F, 1.0F);
    tweens.rotateTo(gameObject(), {0, 0, 0}, 1.0F);
    props::setObjectActive(off_apple, false);
    props::setObjectActive(next_indector, true);
}

// The operation name has to stay equal to the string that onPointerDown passes to invoke.
void knife_state_1::describe(TypeBuilder<knife_state_1>& type) {
    type.field("tap", &knife_state_1::tap)
        .field("applecut", &knife_state_1::applecut)
        .field("previous_indector", &knife_state_1::previous_indector)
        .field("next_indector", &knife_state_1::next_indector)
        .field("off_apple", &knife_state_1::off_apple)
        .field("show_next_apple", &knife_state_1::show_next_apple)
        .field("my_collider", &knife_state_1::my_collider)
        .field("Me", &knife_state_1::Me)
        .field("cap", &knife_state_1::cap)
        .field("caps", &knife_state_1::caps)
        .operation("thisrunnext", &knife_state_1::thisrunnext);
}

// ---- Step 2: the apple.

void apple_move_state2::start() {
    props::setObjectActive(animateroll, false);
    // Home is read once, here, and not at each press, so an apple caught halfway back still
    // returns to the same place.
    instial = transform().worldPosition();
    targetlock = false;
}

void apple_move_state2::onPointerDown() {
    // Cleared before the checks, so a refused press also refuses the drags and the release that
    // follow it, even if the pause ends meanwhile.
    pressTaken_ = false;
    if (props::isPlayPaused() || state::update != 2 || targetlock) return;
    // A return still running would go on moving the apple against the finger.
    tweensOf(world()).kill(goingBack_);
    props::playEffect(tap);
    props::setObjectActive(previous_indector, false);
    props::setObjectActive(next_indector, true);
    // With the apple at x 5 and the finger at x 4.8 the offset is 0.2, so a finger moved to 6 puts
    // the apple at 6.2.
    offset = minigames::fingerDragOffset(*this);
    pressTaken_ = true;
}

void apple_move_state2::onPointerDrag() {
    if (props::isPlayPaused() || state::update != 2 || !pressTaken_) return;
    if (targetlock) {
        setOrder(bolw, kRecipeDraggedOrder);
        return;
    }
    props::setObjectActive(next_indector, true);
    props::setObjectActive(previous_indector, false);
    // Lowered again by the release or, after a contact, by invokesds, because onPointerUp then
    // returns early.
    CameraController::stop = true;
    setOrder(bolw, kRecipeDraggedOrder);
    minigames::followFinger(*this, offset);
}

void apple_move_state2::onPointerUp() {
    if (props::isPlayPaused() || state::update != 2 || targetlock || locks || !pressTaken_) return;
    pressTaken_ = false;
    props::setObjectActive(next_indector, false);
    props::setObjectActive(previous_indector, true);
    CameraController::stop = false;
    setOrder(bolw, kRecipeRestingOrder);
    // The id is kept because the glide can be cut short in two ways: by a new press, or by a
    // contact on the way home.
    goingBack_ = tweensOf(world()).moveTo(gameObject(), instial, 1.0F);
}

void apple_move_state2::onTriggerEnter2D(Collider2D& other) {
    // Once in the juicer the apple stays there: a second contact would run the next step twice.
    if (!other.gameObject().compareTag("juice") || targetlock) return;
    tweensOf(world()).kill(goingBack_);
    // The finger that brought it here no longer drives it.
    pressTaken_ = false;
    invoke("invokesds", 0.5F);
    // For the second until nextstate this turns away presses, releases and further contacts.
    targetlock = true;
    // Only the opacity goes; the object stays active until nextstate switches it off.
    props::setSpriteAlpha(bolw, 0.0F);
    props::setObjectActive(animateroll, true);
    invoke("nextstate", 1.0F);
}

void apple_move_state2::invokesds() {
    CameraController::stop = false;
}

// Puts order, opacity, lock and position back before switching the object off, so an apple
// activated again is visible, at its start and free to be pressed at step 2. Moving the counter to
// 3 hands over to the glass.
void apple_move_state2::nextstate() {
    state::update = 3;
    props::setObjectActive(next_indector2, true);
    props::setObjectActive(next_indector, false);
    props::setObjectActive(previous_indector, false);
    setOrder(bolw, kRecipeRestingOrder);
    props::setSpriteAlpha(bolw, 1.0F);
    targetlock = false;
    transform().setWorldPosition(instial);
    gameObject().setActive(false);
}

void apple_move_state2::describe(TypeBuilder<apple_move_state2>& type) {
    type.field("tap", &apple_move_state2::tap)
        .field("cm", &apple_move_state2::cm)
        .field("lookfor", &apple_move_state2::lookfor)
        .field("animateroll", &apple_move_state2::animateroll)
        .field("previous_indector", &apple_move_state2::previous_indector)
        .field("next_indector", &apple_move_state2::next_indector)
        .field("next_indector2", &apple_move_state2::next_indector2)
        .field("bolw", &apple_move_state2::bolw)
        .operation("invokesds", &apple_move_state2::invokesds)
        .operation("nextstate", &apple_move_state2::nextstate);
}

// ---- Step 3: the milk glass.

void milk_glass::start() {
    props::stopParticles(sp);
    myAudioSource = props::takeOwnSource(gameObject(), milk);
    instial = transform().worldPosition();
    targetlock = false;
}

void milk_glass::onPointerDown() {
    pressTaken_ = false;
    if (props::isPlayPaused() || state::update != 3 || targetlock) return;
    tweensOf(world()).kill(goingBack_);
    props::playEffect(tap);
    props::setObjectActive(previous_indector, false);
    props::setObjectActive(next_indector, true);
    offset = minigames::fingerDragOffset(*this);
    pressTaken_ = true;
}

void milk_glass::onPointerDrag() {
    if (props::isPlayPaused() || state::update != 3 || !pressTaken_) return;
    // Unlike the apple, the glass keeps pressTaken_ after the contact, so drags of the same finger
    // still arrive here and are answered by pinning it to the pouring point.
    if (targetlock) {
        setOrder(bolw, kRecipeDraggedOrder);
        transform().setWorldPosition(kPouringPoint);
        return;
    }
    props::setObjectActive(next_indector, true);
    props::setObjectActive(previous_indector, false);
    CameraController::stop = true;
    setOrder(bolw, kRecipeDraggedOrder);
    minigames::followFinger(*this, offset);
}

void milk_glass::onPointerUp() {
    if (props::isPlayPaused() || state::update != 3 || targetlock || locks || !pressTaken_) return;
    pressTaken_ = false;
    props::setObjectActive(next_indector, false);
    props::setObjectActive(previous_indector, true);
    CameraController::stop = false;
    setOrder(bolw, kRecipeRestingOrder);
    // Goes home in one jump, without a tween; goingBack_ is set only by nextstate, after the pour.
    transform().setWorldPosition(instial);
}

// Counted from the contact, CameraController::stop is lowered at 0.5 s, the tilt ends at 1.0 s
// just as invokelayer starts the pour, the particles stop at 1.7 s and nextstate closes the step
// at 2.0 s. targetlock holds all that time.
void milk_glass::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("juice") || targetlock) return;
    tweensOf(world()).kill(goingBack_);
    invoke("invokesds", 0.5F);
    targetlock = true;
    invoke("invokelayer", 1.0F);
    transform().setWorldPosition(kPouringPoint);
    tweensOf(world()).rotateTo(gameObject(), {0, 0, 96.89F}, 1.0F);
}

void milk_glass::invokesds() {
    CameraController::stop = false;
}

void milk_glass::invokelayer() {
    props::playSource(myAudioSource);
    TweenRunner& tweens = tweensOf(world());
    // One level shrinks to 0 while the other grows to 1, both in the same second that nextstate
    // waits, so the levels have settled by the time the juicer may be tapped.
    if (GameObject* inGlass = milke_in_glass.get()) tweens.scaleYTo(*inGlass, 0.0F, 1.0F);
    if (GameObject* inJug = milk_in_jug.get()) tweens.scaleYTo(*inJug, 1.0F, 1.0F);
    props::playParticles(sp);
    invoke("stop", 0.7F);
    invoke("nextstate", 1.0F);
}

void milk_glass::stop() {
    props::stopParticles(sp);
}

void milk_glass::nextstate() {
    props::stopSource(myAudioSource);
    props::stopParticles(sp);
    state::update = 4;
    props::setObjectActive(next_indector2, true);
    props::setObjectActive(next_indector, false);
    props::setObjectActive(previous_indector, false);
    setOrder(bolw, kRecipeRestingOrder);
    // The tilt is undone in one step, so the glass is already upright when it glides home.
    transform().setWorldEulerAngles({0, 0, 0});
    props::setSpriteAlpha(bolw, 1.0F);
    targetlock = false;
    // Together with the counter now at 4, this keeps a finger still down from pulling at the glass
    // during the glide.
    pressTaken_ = false;
    TweenRunner& tweens = tweensOf(world());
    goingBack_ = tweens.moveTo(gameObject(), instial, 1.0F);
    if (GameObject* lid = cap.get()) tweens.rotateTo(*lid, {0, 0, 0}, 1.0F);
    props::fadeSprite(world(), caps, 1.0F, 1.0F);
    props::setColliderEnabled(me, false);
}

void milk_glass::describe(TypeBuilder<milk_glass>& type) {
    type.field("milk", &milk_glass::milk)
        .field("tap", &milk_glass::tap)
        .field("cm", &milk_glass::cm)
        .field("lookfor", &milk_glass::lookfor)
        .field("sp", &milk_glass::sp)
        .field("previous_indector", &milk_glass::previous_indector)
        .field("next_indector", &milk_glass::next_indector)
        .field("next_indector2", &milk_glass::next_indector2)
        .field("bolw", &milk_glass::bolw)
        .field("milke_in_glass", &milk_glass::milke_in_glass)
        .field("milk_in_jug", &milk_glass::milk_in_jug)
        .field("me", &milk_glass::me)
        .field("cap", &milk_glass::cap)
        .field("caps", &milk_glass::caps)
        .operation("invokesds", &milk_glass::invokesds)
        .operation("invokelayer", &milk_glass::invokelayer)
        .operation("stop", &milk_glass::stop)
        .operation("nextstate", &milk_glass::nextstate);
}

// ---- Step 4: the juicer.

void jusicer_controller::start() {
    myAudioSource = props::takeOwnSource(gameObject(), juicer);
}

void jusicer_controller::onPointerDown() {
    if (props::isPlayPaused() || state::update != 4) return;
    props::playSource(myAudioSource);
    props::playEffect(tap);
    props::setObjectActive(Apple, false);
    props::setObjectActive(fallth, false);
    props::setColliderEnabled(thisisme, false);
    props::setObjectActive(mixture, true);
    props::setObjectActive(milklayer, false);
    props::setObjectActive(indctoe, false);
    // Raised at the tap and not at the end of the blend: another tap within the 2 seconds fails
    // the step check, and no prop here answers at 5.
    state::update = 5;
    invoke("me", 2.0F);
}

// Ends the blend 2 seconds after the tap. The counter has already moved, so only the sound and the
// two swapped objects are left to settle.
void jusicer_controller::me() {
    props::stopSource(myAudioSource);
    props::setObjectActive(mixture, false);
    props::setObjectActive(milklayer, true);
}

void jusicer_controller::describe(TypeBuilder<jusicer_controller>& type) {
    type.field("juicer", &jusicer_controller::juicer)
        .field("tap", &jusicer_controller::tap)
        .field("mixture", &jusicer_controller::mixture)
        .field("milklayer", &jusicer_controller::milklayer)
        .field("thisisme", &jusicer_controller::thisisme)
        .field("indctoe", &jusicer_controller::indctoe)
        .field("fallth", &jusicer_controller::fallth)
        .field("Apple", &jusicer_controller::Apple)
        .operation("me", &jusicer_controller::me);
}

void check_juicer_machine::start() {
    // The flag is static and shared by all instances, so the start of any one of them clears it
    // for the others too.
    checkfruit_in_jug = false;
}

void check_juicer_machine::update() {
    // describe publishes the instance field and not the static flag, so a contact shows in check
    // from the next update on.
    check = checkfruit_in_jug;
}

// One touch is enough: leaving the trigger does not lower the flag again, start() does.
void check_juicer_machine::onTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().compareTag("fruit")) checkfruit_in_jug = true;
}

void check_juicer_machine::describe(TypeBuilder<check_juicer_machine>& type) {
    type.field("check", &check_juicer_machine::check);
}

}  // namespace sprout::game
