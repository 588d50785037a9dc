// Inside the physics world: one Box2D body per collider in a Box2D world used as broad phase, the
// shape each body was last built from, and the trigger contacts in progress.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/handle.h"
#include "engine/math/math.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/shape_geometry.h"

namespace sprout {
class Rigidbody2D;
class Transform;
}  // namespace sprout

namespace sprout::physics_internal {

// The values checked for every collider before every query, kept apart from the rest (and in the same
// order as WorldState::proxies) so that the check over all colliders stays in cache.
struct ColliderWatch {
    const Transform* transform = nullptr;
    const Collider2D* collider = nullptr;
    uint64_t stamp = 0;
    Vec2 offset;
    Vec2 extent;  // a box's size, or a circle's radius in x
    ColliderShape shape = ColliderShape::Box;
    bool synced = false;  // false until the first build
};

// A collider as the physics world mirrors it. Each body carries the collider's pieces as fixtures whose
// user data is the proxy's index; the body sits at the object's world position (unturned) so that a plain
// move only moves the body.
struct ColliderProxy {
    Collider2D* collider = nullptr;
    uint64_t serial = 0;
    size_t index = 0;  // place in WorldState::proxies

    // What the body was built from (with the watch's offset and extent).
    uint64_t stamp = 0;
    std::vector<Vec2> points;
    std::vector<ConvexPiece> local_pieces;  // boxes and polygons, in local units around the object
    Affine2 placement;

    b2Body* body = nullptr;
    bool has_area = false;
    b2AABB box{};  // exact world box around the fixtures, when has_area
    // One unturned box fixture: its world box is the shape itself grown by its skin, so overlaps with
    // another such box need no general shape test (heaps of toys are mostly these).
    bool axis_aligned_box = false;
    float skin = 0.0F;

    // The body this collider belongs to, cached for one version of the set of bodies and one stamp.
    Rigidbody2D* rigidbody = nullptr;
    uint64_t rigidbody_version = 0;
    uint64_t rigidbody_stamp = 0;

    // Scratch of the query in progress.
    uint64_t visit = 0;
    float nearest = 0.0F;
    Vec2 nearest_normal;
};

// A contact is keyed by the serials of its two colliders, older first, which is also its report order.
struct ContactKey {
    uint64_t older = 0;
    uint64_t newer = 0;
    // clang-tidy 14 takes the defaulted comparison for a literal 0 compared with a pointer.
    auto operator<=>(const ContactKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct Contact {
    Collider2D* older = nullptr;
    Collider2D* newer = nullptr;
    // Whether each side has been told the contact began (only those are told it ended).
    bool told_older = false;
    bool told_newer = false;
};

struct WorldState {
    // Nothing is simulated, so clearing forces after each flush would only walk every body for nothing.
    WorldState() : box2d(b2Vec2(0.0F, 0.0F)) { box2d.SetAutoClearForces(false); }

    b2World box2d;
    std::vector<ColliderProxy> proxies;  // unordered; each collider knows its index
    std::vector<ColliderWatch> watches;  // one per proxy, at the same index
    std::vector<Rigidbody2D*> bodies;    // enabled bodies, in the order they were enabled
    uint64_t body_version = 1;
    // The overlap walk in progress and its marks by proxy index: 2 walk once met, 2 walk + 1 once
    // searched from. Kept apart from the proxies so a dense heap's many repeated finds stay in cache.
    uint64_t walk = 0;
    std::vector<uint64_t> walk_marks;
    uint64_t visit = 0;
    // Inside a batch of queries nothing moves, so only its first query looks over every collider.
    int batch_depth = 0;
    bool batch_scanned = false;
    // Grows to hold every box ever built: bounds how far an unlimited ray needs to look.
    b2AABB extent{};
    bool has_extent = false;
    std::map<ContactKey, Contact> contacts;
};

// Builds or moves the proxy's body when its transform or shape changed; true when anything changed.
bool bringUpToDate(ColliderProxy& proxy, ColliderWatch& watch, WorldState& state);
// Brings every proxy up to date, then lets Box2D settle its broad phase.
void bringAllUpToDate(WorldState& state);
void destroyProxyBody(ColliderProxy& proxy, WorldState& state);

ColliderProxy& proxyOf(b2Fixture& fixture, WorldState& state);
// Moves the proxy to another place in the list, keeping its fixtures pointing at it.
void setProxyIndex(ColliderProxy& proxy, size_t index);
// The enabled body the proxy's collider belongs to, or nullptr.
Rigidbody2D* rigidbodyOf(ColliderProxy& proxy, const WorldState& state);
bool layerMatches(const Collider2D& collider, uint32_t mask);

// Exact tests.
bool overlapsShape(const ColliderProxy& proxy, const b2Shape& shape, const b2Transform& where);
bool overlapsProxy(const ColliderProxy& first, const ColliderProxy& second);
bool containsPoint(const ColliderProxy& proxy, Vec2 point);

// Calls `report(fixture)` for each fixture whose broad-phase box overlaps `box`.
template <typename Report>
void queryBox(const WorldState& state, const b2AABB& box, Report&& report) {
    struct Adapter final : b2QueryCallback {
        explicit Adapter(Report& callback) : callback_(callback) {}
        bool ReportFixture(b2Fixture* fixture) override {
            callback_(*fixture);
            return true;
        }
        Report& callback_;
    };
    Adapter adapter(report);
    state.box2d.QueryAABB(&adapter, box);
}

}  // namespace sprout::physics_internal
