// Plane geometry of collider shapes: the 2D projection of a transform, convex pieces and their bounds.
#pragma once

#include <array>
#include <vector>

#include "engine/math/math.h"

namespace sprout {
class Transform;
}

namespace sprout::physics_internal {

// The part of an object's world matrix that acts on the XY plane: x' = a x + c y + tx, y' = b x + d y + ty.
// Dropping z is what makes an object turned about Y narrower by the cosine of the angle.
struct Affine2 {
    float a = 1.0F;
    float b = 0.0F;
    float c = 0.0F;
    float d = 1.0F;
    float tx = 0.0F;
    float ty = 0.0F;

    static Affine2 of(const Transform& transform);
    Vec2 apply(Vec2 point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    Vec2 applyLinear(Vec2 vector) const { return {a * vector.x + c * vector.y, b * vector.x + d * vector.y}; }
    Vec2 translation() const { return {tx, ty}; }
    bool sameLinear(const Affine2& other) const {
        return a == other.a && b == other.b && c == other.c && d == other.d;
    }
    // A circle keeps its roundness, so it takes the larger of the two axis scales.
    float largestAxisScale() const;
};

// Box2D's own limit on polygon corners.
constexpr int kMaxPieceCorners = 8;

// A convex polygon, corners counter-clockwise.
struct ConvexPiece {
    std::array<Vec2, kMaxPieceCorners> corners{};
    int count = 0;
};

// The four corners of a box of `size` centred on `center` (a negative size counts as its absolute value).
ConvexPiece boxPiece(Vec2 center, Vec2 size);

enum class OutlineResult { Split, Crossed, NoArea };

// Splits an outline (either winding) into convex pieces, each moved by `offset`. An outline whose edges
// cross gives the pieces of its convex hull (Crossed); one that encloses no area gives none (NoArea).
OutlineResult splitPolygon(const std::vector<Vec2>& points, Vec2 offset, std::vector<ConvexPiece>& out);

// The piece mapped by the linear part of `map`, counter-clockwise again; false when the mapped piece
// has (next to) no area, as for a box seen edge-on.
bool mapPiece(const ConvexPiece& piece, const Affine2& map, ConvexPiece& out);

// Smallest rectangle holding the points once mapped.
Rect boundsOfMapped(const Vec2* points, size_t count, const Affine2& map);

}  // namespace sprout::physics_internal
