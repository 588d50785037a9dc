// Plane geometry of collider shapes: projection, convex splitting by ear clipping, mapping and bounds.
#include "engine/physics/internal/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"

namespace sprout::physics_internal {
namespace {

// Shapes with less area or thinner than these (world units) cannot be told from a line or a point and
// take part in nothing; a box turned exactly edge-on keeps a width of about 1e-7 from rounding.
constexpr float kMinimumArea = 1e-10F;
// Thickness is taken as area divided by the longest edge; see the end of mapPiece.
constexpr float kMinimumThickness = 1e-6F;
// A squared length, so edges of 1e-7 or shorter count as collapsed.
constexpr float kMinimumEdgeSquared = 1e-14F;

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise rings. The unit square sums to 2 and yields 1.
// splitPolygon uses the sign to settle the winding.
float signedArea(const std::vector<Vec2>& ring) {
    float twice = 0.0F;
    for (size_t i = 0; i < ring.size(); ++i) twice += cross(ring[i], ring[(i + 1) % ring.size()]);
    return 0.5F * twice;
}

// The turn at `corner` is straight when the sine of its angle is negligible.
bool isStraight(Vec2 before, Vec2 corner, Vec2 after) {
    const Vec2 in = corner - before;
    const Vec2 out = after - corner;
    // Scaling by both edge lengths makes the test independent of the shape's size. An edge that
    // doubles straight back also passes, so spikes are removed too.
    return std::fabs(cross(in, out)) <= 1e-6F * in.length() * out.length();
}

// Removing a corner gives its neighbours new edges that may now be straight, so the scan restarts
// after each removal. The ring can end with fewer than three corners, which the caller must check.
void dropStraightCorners(std::vector<Vec2>& ring) {
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const size_t before = (i + ring.size() - 1) % ring.size();
            const size_t after = (i + 1) % ring.size();
            if (isStraight(ring[before], ring[i], ring[after])) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
}

// Expects counter-clockwise order and accepts straight corners. A star whose edges cross can turn
// left at every corner, so crossings must be ruled out beforehand.
bool isConvex(const std::vector<Vec2>& ring) {
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % ring.size()];
        const Vec2 c = ring[(i + 2) % ring.size()];
        if (cross(b - a, c - b) < 0.0F) return false;
    }
    return true;
}

// Cuts a convex counter-clockwise ring into fans of at most kMaxPieceCorners corners.
void fanPieces(const std::vector<Vec2>& ring, std::vector<ConvexPiece>& out) {
    size_t start = 1;
    // Every piece needs ring[0] and two more corners, so a ring of fewer than three produces
    // nothing.
    while (start + 1 < ring.size()) {
        ConvexPiece piece;
        piece.corners[0] = ring[0];
        piece.count = 1;
        size_t i = start;
        while (i < ring.size() && piece.count < kMaxPieceCorners) piece.corners[piece.count++] = ring[i++];
        out.push_back(piece);
        // The next piece starts at the last corner used, so the two share an edge. With a limit of
        // 8, a ring of 10 splits into corners 0 to 7 and then 0, 7, 8, 9.
        start = i - 1;
    }
}

// Monotone chain: sorts by x, then y, builds the lower side from left to right and the upper side
// back again. The result is counter-clockwise without straight corners. Needs at least one point,
// since the backward pass starts from size() - 1.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 l, Vec2 r) { return l.x < r.x || (l.x == r.x && l.y < r.y); });
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const Vec2 p : points) {
        while (k >= 2 && cross(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0F) --k;
        hull[k++] = p;
    }
    // The last sorted point is already in place, so this pass begins one before it. The bound
    // lower keeps it from popping corners of the finished lower side.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0F) --k;
        hull[k++] = points[i];
    }
    // The backward pass ends on the starting point again, so the duplicate is cut off.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// True when two edges that share no corner meet (touching included).
bool edgesCross(const std::vector<Vec2>& ring) {
    // The sign tells on which side of the line through a and b the point p lies; zero means on it.
    auto side = [](Vec2 a, Vec2 b, Vec2 p) { return cross(b - a, p - a); };
    auto within = [](Vec2 a, Vec2 b, Vec2 p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
               p.y <= std::max(a.y, b.y);
    };
    const size_t count = ring.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = ring[i];
        const Vec2 b = ring[(i + 1) % count];
        // Starting at i + 2 skips the edge that shares a corner and visits each pair once.
        for (size_t j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1) continue;  // neighbours through the closing edge
            const Vec2 c = ring[j];
            const Vec2 d = ring[(j + 1) % count];
            const float c_side = side(a, b, c);
            const float d_side = side(a, b, d);
            const float a_side = side(c, d, a);
            const float b_side = side(c, d, b);
            // A true crossing: each edge has its ends strictly on opposite sides of the other.
            if (((c_side > 0 && d_side < 0) || (c_side < 0 && d_side > 0)) &&
                ((a_side > 0 && b_side < 0) || (a_side < 0 && b_side > 0))) {
                return true;
            }
            // An end that lies on the other edge's line touches that edge only if it is also
            // inside its bounding box, which covers overlapping collinear edges as well.
            if ((c_side == 0 && within(a, b, c)) || (d_side == 0 && within(a, b, d)) ||
                (a_side == 0 && within(c, d, a)) || (b_side == 0 && within(c, d, b))) {
                return true;
            }
        }
    }
    return false;
}

// Expects a counter-clockwise triangle. Points on its border count as inside, so a corner touching
// a candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0.0F && cross(c - b, p - b) >= 0.0F && cross(a - c, p - c) >= 0.0F;
}

// Ear clipping of a counter-clockwise simple ring without straight corners; false if no ear is left,
// which rounding can cause on nearly touching edges.
bool clipEars(std::vector<Vec2> ring, std::vector<ConvexPiece>& out) {
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            const size_t before = (i + ring.size() - 1) % ring.size();
            const size_t after = (i + 1) % ring.size();
            const Vec2 a = ring[before];
            const Vec2 b = ring[i];
            const Vec2 c = ring[after];
            // A corner that turns right or goes straight cannot be an ear.
            if (cross(b - a, c - b) <= 0.0F) continue;
            bool blocked = false;
            for (size_t j = 0; j < ring.size() && !blocked; ++j) {
                if (j == before || j == i || j == after) continue;
                blocked = insideTriangle(ring[j], a, b, c);
            }
            if (blocked) continue;
            out.push_back(ConvexPiece{{a, b, c}, 3});
            // Each cut removes one corner, so n corners give at most n - 2 triangles. The ring is
            // a copy, so the caller still has the full outline if clipping fails.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // Cutting may leave the last three corners in a line; such a remnant is left out.
    if (cross(ring[1] - ring[0], ring[2] - ring[1]) > 0.0F)
        out.push_back(ConvexPiece{{ring[0], ring[1], ring[2]}, 3});
    return true;
}

}  // namespace

Affine2 Affine2::of(const Transform& transform) {
    const Matrix4& m = transform.localToWorld();
    // Keeps only the X and Y parts of the X axis, Y axis and translation. Dropping Z is what
    // narrows a shape turned about X or Y.
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

float Affine2::largestAxisScale() const {
    // The lengths of the mapped X and Y unit axes, so rotation does not affect the result.
    return std::max(std::hypot(a, b), std::hypot(c, d));
}

ConvexPiece boxPiece(Vec2 center, Vec2 size) {
    // Absolute sizes keep the corners counter-clockwise even when a size is negative.
    const Vec2 half{std::fabs(size.x) * 0.5F, std::fabs(size.y) * 0.5F};
    ConvexPiece piece;
    piece.corners[0] = {center.x - half.x, center.y - half.y};
    piece.corners[1] = {center.x + half.x, center.y - half.y};
    piece.corners[2] = {center.x + half.x, center.y + half.y};
    piece.corners[3] = {center.x - half.x, center.y + half.y};
    piece.count = 4;
    return piece;
}

OutlineResult splitPolygon(const std::vector<Vec2>& points, Vec2 offset, std::vector<ConvexPiece>& out) {
    out.clear();
    std::vector<Vec2> ring;
    ring.reserve(points.size());
    for (const Vec2 point : points) {
        const Vec2 moved = point + offset;
        // Repeated neighbours would make zero-length edges. The outline (0,0), (1,0), (1,0),
        // (0,1), (0,0) loses its second (1,0) here and the closing (0,0) below.
        if (ring.empty() || moved != ring.back()) ring.push_back(moved);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (ring.size() < 3) return OutlineResult::NoArea;
    dropStraightCorners(ring);
    if (ring.size() < 3) return OutlineResult::NoArea;

    // Tested before the area because the lobes of a figure of eight can cancel to zero although
    // its hull has area.
    if (edgesCross(ring)) {
        fanPieces(convexHull(ring), out);
        return out.empty() ? OutlineResult::NoArea : OutlineResult::Crossed;
    }
    const float area = signedArea(ring);
    if (std::fabs(area) <= kMinimumArea) return OutlineResult::NoArea;
    // The convexity test, the fans and the ear clipping all rely on counter-clockwise order.
    if (area < 0.0F) std::reverse(ring.begin(), ring.end());
    if (isConvex(ring)) {
        fanPieces(ring, out);
        return OutlineResult::Split;
    }
    if (clipEars(ring, out)) return OutlineResult::Split;
    // Triangles cut before the failure must go, or they would overlap the hull that replaces them.
    // The hull also fills in the outline's notches.
    out.clear();
    fanPieces(convexHull(ring), out);
    return out.empty() ? OutlineResult::NoArea : OutlineResult::Split;
}

// Applies the linear part only, so the corners in out are relative to the map's translation. On
// false, out may hold a partly checked shape and must not be used.
bool mapPiece(const ConvexPiece& piece, const Affine2& map, ConvexPiece& out) {
    out.count = piece.count;
    for (int i = 0; i < piece.count; ++i) out.corners[i] = map.applyLinear(piece.corners[i]);
    // A negative determinant means mirroring, as with a scale of (-1, 1), which reverses the
    // winding; turning the list around restores it and keeps the area positive.
    if (map.a * map.d - map.b * map.c < 0.0F)
        std::reverse(out.corners.begin(), out.corners.begin() + out.count);
    float twice_area = 0.0F;
    float longest_squared = 0.0F;
    for (int i = 0; i < out.count; ++i) {
        const Vec2 from = out.corners[i];
        const Vec2 to = out.corners[(i + 1) % out.count];
        const Vec2 edge = to - from;
        if (edge.dot(edge) <= kMinimumEdgeSquared) return false;
        longest_squared = std::max(longest_squared, edge.dot(edge));
        twice_area += cross(from, to);
    }
    const float area = 0.5F * twice_area;
    // The second test rejects long slivers that have enough area: a 10 by 5e-7 strip has area
    // 5e-6, but its limit is 1e-6 * 10 = 1e-5.
    return area > kMinimumArea && area > kMinimumThickness * std::sqrt(longest_squared);
}

Rect boundsOfMapped(const Vec2* points, size_t count, const Affine2& map) {
    // Without points there is no extent, so the result is an empty rectangle at the mapped origin.
    if (count == 0) return {map.translation(), {0, 0}};
    // Starting from inverted extremes lets the first point set both corners.
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (size_t i = 0; i < count; ++i) {
        const Vec2 mapped = map.apply(points[i]);
        low = {std::min(low.x, mapped.x), std::min(low.y, mapped.y)};
        high = {std::max(high.x, mapped.x), std::max(high.y, mapped.y)};
    }
    return Rect::fromMinMax(low, high);
}

}  // namespace sprout::physics_internal
