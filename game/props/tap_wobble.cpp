// Tap wobble: which press counts as a tap on the object, and the damped rock that answers it.
#include "game/props/tap_wobble.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/interactable.h"
#include "game/core/ui_pointer.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game {
namespace {

// A tap lifts within this long and this near where it landed; anything else is a drag along the room.
constexpr float kTapSeconds = 0.4F;
constexpr float kTapDistance = 0.3F;
constexpr float kSwings = 2.5F;  // back-and-forth swings in one wobble

// Drawing depth of an object, as the player sees it: its first sprite's layer and order.
std::pair<int, int> depthOf(const GameObject& object) {
    if (const auto* sprite = object.getComponentInChildren<SpriteRenderer>(true)) {
        return {sortingLayerIndex(sprite->sortingLayerName), sprite->sortingOrder};
    }
    return {0, 0};
}

}  // namespace

void TapWobble::start() {
    // The hinge is the middle of the base (or of the top) of the picture, in the object's own space.
    if (const auto* sprite = gameObject().getComponent<SpriteRenderer>()) {
        const Rect rect = sprite->localRect();
        hinge_ = {rect.center().x, swingFromTop ? rect.max().y : rect.min.y};
    }
}

void TapWobble::update() {
    const Input& input = inputOf(world());
    if (input.mouseButtonDown(0) || (waitForTap && input.mouseButtonUp(0))) {
        const Camera* camera = Camera::main(world());
        if (camera != nullptr) {
            const Vec2 point = camera->screenToWorldPoint(input.mousePosition()).xy();
            const float now = static_cast<float>(world().time().time);
            if (input.mouseButtonDown(0)) {
                pressed_at_ = point;
                pressed_time_ = now;
                if (!waitForTap && isAnswerAt(point)) Wobble();
            } else if (pressed_time_ >= 0.0F && now - pressed_time_ <= kTapSeconds &&
                       (point - pressed_at_).length() <= kTapDistance && isAnswerAt(point)) {
                Wobble();
            }
        }
    }
    if (!isWobbling()) return;

    elapsed_ += world().time().deltaTime;
    if (elapsed_ >= wobbleSeconds) {
        restoreRest();
        return;
    }
    const float progress = elapsed_ / wobbleSeconds;
    const float fade = (1.0F - progress) * (1.0F - progress);
    const float wave = std::sin(2.0F * std::numbers::pi_v<float> * kSwings * progress);
    const float degrees = wobbleDegrees * wave * fade;
    const float squeeze = squash * std::fabs(wave) * fade;
    const Vec3 scale{rest_scale_.x * (1.0F + squeeze * 0.5F), rest_scale_.y * (1.0F - squeeze),
                     rest_scale_.z};
    const Quat turn = rest_rotation_ * Quat::fromEulerDegrees({0.0F, 0.0F, degrees});
    // Keep the hinge where it was: the base stays on the floor, the top stays on its nail.
    const Vec3 restHinge = rest_rotation_.rotate({hinge_.x * rest_scale_.x, hinge_.y * rest_scale_.y, 0.0F});
    const Vec3 movedHinge = turn.rotate({hinge_.x * scale.x, hinge_.y * scale.y, 0.0F});
    transform().setLocalScale(scale);
    transform().setLocalRotation(turn);
    transform().setLocalPosition(rest_position_ + restHinge - movedHinge);
}

void TapWobble::onDisable() {
    if (isWobbling()) restoreRest();
}

void TapWobble::Wobble() {
    if (SoundManager::instance != nullptr && !tapSound.isNone()) SoundManager::instance->PlayEffect(tapSound);
    if (wobbleDegrees == 0.0F && squash == 0.0F) return;
    // A tap during a wobble starts it over from the pose it rests in.
    if (!isWobbling()) {
        rest_position_ = transform().localPosition();
        rest_rotation_ = transform().localRotation();
        rest_scale_ = transform().localScale();
    }
    elapsed_ = 0.0F;
}

bool TapWobble::isAnswerAt(Vec2 point) {
    if (super_market_canvas_controller::check_pause_is_true || isAnyUiUnderPointer(world())) return false;
    PhysicsWorld* physics = world().findService<PhysicsWorld>();
    if (physics == nullptr) return false;
    bool onMe = false;
    const auto myDepth = depthOf(gameObject());
    for (Collider2D* collider : physics->overlapCircleAll(point, 0.01F)) {
        GameObject& object = collider->gameObject();
        // A finger on something a child carries picks that up; the furniture under it keeps still.
        if (const auto* carried = object.getComponent<Interactable>();
            carried != nullptr && carried->isAllowToDrag)
            return false;
        const auto* other = object.getComponent<TapWobble>();
        if (other == this) {
            onMe = true;
        } else if (other != nullptr && other->enabled() && depthOf(object) > myDepth) {
            return false;  // something nearer the viewer answers
        }
    }
    return onMe;
}

void TapWobble::restoreRest() {
    elapsed_ = -1.0F;
    transform().setLocalScale(rest_scale_);
    transform().setLocalRotation(rest_rotation_);
    transform().setLocalPosition(rest_position_);
}

void TapWobble::describe(TypeBuilder<TapWobble>& type) {
    type.field("tapSound", &TapWobble::tapSound)
        .field("wobbleDegrees", &TapWobble::wobbleDegrees)
        .field("squash", &TapWobble::squash)
        .field("wobbleSeconds", &TapWobble::wobbleSeconds)
        .field("swingFromTop", &TapWobble::swingFromTop)
        .field("waitForTap", &TapWobble::waitForTap)
        .operation("Wobble", &TapWobble::Wobble);
}

}  // namespace sprout::game
