// An object's place in the tree and in the world: parent, children, local and world position,
// rotation and scale.
//
// World values are cached and recomputed on demand; every change that moves an object in the world
// also stamps it and its descendants, so systems that mirror transforms (physics) can tell what moved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace sprout {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy. Reparenting keeps the world position, rotation and scale unless asked not to, in
    // which case the local values are kept. A null parent makes the object a root.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorldPosition = true);
    void detach(bool keepWorldPosition = true) { setParent(nullptr, keepWorldPosition); }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& ancestor) const;  // true for itself as well
    Transform& root();
    // Descendant by a path of names, "Arm/Hand"; nullptr when there is none. Inactive ones count.
    Transform* find(std::string_view path) const;
    // Names from the root down, "Room/Table/Point".
    std::string path() const;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return local_position_; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return local_rotation_; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const { return local_rotation_.eulerDegrees(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEulerDegrees(degrees)); }
    Vec3 localScale() const { return local_scale_; }
    void setLocalScale(Vec3 scale);

    // World values.
    Vec3 worldPosition() const { return localToWorld().translation(); }
    void setWorldPosition(Vec3 position);
    Quat worldRotation() const;
    void setWorldRotation(Quat rotation);
    Vec3 worldEulerAngles() const { return worldRotation().eulerDegrees(); }
    void setWorldEulerAngles(Vec3 degrees) { setWorldRotation(Quat::fromEulerDegrees(degrees)); }
    // Scale relative to the world, approximated as the product of the chain's scales.
    Vec3 lossyScale() const;

    const Matrix4& localToWorld() const;
    Matrix4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }

    void translate(Vec3 offset) { setWorldPosition(worldPosition() + offset); }
    // Raised on every change that can move this object in the world; compare to tell what moved.
    uint64_t worldStamp() const { return world_stamp_; }

  private:
    friend class World;
    void markWorldChanged();
    void removeFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vec3 local_position_;
    Quat local_rotation_;
    Vec3 local_scale_{1, 1, 1};

    mutable Matrix4 local_to_world_;
    mutable bool world_dirty_ = true;
    uint64_t world_stamp_ = 0;
};

}  // namespace sprout
