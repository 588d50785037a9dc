// The base of every behaviour: a component attached to an object, with the lifecycle the engine calls.
//
// Lifecycle contract (the engine calls these; components never call them on themselves):
//   awake      once, when the object is first active in the hierarchy (at load, add or activation)
//   onEnable   each time the component becomes enabled on an active object (right after awake)
//   start      once, in the first frame in which it is enabled, before that frame's first update
//   update     once per frame while enabled on an active object
//   onDisable  each time it stops being enabled on an active object (disable, deactivation, destroy)
//   onDestroy  once, at the end of the frame of its destruction, if it was ever woken
// Components that react to presses on their colliders or to trigger contacts also derive from the
// small receiver interfaces of those areas; the base stays lean.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace sprout {

class GameObject;
class Transform;
class World;
struct TypeInfo;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Where it lives.
    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    // Enabled flag; the component runs only while enabled and its object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyPending() const { return destroy_pending_; }
    bool hasStarted() const { return started_; }

    // Registered type, or nullptr for a type the registry does not know (such as a test's own).
    const TypeInfo* typeInfo() const { return type_info_; }
    std::string typeName() const;
    uint64_t serial() const { return serial_; }

    // Operations that scene data may call by name (buttons, animation events, timed calls).
    // Returns false, with a warning, when this component's type has no such operation.
    bool callOperation(std::string_view operation);
    bool callOperation(std::string_view operation, const nlohmann::json& argument);

    // Timed calls of a named operation after a delay in scaled seconds; they end with the object.
    void invoke(std::string_view operation, float delaySeconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

    // Step-wise routines. They run at once up to their first wait, end with the object, and also
    // stop when the object becomes inactive in the hierarchy.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

  private:
    friend class World;
    friend class GameObject;

    GameObject* object_ = nullptr;
    const TypeInfo* type_info_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // onEnable has run and onDisable has not
    bool destroy_pending_ = false;
};

}  // namespace sprout
