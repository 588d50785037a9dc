// The broom, the chalks, the blackboard picture and the dirt.
#include "game/minigames/drawing_and_cleaning.h"

#include <string_view>

#include "game/minigames/finger_drag.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
// Handles dragging the broom and the chalk, fading the blackboard picture, and wearing away dirt.
// Both tools follow the same path: a press is accepted or refused in pressTaken_, drags move the
// tool with camera panning off, and the release turns panning on and sends the tool back to where
// start() found it. The board fades its picture out or in by turns and raises OnWipe when wiping.
// Dirt loses opacity whenever its tagged collider enters the broom's trigger.
void setCameraPanEnabled(const ComponentRef<CameraController>& camera, bool enabled) {
    if (CameraController* found = camera.get()) found->setEnabled(enabled);
}
}  // namespace

void broom_controller::start() {
    instial = transform().worldPosition();
    props::setAnimatorBool(broomsc, "motion", false);
    targetlock = false;
}

void broom_controller::onPointerDown() {
    // Cleared first, so after a press refused by a pause the drag and release that follow are
    // ignored.
    pressTaken_ = false;
    if (props::isPlayPaused()) return;
    // Caught again on its way back: the finger has it now, not the way back.
    tweensOf(world()).kill(goingBack_);
    props::playEffect(tapsound);
    // Taken after the return tween is killed, so it fits the place where the broom was caught.
    offset = minigames::fingerDragOffset(*this);
    pressTaken_ = true;
}

void broom_controller::onPointerDrag() {
    if (props::isPlayPaused() || !pressTaken_ || lockdrag || targetlock) return;
    // Otherwise the same finger would pan the camera along with the broom.
    setCameraPanEnabled(cm, false);
    minigames::followFinger(*this, offset);
    props::setAnimatorBool(broomsc, "motion", true);
}

void broom_controller::onPointerUp() {
    if (props::isPlayPaused() || !pressTaken_ || targetlock || locks) return;
    pressTaken_ = false;
    setCameraPanEnabled(cm, true);
    // The handle is kept so that a new press can stop the one-second way back.
    goingBack_ = tweensOf(world()).moveTo(gameObject(), instial, 1.0F);
    props::setAnimatorBool(broomsc, "motion", false);
}

void broom_controller::describe(TypeBuilder<broom_controller>& type) {
    type.field("tapsound", &broom_controller::tapsound)
        .field("cm", &broom_controller::cm)
        .field("broomsc", &broom_controller::broomsc);
}

void ChalkDrag::start() {
    instial = transform().worldPosition();
    targetlock = false;
}

bool ChalkDrag::insideArea() const {
    const Vec3 position = transform().worldPosition();
    const double x = position.x;
    const double y = position.y;
    // The comparisons are strict: a chalk exactly on an edge counts as outside.
    return area_.left < x && x < area_.right && area_.bottom < y && y < area_.top;
}

void ChalkDrag::onPointerDown() {
    pressTaken_ = false;
    if (props::isPlayPaused() || targetlock || !insideArea()) return;
    offset = minigames::fingerDragOffset(*this);
    pressTaken_ = true;
}

void ChalkDrag::onPointerDrag() {
    // Cleared before the checks, so a refused drag also ends the stroke for whoever asks
    // isDrawing().
    drawing_ = false;
    // The area is tested before the move, so one step may carry the chalk just outside. Further
    // drags are then refused until the release puts it back.
    if (props::isPlayPaused() || !pressTaken_ || targetlock || !insideArea()) return;
    setCameraPanEnabled(cm, false);
    minigames::followFinger(*this, offset);
    drawing_ = true;
}

void ChalkDrag::onPointerUp() {
    // Comes before the pause check, so a release during a pause still ends the stroke.
    drawing_ = false;
    // Let go anywhere, the chalk is back at its start: also one left outside its part of the board by a
    // release during a pause, which no press can take any more.
    if (props::isPlayPaused() || targetlock || locks) return;
    pressTaken_ = false;
    setCameraPanEnabled(cm, true);
    transform().setWorldPosition(instial);
}

void black_borad_drawing::start() {
    // True means the picture is showing, so the first press wipes it.
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
}

void black_borad_drawing::onPointerDown() {
    if (props::isPlayPaused()) return;
    // Off until the fade is done, so a press on it cannot start a second fade halfway.
    props::setColliderEnabled(btn, false);
    // Copied because the flag changes when the fade ends, and the callback needs the value from
    // the press.
    const bool wipe = check_door_is_open_or_close;
    constexpr float kFadeSeconds = 1.0F;
    // Raised with the same duration just before the picture's fade, so listeners can fade along
    // with it. Bringing the picture back raises nothing.
    if (wipe) OnWipe.raise(kFadeSeconds);
    props::fadeSprite(world(), thisisme, wipe ? 0.0F : 1.0F, kFadeSeconds, [this, wipe] {
        props::setColliderEnabled(btn, true);
        check_door_is_open_or_close = !wipe;
    });
}

void black_borad_drawing::describe(TypeBuilder<black_borad_drawing>& type) {
    type.field("btn", &black_borad_drawing::btn)
        .field("thisisme", &black_borad_drawing::thisisme)
        .field("check_door_is_open_or_close", &black_borad_drawing::check_door_is_open_or_close);
}

void broom_collsion_check::start() {
    // Full opacity at the start, whatever values the scene holds for these fields.
    chk1 = chk2 = chk3 = chk4 = chk5 = 1.0F;
}

void broom_collsion_check::onTriggerEnter2D(Collider2D& other) {
    struct Dirt {
        std::string_view tag;
        float* opacity;
        const ComponentRef<SpriteRenderer>* sprite;
    };
    // Ties each tag to its own opacity counter and sprite; a new kind of dirt needs a row here and
    // fields for both.
    const Dirt dirt[] = {{"skull", &chk1, &m1},
                         {"bone1", &chk2, &m2},
                         {"bone2", &chk3, &m3},
                         {"eye1", &chk4, &m4},
                         {"eye2", &chk5, &m5}};
    for (const Dirt& piece : dirt) {
        if (!other.gameObject().compareTag(piece.tag)) continue;
        // The counter, not the sprite's present alpha, sets the next target: the first contact
        // fades to 0.8, and a second one during that fade aims for about 0.6.
        if (*piece.opacity > 0.0F) {
            *piece.opacity -= 0.2F;
            props::fadeSprite(world(), *piece.sprite, *piece.opacity, 1.0F);
        }
        // The first matching tag ends the search, even if that dirt is already gone.
        return;
    }
}

void broom_collsion_check::describe(TypeBuilder<broom_collsion_check>& type) {
    type.field("m1", &broom_collsion_check::m1)
        .field("m2", &broom_collsion_check::m2)
        .field("m3", &broom_collsion_check::m3)
        .field("m4", &broom_collsion_check::m4)
        .field("m5", &broom_collsion_check::m5)
        .field("chk1", &broom_collsion_check::chk1)
        .field("chk2", &broom_collsion_check::chk2)
        .field("chk3", &broom_collsion_check::chk3)
        .field("chk4", &broom_collsion_check::chk4)
        .field("chk5", &broom_collsion_check::chk5);
}

}  // namespace sprout::game
