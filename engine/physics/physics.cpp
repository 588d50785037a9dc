// Registration of the physics components for scene data.
#include "engine/physics/physics.h"

namespace sprout {

void registerPhysicsComponents(TypeRegistry& registry) {
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace sprout
