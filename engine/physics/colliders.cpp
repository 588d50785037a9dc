// The 2D colliders: joining and leaving the physics world, bounds and fitting boxes to sprites.
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/internal/shape_geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sprout {

using physics_internal::Affine2;

// Ties each collider's membership in the physics world to its lifecycle and computes its world
// bounds. Enabling adds it through the PhysicsWorld service, while disabling and destruction take
// it out if physics_ shows that it is a member. Bounds are worked out anew from the current
// transform on each call and need no membership. A box without a size fits itself on waking, and
// the describe functions register the fields that hold scene data.
Collider2D::~Collider2D() {
    // Freed without lifecycle calls (a discarded tree, a world going away): leave without reports.
    if (physics_ != nullptr) physics_->removeCollider(*this, false);
}

void Collider2D::onEnable() {
    // Without a physics service the collider simply stays outside, and onDisable then has nothing
    // to undo.
    if (PhysicsWorld* physics = world().findService<PhysicsWorld>()) physics->addCollider(*this);
}

void Collider2D::onDisable() {
    if (physics_ != nullptr) physics_->removeCollider(*this, true);
}

Rect Collider2D::bounds() const {
    const Affine2 placement = Affine2::of(transform());
    switch (shape()) {
        case ColliderShape::Box: {
            const auto piece =
                physics_internal::boxPiece(offset, static_cast<const BoxCollider2D&>(*this).size);
            // All four corners are mapped because a turn changes which ones are outermost: a 1 by
            // 1 box turned 45 degrees has bounds about 1.414 wide.
            return physics_internal::boundsOfMapped(piece.corners.data(), 4, placement);
        }
        case ColliderShape::Circle: {
            const float radius = std::max(static_cast<const CircleCollider2D&>(*this).radius, 0.0F) *
                                 placement.largestAxisScale();
            const Vec2 center = placement.apply(offset);
            return {center - Vec2{radius, radius}, Vec2{radius, radius} * 2.0F};
        }
        case ColliderShape::Polygon: {
            Affine2 moved = placement;
            // Moving the map by the transformed offset equals adding offset to every point,
            // without copying the outline.
            const Vec2 shift = placement.applyLinear(offset);
            moved.tx += shift.x;
            moved.ty += shift.y;
            const auto& points = static_cast<const PolygonCollider2D&>(*this).points;
            return physics_internal::boundsOfMapped(points.data(), points.size(), moved);
        }
    }
    return {};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody2D>();
}

void BoxCollider2D::awake() {
    if (size == Vec2{}) fitToLocalBounds();
}

void BoxCollider2D::fitToLocalBounds() {
    const PhysicsWorld* physics = world().findService<PhysicsWorld>();
    const std::optional<Rect> local =
        physics != nullptr ? physics->localBoundsOf(gameObject()) : std::nullopt;
    if (local.has_value()) {
        // Local bounds may have a negative size, as from a mirrored rectangle; the centre is still
        // right because it uses the signed size.
        size = {std::fabs(local->size.x), std::fabs(local->size.y)};
        offset = local->center();
    } else {
        // The offset is kept here, unlike in the branch above.
        size = {1.0F, 1.0F};
    }
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& type) {
    describeCollider(type);
    type.field("size", &BoxCollider2D::size);
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& type) {
    describeCollider(type);
    type.field("radius", &CircleCollider2D::radius);
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& type) {
    describeCollider(type);
    type.field("points", &PolygonCollider2D::points);
}

}  // namespace sprout
