// Boxes of pictures taken before or after their components wake.
#include "game/mechanisms/mechanism_geometry.h"

#include <algorithm>
#include <optional>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/physics.h"

namespace sprout::game {
namespace {

// Works out upright world boxes for pictures, which `LockerObject::awake` stores for its tap
// tests. A collider gives its own bounds unless it is a box of zero size, whose local box is then
// found and carried through the transform here. An object without the wanted component yields a
// zero-size box at its position.
Rect mechanismWorldBoxOfLocal(const Transform& transform, const Rect& local) {
    const Vec2 corners[4] = {
        local.min, {local.max().x, local.min.y}, local.max(), {local.min.x, local.max().y}};
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vec3 at = transform.transformPoint({corners[i].x, corners[i].y, 0.0F});
        // The first corner seeds both ends. Starting from zero would stretch the box to the
        // origin: corners from x = 5 to 7 would give 0 to 7.
        if (i == 0) {
            low = high = {at.x, at.y};
            continue;
        }
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return Rect::fromMinMax(low, high);
}

}  // namespace

Rect colliderBoxOf(const GameObject& object) {
    const auto* collider = object.getComponent<Collider2D>();
    const Vec3 position = object.transform().worldPosition();
    if (collider == nullptr) return {{position.x, position.y}, {0, 0}};
    // A box that has not woken yet has not fitted its sprite; fit it the same way here.
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(collider);
        box != nullptr && box->size.x == 0.0F && box->size.y == 0.0F) {
        if (const PhysicsWorld* physics = object.world().findService<PhysicsWorld>()) {
            if (const std::optional<Rect> local = physics->localBoundsOf(object)) {
                return mechanismWorldBoxOfLocal(object.transform(), *local);
            }
        }
        // With no fitted bounds to be had, a unit square centred on the offset serves: offset (2,
        // 1) gives x 1.5 to 2.5 and y 0.5 to 1.5.
        return mechanismWorldBoxOfLocal(object.transform(),
                                        {{box->offset.x - 0.5F, box->offset.y - 0.5F}, {1, 1}});
    }
    return collider->bounds();
}

Rect spriteBoxOf(const GameObject& object) {
    if (const auto* sprite = object.getComponent<SpriteRenderer>()) return sprite->bounds();
    const Vec3 position = object.transform().worldPosition();
    return {{position.x, position.y}, {0, 0}};
}

}  // namespace sprout::game
