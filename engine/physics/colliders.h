// The 2D colliders: a box, a circle and a polygon on an object, following its transform.
//
// A collider is in the physics world (its queries and trigger contacts) exactly while it is enabled on
// an object active in the hierarchy: disabling it, deactivating its object or destroying either takes it
// out inside that call, and enabling or activating puts it back at once.
//
// Shapes are given in the object's local space (offset, size, radius, points) and seen in the world
// through the XY part of the object's world matrix: position, Z rotation and lossy scale, and a turn about
// X or Y makes the shape narrower by the cosine of the angle (a door turned about Y). A circle keeps its
// roundness and takes the larger of the two axis scales. A shape with no area (a zero size, a zero
// radius, fewer than three points, a box seen edge-on) is in no query and touches nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/math.h"

namespace sprout {

class PhysicsWorld;
class Rigidbody2D;

enum class ColliderShape { Box, Circle, Polygon };

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // Lifecycle: entering and leaving the physics world.
    void onEnable() final;
    void onDisable() final;

    // Scene data. A trigger reports contacts (see PhysicsWorld::step) and is still found by queries.
    bool isTrigger = false;
    Vec2 offset;  // centre of the shape relative to the object, in local units

    virtual ColliderShape shape() const = 0;
    // World box around the shape where the object is now, enabled or not.
    Rect bounds() const;
    // The Rigidbody2D of this object or of its nearest ancestor that has one, or nullptr.
    Rigidbody2D* attachedRigidbody() const;
    bool isInPhysicsWorld() const { return physics_ != nullptr; }

  protected:
    template <typename T>
    static void describeCollider(TypeBuilder<T>& type) {
        type.field("isTrigger", &Collider2D::isTrigger);
        type.field("offset", &Collider2D::offset);
    }

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
    int proxy_index_ = -1;
};

// A box of `size` around `offset`. A box whose size is still zero when it wakes fits its object: size and
// offset become the object's local bounds from the physics world's LocalBoundsProvider (the sprite's
// rectangle), or a 1 by 1 box at the offset when there is none. So a box added in code to an object with
// a sprite fits the sprite shown at that moment, and one read from scene data keeps its size.
class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize) { offset = boxOffset; }

    void awake() override;

    Vec2 size;

    ColliderShape shape() const override { return ColliderShape::Box; }
    // Size and offset from the object's local bounds, as on waking with no size.
    void fitToLocalBounds();

    static void describe(TypeBuilder<BoxCollider2D>& type);
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float circleRadius, Vec2 circleOffset = {}) : radius(circleRadius) {
        offset = circleOffset;
    }

    float radius = 0.5F;

    ColliderShape shape() const override { return ColliderShape::Circle; }

    static void describe(TypeBuilder<CircleCollider2D>& type);
};

// A closed outline through `points` (either winding, moved by `offset`); it may be concave. An outline
// whose edges cross is used as its convex hull.
class PolygonCollider2D final : public Collider2D {
  public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> outline) : points(std::move(outline)) {}

    std::vector<Vec2> points;

    ColliderShape shape() const override { return ColliderShape::Polygon; }

    static void describe(TypeBuilder<PolygonCollider2D>& type);
};

}  // namespace sprout
