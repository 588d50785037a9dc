// Handles to objects and components that read as none once their target is destroyed.
//
// An ObjectId names a slot of the world's object table and the generation of that slot; destroying
// an object bumps its slot's generation, so every old id stops resolving. A handle never dangles.
#pragma once

#include <cstdint>
#include <functional>

namespace sprout {

class World;
class GameObject;
class Component;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation

    bool isNone() const { return generation == 0; }
    bool operator==(const ObjectId&) const = default;
};

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const GameObject* object);  // NOLINT(google-explicit-constructor): handles read like pointers
    ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}

    // The object, or nullptr when it is gone or the handle was never set.
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNone() const { return get() == nullptr; }

    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    bool operator==(const ObjectRef& other) const { return id_ == other.id_ && world_ == other.world_; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

// Handle to a component: resolves only while its object lives and still holds that very component.
class ComponentHandle {
  public:
    ComponentHandle() = default;
    ComponentHandle(const Component* component);  // NOLINT(google-explicit-constructor)

    Component* get() const;
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }
    uint64_t serial() const { return serial_; }
    bool operator==(const ComponentHandle& other) const {
        return serial_ == other.serial_ && object_ == other.object_;
    }

  private:
    ObjectRef object_;
    uint64_t serial_ = 0;
};

template <typename T>
class ComponentRef {
  public:
    using ComponentType = T;

    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(const T* component) : handle_(component) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return static_cast<T*>(handle_.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool isNone() const { return get() == nullptr; }
    const ComponentHandle& handle() const { return handle_; }
    bool operator==(const ComponentRef& other) const { return handle_ == other.handle_; }

  private:
    ComponentHandle handle_;
};

}  // namespace sprout

template <>
struct std::hash<sprout::ObjectId> {
    size_t operator()(const sprout::ObjectId& id) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(id.generation) << 32) | id.index);
    }
};
