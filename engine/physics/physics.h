// 2D physics: colliders and bodies on objects, overlap and ray queries, trigger contacts and presses on
// colliders. Include this one header.
//
// Setting up (the frame loop does this once per World):
//     PhysicsWorld physics(world);            // registers itself as the world's PhysicsWorld service
//     physics.setLocalBoundsProvider(...);    // sprite bounds, so box colliders can fit their sprite
//     PointerPressRouter presses(physics);
//     presses.setDepthFunction(...);          // sorting layer and order of the object's sprite
//     registerPhysicsComponents(world.types());
// Each frame: physics.step(world.time()), then presses.route(pointer), then the components' updates.
#pragma once

#include "engine/core/type_registry.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_press_router.h"
#include "engine/physics/receivers.h"
#include "engine/physics/rigidbody.h"

namespace sprout {

// Registers BoxCollider2D, CircleCollider2D, PolygonCollider2D and Rigidbody2D with their fields.
void registerPhysicsComponents(TypeRegistry& registry);

}  // namespace sprout
