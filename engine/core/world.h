// The world: every live object, the lifecycle calls, time, timed calls and the services of the areas.
//
// Frame contract (driven by the frame loop, see engine/app):
//   1. runStarts()   start() of each enabled component on an active object that has not started
//   2. runUpdates()  update() of each such component
//   3. the scheduler's tick (timed calls, then routines)
//   4. flushDestroyed()  onDestroy() and freeing of what was destroyed this frame
// Components are visited in scene order: roots in their order, each tree depth first in child order,
// an object's components in the order they were added. Components enabled during a frame start in the
// next one. destroy() disables at once (so queries made afterwards no longer see the component) and
// frees at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace sprout {

class World {
  public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Objects. A new object is a root unless a parent is given; it is placed (and its components
    // woken as they are added) at once.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject* resolve(ObjectId id) const;
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);
    void destroy(Component& component);
    size_t objectCount() const { return live_count_; }

    // Objects built by a loader are held back (not woken, not active) until the whole tree is ready.
    GameObject& createHeldObject(std::string name, Transform* parent);
    // Wakes and enables a held tree in scene order, as if it had just been created.
    void releaseHeld(GameObject& root);
    // Frees a held or live tree at once without lifecycle calls to the held parts; for failed loads.
    void discardImmediately(GameObject& root);

    // Look-ups over active objects that are not being destroyed.
    // `nameOrPath` is an object name or a path from a root, "Room/Table".
    GameObject* findObject(std::string_view nameOrPath) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    const std::vector<GameObject*>& roots() const { return roots_; }

    // Scenes. Objects remember the scene that made them; persistent trees survive unloading.
    void markPersistent(GameObject& object);
    bool isPersistent(const GameObject& object) const;
    int beginScene();  // a fresh scene number for objects created from now on
    int currentScene() const { return current_scene_; }
    // Destroys at once every root that is neither persistent nor held back (between frames, by scene
    // changes).
    void unloadScene();

    // Frame steps.
    void runStarts();
    void runUpdates();
    void flushDestroyed();

    // Shared state of this world.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }
    LayerTable& layers() { return layers_; }
    Random& random() { return random_; }

    // Services: the systems of other areas (physics, tweens, input, audio ...) that components reach.
    template <typename T>
    void setService(T* service) {
        services_[typeid(T)] = service;
    }
    template <typename T>
    T* findService() const {
        const auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

  private:
    friend class GameObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };

    GameObject& allocate(std::string name);
    void place(GameObject& object, Transform* parent);
    void attachComponent(GameObject& object, Component& component);
    void refreshActivation(GameObject& object);
    void activateTree(GameObject& object, bool parentActive);
    void wakeAndEnable(Component& component);
    void disableComponent(Component& component);
    void markDestroyPending(GameObject& object);
    void freeObject(GameObject& object);
    void rootChanged(GameObject& object, bool wasRoot);
    void structureChanged() { ++structure_version_; }
    const std::vector<Component*>& componentsInSceneOrder();
    template <typename T>
    void collectOfType(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    size_t live_count_ = 0;
    std::vector<GameObject*> roots_;
    std::vector<ObjectRef> destroy_queue_;
    std::vector<ComponentHandle> destroy_component_queue_;

    std::vector<Component*> scene_order_;
    uint64_t structure_version_ = 1;
    uint64_t scene_order_version_ = 0;
    uint64_t next_component_serial_ = 1;
    int current_scene_ = 0;

    Time time_;
    Scheduler scheduler_;
    TypeRegistry types_;
    LayerTable layers_;
    Random random_;
    std::unordered_map<std::type_index, void*> services_;
};

template <typename T>
void World::collectOfType(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    for (GameObject* root : roots_) {
        if (root->isDestroyPending()) continue;
        for (T* found : root->getComponentsInChildren<T>(includeInactive)) {
            if (found->gameObject().isDestroyPending()) continue;
            out.push_back(found);
            if (firstOnly) return;
        }
    }
}

template <typename T>
T* World::findObjectOfType(bool includeInactive) const {
    std::vector<T*> found;
    collectOfType(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    collectOfType(found, includeInactive, false);
    return found;
}

}  // namespace sprout
