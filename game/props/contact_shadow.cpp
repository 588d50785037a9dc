// Contact shadow: where the shadow lies for a thing at rest or held, and the bounce when it settles.
#include "game/props/contact_shadow.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/graphics.h"
#include "game/characters/character_bar_controller.h"
#include "game/characters/character_manager.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"

namespace sprout::game {
namespace {

// Keeps a separate shadow object under a prop and plays a short squash when the prop comes to
// rest. Each update first tells held from released, counts still frames after a release, then
// advances the bounce and last places the shadow from the bounds that result. While
// settle_elapsed_ is zero or more, the bounce sets the prop's local scale and position, working
// from the rest pose stored when it began; a grab puts it back to -1.
const SpriteName kShadowSprite{"effects/shadow"};
constexpr int kStillFramesToSettle = 2;  // a thing that has not moved for this long has come to rest

}  // namespace

void ContactShadow::start() {
    GameObject& shadow = world().createObject(gameObject().name() + " Shadow");
    auto& picture = shadow.addComponent<SpriteRenderer>();
    picture.sprite = kShadowSprite;
    shadow_ = &shadow;
    last_position_ = transform().worldPosition();
    // Gives the shadow its place, size and sorting now instead of leaving it as created until the
    // first update.
    placeShadow(false);
}

void ContactShadow::onEnable() {
    if (GameObject* shadow = shadow_.get()) shadow->setActive(true);
}

void ContactShadow::onDisable() {
    if (GameObject* shadow = shadow_.get()) shadow->setActive(false);
}

void ContactShadow::onDestroy() {
    // The shadow is not a child of the prop, so it has to be destroyed by hand.
    if (GameObject* shadow = shadow_.get()) world().destroy(*shadow);
}

void ContactShadow::update() {
    const bool held = ItemMover::selectedItem.get() == &gameObject();
    if (held) {
        // A finger takes it: any bounce stops where it is (the mover sets the scale it carries it at).
        settle_elapsed_ = -1.0F;
        // Armed again on each held frame, so the still count starts from the release.
        waiting_to_settle_ = true;
        still_frames_ = 0;
    } else if (waiting_to_settle_) {
        const Vec3 position = transform().worldPosition();
        const Vec3 moved = position - last_position_;
        // One frame with movement starts the count over, so a prop that is still sliding or
        // falling does not settle halfway.
        still_frames_ = moved.length() < 1e-4F ? still_frames_ + 1 : 0;
        if (still_frames_ >= kStillFramesToSettle) {
            // Cleared even when the prop is carried: a thing handed to a character gets no bounce
            // later unless it is held again first.
            waiting_to_settle_ = false;
            if (!isCarriedByHandOrBar()) {
                // The bounce computes each frame from this pose, not from the last frame's result,
                // so errors do not build up. It is local, so it stays valid if the parent moves.
                rest_scale_ = transform().localScale();
                rest_position_ = transform().localPosition();
                settle_elapsed_ = 0.0F;
            }
        }
    }
    stepSettling();
    last_position_ = transform().worldPosition();
    lifted_ = held;
    placeShadow(held);
}

bool ContactShadow::isCarriedByHandOrBar() const {
    // The walk begins at the parent, so components on the prop itself do not count.
    for (const Transform* up = transform().parent(); up != nullptr; up = up->parent()) {
        const GameObject& owner = up->gameObject();
        if (owner.getComponent<CharacterManager>() != nullptr) return true;
        if (owner.getComponent<CharacterBarController>() != nullptr) return true;
    }
    return false;
}

void ContactShadow::placeShadow(bool held) {
    GameObject* shadow = shadow_.get();
    const auto* own = gameObject().getComponent<SpriteRenderer>();
    if (shadow == nullptr || own == nullptr) return;
    auto* picture = shadow->getComponent<SpriteRenderer>();
    const SpriteInfo* info = picture != nullptr ? picture->spriteInfo() : nullptr;
    // A shadow sprite without info or width counts as hidden, which also keeps the division for
    // the scale below from dividing by zero.
    const bool hidden = isCarriedByHandOrBar() || info == nullptr || info->worldSize().x <= 0.0F;
    if (picture != nullptr) picture->setEnabled(!hidden);
    if (hidden) return;

    // The base of the thing as it stands, whatever it is turned to (the jar tips when poured).
    const Rect bounds = own->bounds();
    const Vec2 base{bounds.center().x, bounds.min.y};
    const float width = bounds.size.x * widthShare * (held ? 0.75F : 1.0F);
    // With a prop 2 units wide, a widthShare of 0.85 and a shadow sprite 1 unit wide, the scale is
    // 1.7 at rest and 1.275 while held.
    const float scale = width / info->worldSize().x;
    // At rest the minus sign turns -0.08 into a rise, so the shadow's centre sits 0.08 above the
    // base; held, it lies liftHeight below it.
    shadow->transform().setWorldPosition({base.x, base.y - (held ? liftHeight : -0.08F), 0.0F});
    shadow->transform().setWorldRotation(Quat::identity());
    shadow->transform().setLocalScale({scale, scale, 1.0F});
    picture->sortingLayerName = own->sortingLayerName;
    picture->sortingOrder = own->sortingOrder - 1;
    picture->color.a = held ? 0.55F : 1.0F;
}

void ContactShadow::stepSettling() {
    if (!isSettling()) return;
    settle_elapsed_ += world().time().deltaTime;
    const auto* own = gameObject().getComponent<SpriteRenderer>();
    // The end puts the stored pose back exactly, whatever the last step drew. A prop that loses
    // its sprite mid-bounce ends the same way, since the step below needs its rect.
    if (settle_elapsed_ >= bounceSeconds || own == nullptr) {
        settle_elapsed_ = -1.0F;
        transform().setLocalScale(rest_scale_);
        transform().setLocalPosition(rest_position_);
        return;
    }
    // A squash on landing and a small stretch back, about the base so it stays on its surface.
    const float progress = settle_elapsed_ / bounceSeconds;
    // One sine turn that fades out: with a bounce of 0.08, a quarter of the way through the wave
    // is 0.75, so height is 0.94 and width 1.03 of rest; at three quarters it is -0.25, giving
    // 1.02 and 0.99.
    const float wave = std::sin(2.0F * std::numbers::pi_v<float> * progress) * (1.0F - progress);
    const float squeeze = bounce * wave;
    const Vec3 scale{rest_scale_.x * (1.0F + squeeze * 0.5F), rest_scale_.y * (1.0F - squeeze),
                     rest_scale_.z};
    const float baseY = own->localRect().min.y;
    // Makes up for the base moving as the height changes: with baseY -0.5 and the height going
    // from 1 to 0.94, the shift is -0.03, which brings the base back to -0.5. It is rotated
    // because the local position is in the parent's axes.
    const Vec3 lift = transform().localRotation().rotate({0.0F, baseY * (rest_scale_.y - scale.y), 0.0F});
    transform().setLocalScale(scale);
    transform().setLocalPosition(rest_position_ + lift);
}

void ContactShadow::describe(TypeBuilder<ContactShadow>& type) {
    type.field("liftHeight", &ContactShadow::liftHeight)
        .field("widthShare", &ContactShadow::widthShare)
        .field("bounce", &ContactShadow::bounce)
        .field("bounceSeconds", &ContactShadow::bounceSeconds);
}

}  // namespace sprout::game
