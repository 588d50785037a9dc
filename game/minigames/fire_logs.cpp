// The logs and the fire.
#include "game/minigames/fire_logs.h"

#include "game/minigames/finger_drag.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
constexpr int kLogDraggedOrder = 35;
}

void FireLog::start() {
    props::setAnimatorBool(fire, "motion", false);
    props::setObjectActive(animateroll, false);
    instial = transform().worldPosition();
    targetlock = false;
}

void FireLog::setOrder(int order) {
    if (SpriteRenderer* sprite = bolw.get()) sprite->sortingOrder = order;
}

void FireLog::onPointerDown() {
    pressTaken_ = false;
    if (props::isPlayPaused() || targetlock) return;
    // Caught again on its way back to the pile: the finger has it now.
    tweensOf(world()).kill(goingBack_);
    props::playEffect(tapsound);
    offset = minigames::fingerDragOffset(*this);
    pressTaken_ = true;
}

void FireLog::onPointerDrag() {
    if (props::isPlayPaused() || !pressTaken_) return;
    if (targetlock) {
        setOrder(kLogDraggedOrder);
        return;
    }
    CameraController::stop = true;
    setOrder(kLogDraggedOrder);
    minigames::followFinger(*this, offset);
}

void FireLog::onPointerUp() {
    if (props::isPlayPaused() || targetlock || locks || !pressTaken_) return;
    pressTaken_ = false;
    CameraController::stop = false;
    setOrder(resting_order_);
    goingBack_ = tweensOf(world()).moveTo(gameObject(), instial, 1.0F);
}

void FireLog::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("firebox") || targetlock) return;
    tweensOf(world()).kill(goingBack_);
    // Back on its pile after the burn, the log waits for a new press: the finger that brought it to the
    // fire does not carry it off again.
    pressTaken_ = false;
    invoke("invokesds", 0.5F);
    targetlock = true;
    props::setSpriteAlpha(bolw, 0.0F);
    props::setObjectActive(animateroll, true);
    props::setAnimatorBool(fire, "motion", true);
    invoke("nextstate", 1.0F);
}

void FireLog::invokesds() {
    CameraController::stop = false;
}

void FireLog::nextstate() {
    props::setAnimatorBool(fire, "motion", false);
    setOrder(resting_order_);
    props::setObjectActive(animateroll, false);
    props::setSpriteAlpha(bolw, 1.0F);
    targetlock = false;
    transform().setWorldPosition(instial);
}

}  // namespace sprout::game
