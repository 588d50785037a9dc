// Books and a picture that tilt or slide on a tap.
#include "game/props/tweened_toggles.h"

#include "engine/tween/tween.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
constexpr float kMotionSeconds = 1.0F;
}

// Sets the flag to true whatever the scene data held, so the first tap calls run with true and
// goes to the tilted or shifted pose, and the second tap comes back.
void TweenedToggle::start() {
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

void TweenedToggle::onPointerDown() {
    // Only photo1_change_efffect passes true for the guard; the book props still move while play
    // is paused.
    if (pause_guarded_ && props::isPlayPaused()) return;
    const bool flag = check_door_is_open_or_close;
    // The collider goes off before run, because run may call done at once when no book is found,
    // and that call has to be the last word on the collider.
    props::setColliderEnabled(btn, false);
    // The flag is captured by value, so done can run several times: with three books each call
    // writes the same !flag. Flipping the member instead would cancel itself out with two books.
    run(flag, [this, flag] {
        props::setColliderEnabled(btn, true);
        check_door_is_open_or_close = !flag;
    });
}

void book_aniamtor_manynooks::run(bool flagAtPress, const std::function<void()>& done) {
    const float angle = flagAtPress ? -8.5F : 0.0F;
    TweenRunner& tweens = tweensOf(world());
    bool anyBook = false;
    for (const ObjectRef& book : {book1, book2, book3}) {
        if (GameObject* found = book.get()) {
            tweens.rotateTo(*found, {0, 0, angle}, kMotionSeconds).onComplete(done);
            anyBook = true;
        }
    }
    // A shelf without its books must not stay locked.
    if (!anyBook) done();
}

void book_aniamtor_manynooks::describe(TypeBuilder<book_aniamtor_manynooks>& type) {
    type.field("book1", &book_aniamtor_manynooks::book1)
        .field("book2", &book_aniamtor_manynooks::book2)
        .field("book3", &book_aniamtor_manynooks::book3);
    describeToggle(type);
}

void book_animator::run(bool flagAtPress, const std::function<void()>& done) {
    // Only x differs: the prop slides about 0.31 units to the left and back, at a fixed y.
    const Vec3 target = flagAtPress ? Vec3{-18.36F, -1.510609F, 0} : Vec3{-18.05273F, -1.510609F, 0};
    tweensOf(world()).moveTo(gameObject(), target, kMotionSeconds).onComplete(done);
}

void books_animation_controller::run(bool flagAtPress, const std::function<void()>& done) {
    tweensOf(world())
        .rotateTo(gameObject(), {0, 0, flagAtPress ? -30.0F : 0.0F}, kMotionSeconds)
        .onComplete(done);
}

void books_animation_controller2::run(bool flagAtPress, const std::function<void()>& done) {
    const Vec3 target = flagAtPress ? Vec3{-18.15F, -0.4106086F, 0} : Vec3{-18.05273F, -0.4106086F, 0};
    tweensOf(world()).moveTo(gameObject(), target, kMotionSeconds).onComplete(done);
}

void photo1_change_efffect::run(bool flagAtPress, const std::function<void()>& done) {
    tweensOf(world())
        .rotateTo(gameObject(), {0, 0, flagAtPress ? -18.01F : 0.0F}, kMotionSeconds)
        .onComplete(done);
}

}  // namespace sprout::game
