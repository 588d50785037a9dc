// The physics world: membership of colliders and bodies, and the overlap and ray queries.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/contact_reports.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace sprout {

using physics_internal::ColliderProxy;

namespace {

// A `half` of 0 gives a box with no size, which the point queries use: Box2D counts boxes that
// merely touch as overlapping, so it still finds candidates. Center (2, 3) with half 0.5 gives
// (1.5, 2.5) to (2.5, 3.5).
b2AABB boxAround(Vec2 center, float half) {
    b2AABB box;
    box.lowerBound.Set(center.x - half, center.y - half);
    box.upperBound.Set(center.x + half, center.y + half);
    return box;
}

// Box2D hands fixtures over in the order of its tree, which shifts as things move. Sorting by
// serial makes the result repeatable, oldest collider first. The caller's list is reordered in
// place.
std::vector<Collider2D*> inCreationOrder(std::vector<ColliderProxy*>& found) {
    std::sort(found.begin(), found.end(), [](const ColliderProxy* left, const ColliderProxy* right) {
        return left->serial < right->serial;
    });
    std::vector<Collider2D*> colliders;
    colliders.reserve(found.size());
    for (const ColliderProxy* proxy : found) colliders.push_back(proxy->collider);
    return colliders;
}

// Where along the ray (origin + t unit, 0 <= t <= reach) the piece's exact box is crossed; false when never.
bool crossBox(const b2AABB& box, Vec2 origin, Vec2 unit, float reach, double& enter, double& leave) {
    // The stretch starts as the whole ray and each axis narrows it, so whatever lies behind the
    // origin or past the reach drops out. For a box spanning x 2 to 4 and y -1 to 1, a ray from
    // (0, 0) along +x with reach 10 ends up with 2 to 4; with reach 1 it gets enter 2 and leave 1,
    // a miss.
    enter = 0.0;
    leave = reach;
    const double starts[2] = {origin.x, origin.y};
    const double steps[2] = {unit.x, unit.y};
    const double lows[2] = {box.lowerBound.x, box.lowerBound.y};
    const double highs[2] = {box.upperBound.x, box.upperBound.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis's sides never crosses them, and dividing by zero would give
        // infinities or NaN. It only has to start between the sides; a start exactly on one counts
        // as inside.
        if (steps[axis] == 0.0) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
            continue;
        }
        double near = (lows[axis] - starts[axis]) / steps[axis];
        double far = (highs[axis] - starts[axis]) / steps[axis];
        // A ray running towards lower values meets the high side first. From 5 with step -1
        // against 2 to 4, the divisions give 3 and 1, swapped to 1 and 3.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return enter <= leave;
}

// Casts the ray against one piece, over a short stretch around the piece's box.
bool castPiece(const b2Fixture& fixture, Vec2 origin, Vec2 unit, float reach, float& along, Vec2& normal) {
    b2AABB box;
    // Computed afresh from the shape because the boxes in the broad phase are enlarged by a
    // margin. The last argument is the child index; circles and polygons have just one child.
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    double enter = 0.0;
    double leave = 0.0;
    if (!crossBox(box, origin, unit, reach, enter, leave)) return false;
    // One unit of slack on both sides, clamped to the ray, lets the cast begin outside the shape
    // where it can: Box2D reports no hit for a circle or polygon that holds the start point.
    const float from = static_cast<float>(std::max(0.0, enter - 1.0));
    const float to = static_cast<float>(std::min(static_cast<double>(reach), leave + 1.0));
    const Vec2 start = origin + unit * from;
    const Vec2 end = origin + unit * to;
    b2RayCastInput input;
    input.p1.Set(start.x, start.y);
    input.p2.Set(end.x, end.y);
    input.maxFraction = 1.0F;
    b2RayCastOutput output;
    if (!fixture.RayCast(&output, input, 0)) return false;
    // The fraction belongs to the short stretch and is turned back into a distance from the ray's
    // origin. With enter 50, leave 52 and reach 100 the stretch is 49 to 53, so a fraction of 0.25
    // means 50.
    along = from + output.fraction * (to - from);
    normal = {output.normal.x, output.normal.y};
    return true;
}

// How far along a ray from `origin` the farthest corner of the box lies: no collider lies beyond.
float reachWithin(const b2AABB& box, Vec2 origin) {
    // Takes the larger distance per axis, which also works for an origin inside the box. From (0,
    // 0) with a box from (-3, -4) to (0, 0) this gives 3 and 4, so 5 plus one unit of slack: 6.
    const float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
    const float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
    return std::hypot(dx, dy) + 1.0F;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world, const PhysicsWorldDefinition& definition)
    : world_(world), definition_(definition), state_(std::make_unique<physics_internal::WorldState>()) {
    // `step` takes this length off the accumulated time once per step, so a length of zero would
    // never use that time up.
    SPROUT_ASSERT(definition_.stepSeconds > 0.0F, "physics steps must last some time");
    world_.setService<PhysicsWorld>(this);
    // Picks up bodies and colliders that were enabled before this physics world existed. `addBody`
    // and `addCollider` ignore those already linked to a physics world.
    for (Rigidbody2D* body : world_.findObjectsOfType<Rigidbody2D>()) {
        if (body->isActiveAndEnabled()) addBody(*body);
    }
    for (Collider2D* collider : world_.findObjectsOfType<Collider2D>()) {
        if (collider->isActiveAndEnabled()) addCollider(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive this object, so their links back to it are cut. No exits are reported
    // for contacts still in progress.
    for (ColliderProxy& proxy : state_->proxies) {
        proxy.collider->physics_ = nullptr;
        proxy.collider->proxy_index_ = -1;
    }
    for (Rigidbody2D* body : state_->bodies) body->physics_ = nullptr;
    // Another PhysicsWorld may have taken over as the service since, and must stay registered.
    if (world_.findService<PhysicsWorld>() == this) world_.setService<PhysicsWorld>(nullptr);
}

size_t PhysicsWorld::colliderCount() const {
    return state_->proxies.size();
}

std::optional<Rect> PhysicsWorld::localBoundsOf(const GameObject& object) const {
    if (!local_bounds_) return std::nullopt;
    return local_bounds_(object);
}

// Membership.

PhysicsWorld::QueryBatch::QueryBatch(PhysicsWorld& physics) : physics_(physics) {
    // Only the outermost batch clears the flag, so a batch nested in another shares its scan.
    if (physics_.state_->batch_depth++ == 0) physics_.state_->batch_scanned = false;
}

PhysicsWorld::QueryBatch::~QueryBatch() {
    --physics_.state_->batch_depth;
}

// Appends a proxy and its watch at the same index. Growing the lists can move the proxies in
// memory, so this must not run while a query holds pointers or references to them. A collider
// already linked to a physics world is left alone.
void PhysicsWorld::addCollider(Collider2D& collider) {
    if (collider.physics_ != nullptr) return;
    ColliderProxy& proxy = state_->proxies.emplace_back();
    proxy.collider = &collider;
    proxy.serial = collider.serial();
    proxy.index = state_->proxies.size() - 1;
    b2BodyDef definition;
    // Box2D creates no contacts of its own between static bodies; overlaps are found by this
    // module's queries instead. The body has no fixtures yet: the watch starts with `synced`
    // false, so the shape is built when the proxy is first brought up to date.
    definition.type = b2_staticBody;
    proxy.body = state_->box2d.CreateBody(&definition);
    physics_internal::ColliderWatch& watch = state_->watches.emplace_back();
    watch.transform = &collider.transform();
    watch.collider = &collider;
    watch.shape = collider.shape();
    collider.physics_ = this;
    collider.proxy_index_ = static_cast<int>(proxy.index);
}

// Fills the gap with the last proxy so the list stays dense. Removing index 1 of 5 moves the proxy
// at 4 to 1 and shortens the list to 4. Indices held from before the call may then name another
// collider.
void PhysicsWorld::removeCollider(Collider2D& collider, bool reportExits) {
    if (collider.physics_ != this) return;
    auto& proxies = state_->proxies;
    const auto index = static_cast<size_t>(collider.proxy_index_);
    physics_internal::destroyProxyBody(proxies[index], *state_);
    // The last entry needs no move, and moving it onto itself could empty its vectors.
    if (index + 1 != proxies.size()) {
        proxies[index] = std::move(proxies.back());
        state_->watches[index] = state_->watches.back();
        // Fixtures and collider both store the index, so both must follow the move; otherwise
        // `proxyOf` and later removals would reach the wrong proxy.
        physics_internal::setProxyIndex(proxies[index], index);
        proxies[index].collider->proxy_index_ = static_cast<int>(index);
    }
    proxies.pop_back();
    state_->watches.pop_back();
    // Unlinked before any report goes out, so a second removal of this collider during delivery
    // returns at the first check.
    collider.physics_ = nullptr;
    collider.proxy_index_ = -1;

    // Its contacts end now, while both colliders still exist to be named in the reports.
    std::vector<physics_internal::ContactReport> exits;
    const uint64_t serial = collider.serial();
    // The collider can be either side of a key, so the whole map is searched. Contacts are erased
    // even when `reportExits` is false, or the next step would find them ended and report them
    // with a pointer to a removed collider.
    for (auto it = state_->contacts.begin(); it != state_->contacts.end();) {
        if (it->first.older == serial || it->first.newer == serial) {
            exits.push_back(physics_internal::exitReportOf(it->first, it->second));
            it = state_->contacts.erase(it);
        } else {
            ++it;
        }
    }
    // Delivered only after the loop, so a receiver that changes the contacts cannot invalidate the
    // iterator.
    if (reportExits) physics_internal::deliverReports(exits, *state_);
}

void PhysicsWorld::addBody(Rigidbody2D& body) {
    if (body.physics_ != nullptr) return;
    state_->bodies.push_back(&body);
    // Proxies cache their rigidbody for one version of this list; the new number makes those
    // caches stale.
    ++state_->body_version;
    body.physics_ = this;
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    if (body.physics_ != this) return;
    // Keeps the remaining bodies in the order they were enabled, at the cost of a linear search.
    std::erase(state_->bodies, &body);
    ++state_->body_version;
    body.physics_ = nullptr;
}

// Queries.

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t layerMask) {
    physics_internal::WorldState& state = *state_;
    physics_internal::bringAllUpToDate(state);
    b2CircleShape circle;
    // The circle is placed directly in world coordinates, which is why the exact test below uses
    // an identity transform. A negative radius is treated as 0.
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = std::max(radius, 0.0F);
    const b2Transform identity(b2Vec2(0.0F, 0.0F), b2Rot(0.0F));
    // A fresh number makes the marks of earlier queries stale without clearing them.
    const uint64_t visit = ++state.visit;
    std::vector<ColliderProxy*> found;
    physics_internal::queryBox(state, boxAround(center, circle.m_radius), [&](b2Fixture& fixture) {
        ColliderProxy& proxy = physics_internal::proxyOf(fixture, state);
        // A collider made of several pieces can turn up once per fixture; the mark keeps it from
        // being listed twice.
        if (proxy.visit == visit || !physics_internal::layerMatches(*proxy.collider, layerMask)) return;
        if (!physics_internal::overlapsShape(proxy, circle, identity)) return;
        proxy.visit = visit;
        found.push_back(&proxy);
    });
    return inCreationOrder(found);
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask) {
    physics_internal::WorldState& state = *state_;
    physics_internal::bringAllUpToDate(state);
    const uint64_t visit = ++state.visit;
    std::vector<ColliderProxy*> found;
    physics_internal::queryBox(state, boxAround(point, 0.0F), [&](b2Fixture& fixture) {
        ColliderProxy& proxy = physics_internal::proxyOf(fixture, state);
        if (proxy.visit == visit || !physics_internal::layerMatches(*proxy.collider, layerMask)) return;
        if (!physics_internal::containsPoint(proxy, point)) return;
        proxy.visit = visit;
        found.push_back(&proxy);
    });
    return inCreationOrder(found);
}

// Where several colliders hold the point, the oldest wins, whatever is drawn on top.
Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) {
    const std::vector<Collider2D*> found = overlapPointAll(point, layerMask);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapCollider(const Collider2D& collider,
                                                       const ContactFilter2D& filter) {
    if (collider.physics_ != this) return {};
    physics_internal::WorldState& state = *state_;
    physics_internal::bringAllUpToDate(state);
    ColliderProxy& self = state.proxies[static_cast<size_t>(collider.proxy_index_)];
    // `box` is only meaningful when the proxy has area.
    if (!self.has_area) return {};
    const uint64_t visit = ++state.visit;
    // Marking the collider itself first keeps it out of its own result.
    self.visit = visit;
    std::vector<ColliderProxy*> found;
    physics_internal::queryBox(state, self.box, [&](b2Fixture& fixture) {
        ColliderProxy& proxy = physics_internal::proxyOf(fixture, state);
        if (proxy.visit == visit || !physics_internal::layerMatches(*proxy.collider, filter.layerMask))
            return;
        if (!filter.includeTriggers && proxy.collider->isTrigger) return;
        if (!physics_internal::overlapsProxy(self, proxy)) return;
        proxy.visit = visit;
        found.push_back(&proxy);
    });
    return inCreationOrder(found);
}

void PhysicsWorld::walkOverlaps(const Collider2D& start,
                                const std::function<const Collider2D*(Collider2D& met)>& meet,
                                const ContactFilter2D& filter) {
    // Searches breadth first: colliders overlapping the current one are passed to `meet`, oldest
    // first, and the collider it returns is searched from later; nullptr goes no further there. If
    // A touches B and B touches C, C is reached only when `meet` returns B for B. `meet` must not
    // add or remove colliders, since `found` and `queue` refer to places in the list, nor start
    // another walk, since both would write the same marks.
    if (start.physics_ != this) return;
    physics_internal::WorldState& state = *state_;
    physics_internal::bringAllUpToDate(state);
    const uint64_t walk = ++state.walk;
    // Walk 3 uses 6 and 7, and earlier walks left at most 5, so one comparison with `met` tells
    // whether this walk has marked a collider. New entries are 0, below the first walk's 2.
    const uint64_t met = 2 * walk;
    const uint64_t searched = met + 1;
    std::vector<uint64_t>& marks = state.walk_marks;
    if (marks.size() < state.proxies.size()) marks.resize(state.proxies.size(), 0);
    // Proxies are kept by index: a proxy's place is stable while nothing is added or removed.
    std::vector<size_t> queue{static_cast<size_t>(start.proxy_index_)};
    // Marked as searched from the outset, so the start is never passed to `meet`.
    marks[queue.front()] = searched;
    std::vector<ColliderProxy*> found;
    // Loops by index because the queue grows inside the loop, which could invalidate iterators.
    for (size_t next = 0; next < queue.size(); ++next) {
        ColliderProxy& self = state.proxies[queue[next]];
        if (!self.has_area) continue;
        // Whatever was met before is skipped on its mark alone, so a dense heap, where each collider is
        // found by all its neighbours, reaches into a proxy, a collider and an object once each.
        found.clear();
        physics_internal::queryBox(state, self.box, [&](b2Fixture& fixture) {
            const auto index = static_cast<size_t>(fixture.GetUserData().pointer);
            if (marks[index] >= met) return;
            ColliderProxy& proxy = state.proxies[index];
            if (!physics_internal::layerMatches(*proxy.collider, filter.layerMask)) return;
            if (!filter.includeTriggers && proxy.collider->isTrigger) return;
            if (!physics_internal::overlapsProxy(self, proxy)) return;
            marks[index] = met;
            found.push_back(&proxy);
        });
        std::sort(found.begin(), found.end(), [](const ColliderProxy* left, const ColliderProxy* right) {
            return left->serial < right->serial;
        });
        // `meet` runs after the box query has finished, so its code is not called from inside
        // Box2D's tree search.
        for (const ColliderProxy* proxy : found) {
            const Collider2D* onward = meet(*proxy->collider);
            if (onward == nullptr || onward->physics_ != this) continue;
            const auto index = static_cast<size_t>(onward->proxy_index_);
            if (marks[index] == searched) continue;
            // The returned collider may differ from the one met. If it had not been met yet, this
            // mark also means it will not be passed to `meet` later in this walk.
            marks[index] = searched;
            queue.push_back(index);
        }
    }
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
    const float length = direction.length();
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!(length > 0.0F) || !std::isfinite(length)) {
        SPROUT_ASSERT(false, "a ray needs a direction");
        return {};
    }
    // Rejects negative and NaN distances. An infinite one passes and is cut down to the extent of
    // the built boxes below.
    if (!(distance >= 0.0F)) return {};
    // The direction's length does not scale the ray: (3, 4) becomes (0.6, 0.8), and a distance of
    // 10 ends at 10 units, (6, 8) from the origin.
    const Vec2 unit = direction / length;
    physics_internal::WorldState& state = *state_;
    physics_internal::bringAllUpToDate(state);
    const uint64_t visit = ++state.visit;
    std::vector<ColliderProxy*> found;

    // Colliders holding the start are hit there.
    physics_internal::queryBox(state, boxAround(origin, 0.0F), [&](b2Fixture& fixture) {
        ColliderProxy& proxy = physics_internal::proxyOf(fixture, state);
        if (proxy.visit == visit || !physics_internal::layerMatches(*proxy.collider, layerMask)) return;
        if (!physics_internal::containsPoint(proxy, origin)) return;
        proxy.visit = visit;
        // A distance of 0 cannot be beaten, so the cast below skips this collider. There is no
        // surface to take a normal from, so it points back along the ray.
        proxy.nearest = 0.0F;
        proxy.nearest_normal = -unit;
        found.push_back(&proxy);
    });

    // The others where the ray enters them, the nearest piece of each collider counting. Box2D's broad
    // phase finds the candidates; each piece is then cast over a short stretch around its box, since one
    // cast over the whole (possibly very long) ray loses the precision a circle test needs.
    const float reach = state.has_extent ? std::min(distance, reachWithin(state.extent, origin)) : 0.0F;
    // Box2D requires a ray of some length. With a distance of 0, or before anything was built,
    // only the hits at the origin remain.
    if (reach > 0.0F) {
        struct Caster {
            // Box2D calls this for each broad-phase box the ray meets. Returning `maxFraction`
            // unchanged keeps the ray at full length; a smaller value would shorten it and lose
            // colliders farther along.
            float RayCastCallback(const b2RayCastInput& input, int32 proxy_id) {
                b2Fixture& fixture =
                    *static_cast<b2FixtureProxy*>(broad_phase->GetUserData(proxy_id))->fixture;
                ColliderProxy& proxy = physics_internal::proxyOf(fixture, *state);
                const bool seen = proxy.visit == visit;
                // Skips colliders already hit at the origin, and those on other layers. The layer
                // is checked only until a collider is first recorded.
                if ((seen && proxy.nearest == 0.0F) ||
                    (!seen && !physics_internal::layerMatches(*proxy.collider, mask))) {
                    return input.maxFraction;
                }
                float along = 0.0F;
                Vec2 normal;
                if (!castPiece(fixture, origin, unit, reach, along, normal)) return input.maxFraction;
                if (!seen) {
                    proxy.visit = visit;
                    found->push_back(&proxy);
                } else if (proxy.nearest <= along) {
                    return input.maxFraction;
                }
                // Keeps the closest piece. Pieces hit at 7, then 4, then 5 leave 4 with that
                // piece's normal.
                proxy.nearest = along;
                proxy.nearest_normal = normal;
                return input.maxFraction;
            }
            const b2BroadPhase* broad_phase = nullptr;
            physics_internal::WorldState* state = nullptr;
            std::vector<ColliderProxy*>* found = nullptr;
            uint64_t visit = 0;
            uint32_t mask = 0;
            Vec2 origin;
            Vec2 unit;
            float reach = 0.0F;
        } caster;
        // Goes to the broad phase directly because `b2World::RayCast` would cast every candidate
        // fixture over the full ray itself.
        caster.broad_phase = &state.box2d.GetContactManager().m_broadPhase;
        caster.state = &state;
        caster.found = &found;
        caster.visit = visit;
        caster.mask = layerMask;
        caster.origin = origin;
        caster.unit = unit;
        caster.reach = reach;
        const Vec2 end = origin + unit * reach;
        b2RayCastInput input;
        input.p1.Set(origin.x, origin.y);
        input.p2.Set(end.x, end.y);
        input.maxFraction = 1.0F;
        caster.broad_phase->RayCast(&caster, input);
    }

    // Nearest first, so hits at the origin lead. Equal distances fall back to age, which keeps the
    // order repeatable.
    std::sort(found.begin(), found.end(), [](const ColliderProxy* left, const ColliderProxy* right) {
        if (left->nearest != right->nearest) return left->nearest < right->nearest;
        return left->serial < right->serial;
    });
    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (const ColliderProxy* proxy : found) {
        RaycastHit2D hit;
        hit.collider = proxy->collider;
        hit.distance = proxy->nearest;
        hit.point = origin + unit * proxy->nearest;
        hit.normal = proxy->nearest_normal;
        hits.push_back(hit);
    }
    return hits;
}

PhysicsWorld* physicsOf(World& world) {
    return world.findService<PhysicsWorld>();
}

}  // namespace sprout
