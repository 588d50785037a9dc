// The physics world of a World: overlap and ray queries over the enabled colliders, fixed physics steps
// and trigger contact reports.
//
// Service: constructing a PhysicsWorld registers it as the World's PhysicsWorld service (colliders and
// bodies find it there when they are enabled) and takes in the colliders already enabled. Destroy it
// before its World; it then leaves the service slot empty.
//
// Where colliders are: every query and every step first brings each collider whose transform moved
// (its worldStamp changed) or whose shape fields changed up to date, so a query right after a move,
// a tween frame or a reparenting sees the collider where its object now is. Box2D's broad phase finds
// the candidates; the answer comes from exact shape tests (touching counts as overlapping).
//
// Queries see every collider in the physics world, triggers included, whose object's layer bit is in
// the mask (kAllLayers also takes objects whose layer is outside 0..31). Results are raw pointers, valid
// until something is destroyed or disabled; keep handles across frames.
//   Overlap results come in creation order of the colliders (Component::serial), oldest first.
//   Ray hits come nearest first; among equal distances, oldest collider first. Each collider is hit at
//   most once, where the ray enters it. A collider that contains the ray's start (its edge included)
//   is hit at distance 0, at the start, with the normal pointing against the ray.
//
// Steps: step(time) runs one fixed step of `stepSeconds` (1/60 s) for each whole step in the scaled
// time accumulated so far, at most `maxStepsPerFrame` in one call (the backlog beyond is dropped), so a
// time scale of 0 runs none. Each step moves dynamic bodies, brings colliders up to date and then
// reports trigger contacts. A receiver that needs the time a step covers reads stepSeconds().
//
// Trigger contacts: two colliders are in contact when their shapes overlap, at least one of them is a
// trigger, at least one belongs to a body that takes part (a kinematic or dynamic Rigidbody2D, see
// rigidbody.h) and they do not belong to the same body. Two plain colliders never report, whatever
// their bodies, and neither do two colliders without a moving body: which objects take part is scene
// data. There is no layer filter on contacts. Objects moved by tweens or code report like any other.
//   In each step: first the ends (onTriggerExit2D) of contacts that stopped, then the beginnings
//   (onTriggerEnter2D) of new ones, then onTriggerStay2D for contacts that began in an earlier step and
//   still hold. Within each group contacts go in order of (older collider, newer collider) creation,
//   and each contact is reported first to the older collider's object, then to the newer one's, each
//   receiving the other's collider. Receivers are described in receivers.h.
//   A collider that leaves the physics world (disabled, deactivated, destroyed) ends its contacts inside
//   that call: onTriggerExit2D goes at once to the receivers still enabled on either object. A contact
//   whose begin was never reported to a side ends silently for that side.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/math/math.h"

namespace sprout {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;

namespace physics_internal {
struct WorldState;
}

struct PhysicsWorldDefinition {
    float stepSeconds = 1.0F / 60.0F;
    int maxStepsPerFrame = 8;
    Vec2 gravity{0.0F, -9.81F};  // pulls dynamic bodies only
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // unit normal of the surface at the hit point, facing the ray
    float distance = 0.0F;
};

struct ContactFilter2D {
    uint32_t layerMask = kAllLayers;
    bool includeTriggers = true;
};

// The rectangle an object occupies in its own local space (its sprite's bounds before the transform),
// or none. The drawing area provides it; a box collider that wakes with no size fits it.
using LocalBoundsProvider = std::function<std::optional<Rect>(const GameObject&)>;

constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world, const PhysicsWorldDefinition& definition = {});
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // Frame step: runs the fixed steps due in this frame's scaled time, with their trigger reports.
    void step(const Time& time);
    float stepSeconds() const { return definition_.stepSeconds; }
    uint64_t stepCount() const { return step_count_; }

    // Queries. A negative radius counts as 0 (a point); a negative distance finds nothing.
    std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    // The oldest collider containing the point, or nullptr.
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    // Every collider overlapping `collider`, itself excepted; empty when `collider` is not in this world.
    std::vector<Collider2D*> overlapCollider(const Collider2D& collider, const ContactFilter2D& filter = {});
    // Every collider connected to `start` through a chain of overlaps, breadth first. `meet` is asked
    // once about each collider met on the way (those one search finds come in creation order) and
    // answers the collider to search on from (usually the met one, or another of its object's), or
    // nullptr to end the chain there. A collider is searched from at most once, and one already
    // searched from is not met again. One walk costs about one overlapCollider per collider searched,
    // however dense the cluster. `meet` must not add, remove or move colliders.
    void walkOverlaps(const Collider2D& start, const std::function<const Collider2D*(Collider2D& met)>& meet,
                      const ContactFilter2D& filter = {});
    // `direction` need not be unit length but must not be zero; `distance` is along it in world units.
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimitedDistance,
                                         uint32_t layerMask = kAllLayers);
    // A run of queries between which the caller moves and reshapes nothing (such as a depth sort of a
    // cluster of objects): only the first query brings the colliders up to date. Keep the batch while
    // the queries run; a move inside one is not seen until it ends.
    class QueryBatch {
      public:
        explicit QueryBatch(PhysicsWorld& physics);
        QueryBatch(const QueryBatch&) = delete;
        QueryBatch& operator=(const QueryBatch&) = delete;
        ~QueryBatch();

      private:
        PhysicsWorld& physics_;
    };
    QueryBatch beginQueryBatch() { return QueryBatch(*this); }

    size_t colliderCount() const;

    // Local bounds of objects, for box colliders that fit their sprite.
    void setLocalBoundsProvider(LocalBoundsProvider provider) { local_bounds_ = std::move(provider); }
    std::optional<Rect> localBoundsOf(const GameObject& object) const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider, bool reportExits);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void runStep();
    void moveDynamicBodies();
    void updateContacts();

    World& world_;
    PhysicsWorldDefinition definition_;
    std::unique_ptr<physics_internal::WorldState> state_;
    LocalBoundsProvider local_bounds_;
    double accumulated_seconds_ = 0.0;
    uint64_t step_count_ = 0;
};

// The world's physics, or nullptr when the world has none.
PhysicsWorld* physicsOf(World& world);

}  // namespace sprout
