// A body: the scene data that makes an object's colliders take part in trigger contacts.
//
// A collider belongs to the Rigidbody2D on its own object or, failing that, on its nearest ancestor that
// has one. A kinematic or dynamic body that is enabled on an active object takes part; a static body, a
// disabled one or none at all does not (see PhysicsWorld::step for the contact rule).
//
// Motion: kinematic and static bodies go only where their transform is put (tweens, drags, code).
// A dynamic body also moves by its velocity each physics step, the velocity gaining the world's gravity
// times its gravity scale. Solid collisions are not simulated: bodies pass through each other, and
// rotation is never changed by physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/math/math.h"

namespace sprout {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

template <>
struct EnumNames<BodyType> {
    static constexpr const char* names[] = {"Dynamic", "Kinematic", "Static"};
};

class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) : bodyType(type) {}
    ~Rigidbody2D() override;

    void onEnable() override;
    void onDisable() override;

    // Scene data.
    BodyType bodyType = BodyType::Kinematic;
    float gravityScale = 1.0F;
    Vec2 velocity;  // world units per second; only a dynamic body moves by it

    // True while this body makes its colliders take part in trigger contacts.
    bool takesPart() const { return bodyType != BodyType::Static && isActiveAndEnabled(); }

    static void describe(TypeBuilder<Rigidbody2D>& type);

  private:
    friend class PhysicsWorld;

    PhysicsWorld* physics_ = nullptr;
};

}  // namespace sprout
