// Mirroring colliders into Box2D bodies, and the exact shape tests behind every query.
#include "engine/physics/internal/world_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"

namespace sprout::physics_internal {
namespace {

// Keeps a Box2D body in step with each watched collider and answers overlap and point tests from
// its fixtures. A watch holds the values last seen on the collider, and the proxy at the same
// index holds the body, local pieces and world box. bringAllUpToDate compares the two and sends
// changes through bringUpToDate, which copies the shape, rebuilds fixtures or just moves the body,
// then refreshes the box. The tests read this cached state and do not refresh it, so the scan has
// to come first. Bodies carry position alone; rotation and scale are baked into the fixtures.
constexpr float kMinimumRadius = 1e-6F;
constexpr float kAxisTolerance = 1e-6F;  // a box normal this close to an axis is taken as on it
// What the shape test counts as touching (ten times Box2D's epsilon).
constexpr float kOverlapTolerance = 10.0F * b2_epsilon;

b2Vec2 toBox2d(Vec2 value) {
    return {value.x, value.y};
}

// Fills a Box2D polygon from a convex counter-clockwise piece. The skin radius is zero so that tests are
// exact: these bodies are never simulated, which is the only thing the skin is for.
void fillPolygon(const ConvexPiece& piece, b2PolygonShape& out) {
    out.m_count = piece.count;
    b2Vec2 centroid(0.0F, 0.0F);
    for (int i = 0; i < piece.count; ++i) {
        const Vec2 from = piece.corners[i];
        const Vec2 to = piece.corners[(i + 1) % piece.count];
        out.m_vertices[i] = toBox2d(from);
        // The edge turned clockwise, which points outward because corners run counter-clockwise:
        // the bottom edge (0, 0) to (1, 0) gives (0, -1). Clockwise corners would turn the normals
        // inward and break the tests.
        b2Vec2 normal(to.y - from.y, from.x - to.x);
        normal.Normalize();
        out.m_normals[i] = normal;
        centroid += toBox2d(from);
    }
    // The average of the corners, not the centre of area. The piece must have corners, or this
    // divides by zero.
    out.m_centroid = (1.0F / static_cast<float>(piece.count)) * centroid;
    out.m_radius = 0.0F;
}

// The shape fields are public and written without notice, so a change is found by comparing them
// with the copies copyShape made. A polygon compares its whole point list.
bool shapeChanged(const ColliderWatch& watch, const ColliderProxy& proxy) {
    const Collider2D& collider = *watch.collider;
    if (collider.offset != watch.offset) return true;
    switch (watch.shape) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider2D&>(collider).size != watch.extent;
        case ColliderShape::Circle:
            return static_cast<const CircleCollider2D&>(collider).radius != watch.extent.x;
        case ColliderShape::Polygon:
            return static_cast<const PolygonCollider2D&>(collider).points != proxy.points;
    }
    return false;
}

void copyShape(ColliderProxy& proxy, ColliderWatch& watch) {
    const Collider2D& collider = *watch.collider;
    watch.offset = collider.offset;
    switch (watch.shape) {
        case ColliderShape::Box:
            watch.extent = static_cast<const BoxCollider2D&>(collider).size;
            // The offset is baked into box and polygon pieces here; a circle has no pieces and
            // gets its offset in rebuildFixtures.
            proxy.local_pieces.assign(1, boxPiece(watch.offset, watch.extent));
            break;
        case ColliderShape::Circle:
            // The radius travels in extent.x, where shapeChanged and rebuildFixtures read it.
            watch.extent = {static_cast<const CircleCollider2D&>(collider).radius, 0.0F};
            break;
        case ColliderShape::Polygon:
            proxy.points = static_cast<const PolygonCollider2D&>(collider).points;
            // Splitting runs when the shape is first seen or has changed, not on each scan, so the
            // warning is not repeated while the points stay the same.
            if (splitPolygon(proxy.points, watch.offset, proxy.local_pieces) == OutlineResult::Crossed) {
                log::warning("PolygonCollider2D on " + collider.transform().path() +
                             ": the edges of its points cross; expected a closed outline that does not cross "
                             "itself, using its convex hull");
            }
            break;
    }
}

// Four corners whose normals each lie along an axis make an upright rectangle. A box turned by 90
// degrees still passes; one turned by 45 does not.
bool isAxisAlignedBox(const b2PolygonShape& polygon) {
    if (polygon.m_count != 4) return false;
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 normal = polygon.m_normals[i];
        if (std::abs(normal.x) > kAxisTolerance && std::abs(normal.y) > kAxisTolerance) return false;
    }
    return true;
}

// Takes the head of the list each time, because destroying a fixture unlinks it and would
// invalidate a plain walk.
void destroyFixtures(b2Body& body) {
    while (b2Fixture* fixture = body.GetFixtureList()) body.DestroyFixture(fixture);
}

b2FixtureDef fixtureFor(const b2Shape& shape, const ColliderProxy& proxy) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.isSensor = true;
    // The proxy's index, which lets proxyOf get from a fixture Box2D reports back to its collider.
    definition.userData.pointer = proxy.index;
    return definition;
}

// Rebuilds the fixtures for the current shape and placement. Pieces are edited in place when their
// number and kind are unchanged (a scale tween), which spares the broad phase a removal and insertion.
void rebuildFixtures(ColliderProxy& proxy, const ColliderWatch& watch) {
    b2Body& body = *proxy.body;
    const b2Vec2 position = toBox2d(proxy.placement.translation());
    if (watch.shape == ColliderShape::Circle) {
        b2CircleShape circle;
        // Relative to the body, so just the linear part is applied; the translation is the body's
        // own position.
        circle.m_p = toBox2d(proxy.placement.applyLinear(watch.offset));
        circle.m_radius = watch.extent.x * proxy.placement.largestAxisScale();
        const bool has_area = circle.m_radius > kMinimumRadius;
        b2Fixture* existing = body.GetFixtureList();
        if (has_area && existing != nullptr && existing->GetNext() == nullptr &&
            existing->GetType() == b2Shape::e_circle) {
            *static_cast<b2CircleShape*>(existing->GetShape()) = circle;
            // Must follow the shape edit: SetTransform recomputes the fixture's broad phase box
            // from the shape it finds.
            body.SetTransform(position, 0.0F);
        } else {
            destroyFixtures(body);
            body.SetTransform(position, 0.0F);
            if (has_area) {
                const b2FixtureDef definition = fixtureFor(circle, proxy);
                body.CreateFixture(&definition);
            }
        }
        proxy.has_area = has_area;
        return;
    }

    std::vector<b2PolygonShape> polygons;
    polygons.reserve(proxy.local_pieces.size());
    for (const ConvexPiece& piece : proxy.local_pieces) {
        ConvexPiece mapped;
        // A piece with next to no area, such as a box seen edge-on, gets no fixture. If no piece
        // is left, the proxy has no area.
        if (!mapPiece(piece, proxy.placement, mapped)) continue;
        fillPolygon(mapped, polygons.emplace_back());
    }
    size_t existing_count = 0;
    bool all_polygons = true;
    for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        ++existing_count;
        all_polygons = all_polygons && fixture->GetType() == b2Shape::e_polygon;
    }
    if (!polygons.empty() && existing_count == polygons.size() && all_polygons) {
        size_t i = 0;
        // Box2D lists the newest fixture first, so pieces may land in a different order than on
        // creation. That does no harm, as the fixtures all carry the same proxy index.
        for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            *static_cast<b2PolygonShape*>(fixture->GetShape()) = polygons[i++];
        }
        body.SetTransform(position, 0.0F);
    } else {
        destroyFixtures(body);
        // The body moves before the fixtures are made, so they enter the broad phase at their new
        // place.
        body.SetTransform(position, 0.0F);
        for (const b2PolygonShape& polygon : polygons) {
            const b2FixtureDef definition = fixtureFor(polygon, proxy);
            body.CreateFixture(&definition);
        }
    }
    proxy.has_area = !polygons.empty();
    // Lets overlapsProxy compare boxes directly. It needs a single piece, because the joint box of
    // several pieces can cover space the shape does not.
    proxy.axis_aligned_box = polygons.size() == 1 && isAxisAlignedBox(polygons.front());
    proxy.skin = polygons.empty() ? 0.0F : polygons.front().m_radius;
}

// Joins the boxes of the fixtures. Without a fixture the old box stays, so callers check has_area
// first.
void updateBox(ColliderProxy& proxy) {
    bool first = true;
    for (const b2Fixture* fixture = proxy.body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, proxy.body->GetTransform(), 0);
        if (first) {
            proxy.box = box;
            first = false;
        } else {
            proxy.box.Combine(box);
        }
    }
}

}  // namespace

// Returns whether anything changed, which tells the scan that the broad phase needs flushing. A
// first call counts as both moved and reshaped because synced is still false.
bool bringUpToDate(ColliderProxy& proxy, ColliderWatch& watch, WorldState& state) {
    const uint64_t stamp = watch.transform->worldStamp();
    const bool moved = !watch.synced || stamp != watch.stamp;
    const bool reshaped = !watch.synced || shapeChanged(watch, proxy);
    if (!moved && !reshaped) return false;

    const Affine2 placement = moved ? Affine2::of(*watch.transform) : proxy.placement;
    // Compared with the old placement, so it must run before that is overwritten. A collider that
    // slides from x = 1 to x = 5 keeps its linear part and takes the cheap path, a single
    // SetTransform.
    const bool turned_or_scaled = !watch.synced || !placement.sameLinear(proxy.placement);
    // Comes before rebuildFixtures, which reads the copied pieces and extent rather than the
    // collider.
    if (reshaped) copyShape(proxy, watch);
    proxy.placement = placement;
    proxy.stamp = stamp;
    watch.stamp = stamp;
    watch.synced = true;

    if (reshaped || turned_or_scaled) {
        rebuildFixtures(proxy, watch);
    } else {
        proxy.body->SetTransform(toBox2d(placement.translation()), 0.0F);
    }
    if (proxy.has_area) {
        updateBox(proxy);
        // The extent grows to take in each new box and does not shrink here when a collider moves
        // away, so it may be larger than what the colliders now cover.
        if (state.has_extent) {
            state.extent.Combine(proxy.box);
        } else {
            state.extent = proxy.box;
            state.has_extent = true;
        }
    }
    return true;
}

// Asks for the memory the check of a collider reads, ahead of the check: the scan over every collider is
// bound by memory latency, not by work.
void prefetchWatched(const ColliderWatch& watch) {
    // Depends on the stamp being the last eight bytes of Transform. If that layout changes, the
    // hint loads the wrong memory and costs time, but the results stay the same.
    const char* transform = reinterpret_cast<const char*>(watch.transform);
    __builtin_prefetch(transform + sizeof(Transform) - sizeof(uint64_t));  // the world stamp is last
    __builtin_prefetch(&watch.collider->offset);
    if (watch.shape == ColliderShape::Box)
        __builtin_prefetch(&static_cast<const BoxCollider2D*>(watch.collider)->size);
}

void bringAllUpToDate(WorldState& state) {
    // Inside a batch the first call scans and later ones return at once, so changes made after
    // that scan go unseen until batch_scanned is cleared.
    if (state.batch_depth > 0) {
        if (state.batch_scanned) return;
        state.batch_scanned = true;
    }
    constexpr size_t kAhead = 16;
    bool changed = false;
    const size_t count = state.watches.size();
    // Primes the first 16 entries; the main loop then stays 16 ahead. With 40 colliders, the last
    // one is requested at i = 23.
    for (size_t i = 0; i < std::min(kAhead, count); ++i) prefetchWatched(state.watches[i]);
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) prefetchWatched(state.watches[i + kAhead]);
        ColliderWatch& watch = state.watches[i];
        // The same test bringUpToDate makes, done here to skip the call for colliders that did not
        // change.
        if (watch.synced && watch.transform->worldStamp() == watch.stamp &&
            !shapeChanged(watch, state.proxies[i])) {
            continue;
        }
        // The call stands left of the || so that it still runs once changed is true; swapped,
        // colliders after the first change would stay stale.
        changed = bringUpToDate(state.proxies[i], watch, state) || changed;
    }
    // Moves are buffered by Box2D's broad phase until a step; a zero step flushes them and simulates
    // nothing (every body is static, so no contacts are ever made).
    if (changed) state.box2d.Step(0.0F, 0, 0);
}

// Destroying the body also destroys its fixtures. Clearing the pointer makes a second call do
// nothing.
void destroyProxyBody(ColliderProxy& proxy, WorldState& state) {
    if (proxy.body != nullptr) state.box2d.DestroyBody(proxy.body);
    proxy.body = nullptr;
}

// Valid while the fixture's stored index matches the proxy's place in the list, which
// setProxyIndex maintains.
ColliderProxy& proxyOf(b2Fixture& fixture, WorldState& state) {
    return state.proxies[static_cast<size_t>(fixture.GetUserData().pointer)];
}

// To be called when a proxy takes another place in the list. Existing fixtures hold their own copy
// of the index and must be rewritten; those made later read proxy.index.
void setProxyIndex(ColliderProxy& proxy, size_t index) {
    proxy.index = index;
    if (proxy.body == nullptr) return;
    for (b2Fixture* fixture = proxy.body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        fixture->GetUserData().pointer = index;
    }
}

Rigidbody2D* rigidbodyOf(ColliderProxy& proxy, const WorldState& state) {
    // The cached answer holds while neither the set of bodies nor the collider's world stamp has
    // changed. A null result is cached too, so colliders without a body do not search their
    // ancestors each time.
    if (proxy.rigidbody_version != state.body_version || proxy.rigidbody_stamp != proxy.stamp) {
        Rigidbody2D* nearest = proxy.collider->attachedRigidbody();
        // Only enabled bodies are cached: they leave the state (bumping the version) before they can go.
        proxy.rigidbody = nearest != nullptr && nearest->isActiveAndEnabled() ? nearest : nullptr;
        proxy.rigidbody_version = state.body_version;
        proxy.rigidbody_stamp = proxy.stamp;
    }
    return proxy.rigidbody;
}

bool layerMatches(const Collider2D& collider, uint32_t mask) {
    if (mask == kAllLayers) return true;
    const int layer = collider.gameObject().layer();
    // The range check comes first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. Layer 3 matches a mask with bit 8 set; a layer outside 0 to 31 matches
    // just kAllLayers.
    return layer >= 0 && layer < 32 && (mask & (1U << static_cast<uint32_t>(layer))) != 0;
}

// The box check rejects distant shapes before the costlier exact test. Both arguments are world
// placements: where for the shape, the body's transform for the proxy.
bool overlapsShape(const ColliderProxy& proxy, const b2Shape& shape, const b2Transform& where) {
    b2AABB shape_box;
    shape.ComputeAABB(&shape_box, where, 0);
    if (!b2TestOverlap(shape_box, proxy.box)) return false;
    const b2Transform& body_transform = proxy.body->GetTransform();
    for (const b2Fixture* fixture = proxy.body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        // Child index 0 suffices, since circles and polygons have a single child.
        if (b2TestOverlap(fixture->GetShape(), 0, &shape, 0, body_transform, where)) return true;
    }
    return false;
}

bool overlapsProxy(const ColliderProxy& first, const ColliderProxy& second) {
    // Without area the stored box may be left over from an earlier shape, so it must not be
    // compared.
    if (!first.has_area || !second.has_area || !b2TestOverlap(first.box, second.box)) return false;
    if (first.axis_aligned_box && second.axis_aligned_box) {
        // The shape test's answer without its general search: the bare boxes (the world boxes less
        // their skins) lie closer than both skins plus the shape test's tolerance.
        const float skins = first.skin + second.skin;
        const float apart_x = std::max({0.0F, first.box.lowerBound.x - second.box.upperBound.x + skins,
                                        second.box.lowerBound.x - first.box.upperBound.x + skins});
        const float apart_y = std::max({0.0F, first.box.lowerBound.y - second.box.upperBound.y + skins,
                                        second.box.lowerBound.y - first.box.upperBound.y + skins});
        const float reach = skins + kOverlapTolerance;
        // Squared distances cover diagonal gaps without a square root. Boxes spanning 0 to 1 and 1
        // to 2 in x, at the same height and without skins, give 0 on both axes, so touching counts
        // as overlap.
        return apart_x * apart_x + apart_y * apart_y < reach * reach;
    }
    const b2Transform& where = first.body->GetTransform();
    // Pairs each fixture of first with the fixtures of second and stops at the first hit.
    for (const b2Fixture* fixture = first.body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        if (overlapsShape(second, *fixture->GetShape(), where)) return true;
    }
    return false;
}

// Points on the outline count as inside. A proxy without area has no fixtures and gives false, but
// its body must exist.
bool containsPoint(const ColliderProxy& proxy, Vec2 point) {
    const b2Vec2 at = toBox2d(point);
    const b2Transform& where = proxy.body->GetTransform();
    for (const b2Fixture* fixture = proxy.body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        if (fixture->GetShape()->TestPoint(where, at)) return true;
    }
    return false;
}

}  // namespace sprout::physics_internal
