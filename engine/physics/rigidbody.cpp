// Bodies joining and leaving the physics world, so colliders know which ones take part.
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace sprout {

Rigidbody2D::~Rigidbody2D() {
    if (physics_ != nullptr) physics_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    if (PhysicsWorld* physics = world().findService<PhysicsWorld>()) physics->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_ != nullptr) physics_->removeBody(*this);
}

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& type) {
    type.field("bodyType", &Rigidbody2D::bodyType);
    type.field("gravityScale", &Rigidbody2D::gravityScale);
    type.field("velocity", &Rigidbody2D::velocity);
}

}  // namespace sprout
