// An object of a scene: name, tag, physics layer, activation, its transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace sprout {

// Holds the state of one scene object, which owns its transform by value and its components
// through unique_ptr and belongs to one world. Look-ups by type walk the component list with
// dynamic_cast, and the wider ones climb or descend through the transforms' parent and child
// links. Adding a component or switching activation is passed on to the world, which has friend
// access along with Transform and Component.
class World;

class GameObject {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    // With copying deleted there is no move either, so the address stays fixed: transform_ is
    // built from *this, and the world's root list holds pointers to objects.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  // physics layer index; names are in the world's layer table
    void setLayer(int layer) { layer_ = layer; }

    // Activation. Changing it enables or disables the components of this object and its descendants
    // inside the call.
    bool activeSelf() const { return active_self_; }
    // Can be false while activeSelf() is true, as it is between construction and the world placing
    // the object.
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void setActive(bool active);
    bool isDestroyPending() const { return destroy_pending_; }

    // Components, in the order they were added.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args);
    // Takes ownership; the pointer must not be null. The returned reference survives later
    // additions, because the list moves only the unique_ptrs when it grows.
    Component& addComponent(std::unique_ptr<Component> component);
    // Includes components whose destruction is pending, unlike the look-ups. Adding a component
    // while iterating can invalidate the iterators.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Look-ups skip components whose destruction is pending.
    template <typename T>
    T* getComponent() const;
    template <typename T>
    std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first in child order.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object itself and then goes up parent by parent, whether or not the objects
    // are active.
    template <typename T>
    T* getComponentInParent() const;
    Component* findComponentByTypeName(std::string_view typeName) const;

  private:
    friend class Transform;
    friend class World;
    friend class Component;

    void onParentChanged(bool wasRoot);
    void onOrderChanged();
    int rootIndex() const;
    void setRootIndex(int index);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // A reference, so an object cannot be moved to another world.
    World& world_;
    ObjectId id_;
    // Members are built in declaration order, so while this is constructed from *this the name,
    // the flags and the component list do not exist yet.
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set when the world places the object
    bool destroy_pending_ = false;
    bool held_ = false;        // built by a loader and not yet released into the world
    bool persistent_ = false;  // survives scene changes; meaningful on roots
    // Declared last and therefore destroyed first, while the transform, name and tag still exist.
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    // Goes through the owning overload, so both ways of adding attach the component to the world.
    // The static_cast is exact, as the component was just made as a T.
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* GameObject::getComponent() const {
    for (const auto& component : components_) {
        if (component->isDestroyPending()) continue;
        // The cast also matches types derived from T, and the earliest added match wins.
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->isDestroyPending()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <typename T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object ends the search for its whole subtree, so by default a look-up that
    // starts on one finds nothing.
    if (!includeInactive && !active_in_hierarchy_) return;
    for (const auto& component : components_) {
        if (component->isDestroyPending()) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const Transform* child : transform_.children()) {
        child->gameObject().collectInChildren(out, includeInactive, firstOnly);
        // A non-empty `out` is the stop signal, so a firstOnly search must start with an empty
        // list. If the second of three children holds the match, the third is never visited.
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* GameObject::getComponentInParent() const {
    for (const Transform* walk = &transform_; walk != nullptr; walk = walk->parent()) {
        if (T* found = walk->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace sprout
