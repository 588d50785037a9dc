// Object table, activation, lifecycle and the destruction queue.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/log/log.h"

namespace sprout {

// Handles, defined here because they resolve through the world's table.
ObjectRef::ObjectRef(const GameObject* object) {
    if (object != nullptr) {
        world_ = &object->world();
        id_ = object->id();
    }
}

// The id is looked up afresh on each call, so a handle kept past the object's freeing yields null.
// An object that is only waiting for destruction still resolves until flushDestroyed() frees it.
GameObject* ObjectRef::get() const {
    return world_ != nullptr ? world_->resolve(id_) : nullptr;
}

ComponentHandle::ComponentHandle(const Component* component) {
    if (component != nullptr) {
        object_ = ObjectRef(&component->gameObject());
        serial_ = component->serial();
    }
}

// Matches by serial number, not by address. attachComponent() draws serials from a counter that
// only goes up, so a later component on the same object is not mistaken for the one this handle
// meant.
Component* ComponentHandle::get() const {
    GameObject* object = object_.get();
    if (object == nullptr) return nullptr;
    for (const auto& component : object->components()) {
        if (component->serial() == serial_) return component.get();
    }
    return nullptr;
}

GameObject* objectOf(const ComponentHandle& handle) {
    return handle.object().get();
}

std::string typeNameOf(const Component& component) {
    if (component.typeInfo() != nullptr) return component.typeInfo()->name;
    return typeid(component).name();
}

// Tries three matches in turn: the type named in the reference, then the exact registered type,
// then whatever `fits` accepts. With a derived component listed before a base one, asking for the
// base still returns the base, because the exact pass runs over the whole list first.
Component* findReferencedComponent(GameObject& object, const nlohmann::json& reference,
                                   const std::type_info& wanted, std::string& error,
                                   bool (*fits)(const Component&)) {
    if (reference.is_object() && reference.contains("component")) {
        const auto& name = reference["component"];
        // The comma expression fills `error` first and then yields the null that is returned.
        if (!name.is_string()) return error = "\"component\" must be a type name", nullptr;
        Component* found = object.findComponentByTypeName(name.get<std::string>());
        if (found == nullptr)
            error = object.transform().path() + " has no component " + name.get<std::string>();
        // A component named explicitly is returned without comparing it with `wanted`, so the
        // caller has to check its type.
        return found;
    }
    const TypeInfo* type = object.world().types().find(std::type_index(wanted));
    for (const auto& component : object.components()) {
        if (component->isDestroyPending() || component->typeInfo() == nullptr) continue;
        if (type != nullptr && component->typeInfo() == type) return component.get();
    }
    // A derived type also answers for its base; without a test, only the exact type does.
    for (const auto& component : object.components()) {
        if (component->isDestroyPending()) continue;
        const auto& candidate = *component;
        // typeid on a reference gives the dynamic type, so without `fits` a derived component does
        // not match its base here.
        if (fits != nullptr ? fits(candidate) : typeid(candidate) == wanted) return component.get();
    }
    error = object.transform().path() + " has no component of type " +
            (type != nullptr ? type->name : wanted.name()) + "; name it with \"component\"";
    return nullptr;
}

World::World() = default;

World::~World() {
    // Free everything without lifecycle calls: components must not run while the world goes away.
    scheduler_.clear();
    // roots_ holds plain pointers to objects that slots_ owns, so it is emptied before they are
    // freed.
    roots_.clear();
    slots_.clear();
}

// Takes the most recently freed slot before growing the table. If slot 3 was freed at generation
// 1, its next object gets id {3, 2}, and an old id {3, 1} no longer resolves.
GameObject& World::allocate(std::string name) {
    uint32_t index = 0;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // The reference is taken only after emplace_back(), which may move the slots to new storage.
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index, slot.generation}, std::move(name));
    ++live_count_;
    structureChanged();
    return *slot.object;
}

void World::place(GameObject& object, Transform* parent) {
    if (parent != nullptr) {
        object.transform_.setParent(parent, false);
    } else {
        roots_.push_back(&object);
        refreshActivation(object);
    }
}

GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& object = allocate(std::move(name));
    place(object, parent);
    return object;
}

GameObject& World::createHeldObject(std::string name, Transform* parent) {
    GameObject& object = allocate(std::move(name));
    // Must be set before place(): refreshActivation() leaves held objects alone, so nothing in the
    // tree wakes while it is being built.
    object.held_ = true;
    place(object, parent);
    return object;
}

// Clears the flag on the whole tree before activating any of it. activateTree() stops at a held
// object, so a child still flagged would stay inactive together with everything below it.
void World::releaseHeld(GameObject& root) {
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        object->held_ = false;
        for (Transform* child : object->transform_.children()) stack.push_back(&child->gameObject());
    }
    refreshActivation(root);
}

GameObject* World::resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    // freeObject() raises the generation when it empties a slot, so ids of the former object fail
    // here even after the slot is reused.
    if (slot.generation != id.generation) return nullptr;
    return slot.object.get();
}

void World::attachComponent(GameObject& object, Component& component) {
    component.object_ = &object;
    component.serial_ = next_component_serial_++;
    component.type_info_ = types_.find(std::type_index(typeid(component)));
    structureChanged();
    // On an inactive or held object the component stays asleep; activateTree() wakes it when the
    // object becomes active.
    if (object.active_in_hierarchy_ && !object.held_ && !object.destroy_pending_) wakeAndEnable(component);
}

void World::wakeAndEnable(Component& component) {
    if (component.destroy_pending_) return;
    if (!component.awoken_) {
        // Set before the call, so that awake() runs once even if it leads back here. It does not
        // depend on enabled_: a disabled component on an active object is awoken too, but gets no
        // onEnable().
        component.awoken_ = true;
        component.awake();
    }
    GameObject& object = *component.object_;
    // Read after awake(), which may have disabled the component or deactivated its object.
    if (component.enabled_ && !component.running_ && object.active_in_hierarchy_ &&
        !object.destroy_pending_) {
        component.running_ = true;
        component.onEnable();
    }
}

void World::disableComponent(Component& component) {
    // running_ pairs the callbacks: onDisable() follows only an earlier onEnable(), and clearing
    // the flag first keeps a nested call from repeating it.
    if (!component.running_) return;
    component.running_ = false;
    component.onDisable();
}

void World::refreshActivation(GameObject& object) {
    if (object.held_) return;
    const Transform* parent = object.transform_.parent();
    // A root has no parent to switch it off, so only its own active_self_ decides.
    const bool parent_active = parent == nullptr || parent->gameObject().active_in_hierarchy_;
    activateTree(object, parent_active);
}

void World::activateTree(GameObject& object, bool parentActive) {
    if (object.held_) return;
    const bool active = parentActive && object.active_self_;
    // An unchanged state ends the walk, since the objects below depend on this one only through
    // that state. A child with active_self_ false, for example, stays inactive when its parent is
    // activated, and its own subtree is not visited.
    if (active == object.active_in_hierarchy_) return;
    object.active_in_hierarchy_ = active;
    structureChanged();
    const ObjectRef self(&object);
    // Callbacks may add components, change activation or destroy things: index, and re-check.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (active) {
            wakeAndEnable(component);
        } else {
            disableComponent(component);
            scheduler_.stopRoutinesOf(component);
        }
        // Stop if a callback freed the object or flipped its state; in the second case the nested
        // activateTree() has already dealt with the components and children.
        if (!self || object.active_in_hierarchy_ != active) return;
    }
    // Handles rather than pointers, because callbacks further down may free or move siblings that
    // are still to be visited.
    std::vector<ObjectRef> children;
    children.reserve(object.transform_.childCount());
    for (Transform* child : object.transform_.children()) children.emplace_back(&child->gameObject());
    for (const ObjectRef& child : children) {
        if (GameObject* live = child.get()) {
            const Transform* parent = live->transform_.parent();
            if (parent == nullptr) continue;
            // Uses the child's present parent instead of `active`, as a callback may have moved
            // the child to another tree.
            activateTree(*live, parent->gameObject().active_in_hierarchy_);
        }
    }
}

// Expects the transform to have its new parent already; `wasRoot` tells the state before the move.
// A new root goes to the end of roots_, and so last in scene order.
void World::rootChanged(GameObject& object, bool wasRoot) {
    const bool is_root = object.transform_.parent() == nullptr;
    if (wasRoot && !is_root) roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    if (!wasRoot && is_root) roots_.push_back(&object);
    structureChanged();
    refreshActivation(object);
}

GameObject* World::findObject(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view root_name = nameOrPath.substr(0, slash);
        for (GameObject* root : roots_) {
            // Several roots may share a name: for "Room/Table", a first "Room" without a usable
            // "Table" does not end the search.
            if (root->name() != root_name || root->destroy_pending_) continue;
            Transform* found = root->transform_.find(nameOrPath.substr(slash + 1));
            if (found != nullptr && found->gameObject().active_in_hierarchy_ &&
                !found->gameObject().destroy_pending_) {
                return &found->gameObject();
            }
        }
        return nullptr;
    }
    // Roots and children are pushed in reverse so that the first is popped first, which gives
    // depth-first scene order. An inactive or dying object is dropped before its children are
    // pushed, which skips its whole subtree.
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform_);
    while (!stack.empty()) {
        const Transform* current = stack.back();
        stack.pop_back();
        GameObject& object = current->gameObject();
        if (!object.active_in_hierarchy_ || object.destroy_pending_) continue;
        if (object.name() == nameOrPath) return &object;
        const auto& children = current->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform_);
    while (!stack.empty()) {
        const Transform* current = stack.back();
        stack.pop_back();
        GameObject& object = current->gameObject();
        if (!object.active_in_hierarchy_ || object.destroy_pending_) continue;
        if (object.tag() == tag) found.push_back(&object);
        const auto& children = current->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return found;
}

void World::markPersistent(GameObject& object) {
    Transform& root = object.transform_.root();
    if (&root != &object.transform_) {
        log::warning("Only whole trees survive scene changes; keeping the tree of " + root.path());
    }
    // The flag lives on the root alone; isPersistent() climbs to the root to read it, so an
    // object's answer can change when it moves to another tree.
    root.gameObject().persistent_ = true;
}

bool World::isPersistent(const GameObject& object) const {
    const Transform* walk = &object.transform_;
    while (walk->parent() != nullptr) walk = walk->parent();
    return walk->gameObject().persistent_;
}

int World::beginScene() {
    return ++current_scene_;
}

void World::unloadScene() {
    // A copy, because onDisable() may add or remove roots during the loop. destroy() itself frees
    // nothing; that waits for the flush below.
    const std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) {
        if (!root->persistent_ && !root->held_) destroy(*root);
    }
    flushDestroyed();
}

void World::markDestroyPending(GameObject& object) {
    // Set before any onDisable() runs, so a callback that destroys the same object again returns
    // early in destroy().
    object.destroy_pending_ = true;
    // Each member is queued, not only the root, so that one moved out of the tree before the end of the
    // frame is still freed; members still in the tree are freed with it and skipped.
    destroy_queue_.emplace_back(&object);
    // onDisable may add components or move children: index, and walk a copy of the children.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        component.destroy_pending_ = true;
        disableComponent(component);
        scheduler_.stopRoutinesOf(component);
    }
    const std::vector<Transform*> children = object.transform_.children();
    for (Transform* child : children) {
        // A child moved out of the tree by an onDisable above is no longer part of this destruction.
        if (child->parent() == &object.transform_ && !child->gameObject().destroy_pending_) {
            markDestroyPending(child->gameObject());
        }
    }
}

void World::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    markDestroyPending(object);
    structureChanged();
}

void World::destroy(GameObject& object, float delaySeconds) {
    // Captured as a handle, so the callback does nothing if the object is freed before the delay
    // is over.
    const ObjectRef target(&object);
    scheduler_.addTimedCallback(
        target,
        [target] {
            if (GameObject* live = target.get()) live->world().destroy(*live);
        },
        delaySeconds, time_);
}

void World::destroy(Component& component) {
    if (component.destroy_pending_) return;
    component.destroy_pending_ = true;
    disableComponent(component);
    scheduler_.stopRoutinesOf(component);
    // The component stays in its object's list until flushDestroyed(), so loops now running over
    // that list are not disturbed.
    destroy_component_queue_.emplace_back(&component);
    structureChanged();
}

void World::freeObject(GameObject& object) {
    // Children first, so that each transform leaves a parent that still exists.
    while (!object.transform_.children().empty())
        freeObject(object.transform_.children().back()->gameObject());
    if (object.transform_.parent() != nullptr) {
        object.transform_.removeFromParent();
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    }
    Slot& slot = slots_[object.id_.index];
    // Copied because reset() on the next line destroys the object that holds the id.
    const uint32_t index = object.id_.index;
    slot.object.reset();
    // Wraps from the highest value to 1, so 0 is never the generation of a slot.
    slot.generation = slot.generation == 0xFFFFFFFFU ? 1 : slot.generation + 1;
    free_slots_.push_back(index);
    --live_count_;
    structureChanged();
}

void World::discardImmediately(GameObject& root) {
    freeObject(root);
}

void World::flushDestroyed() {
    // onDestroy() may destroy more, which lands in the emptied queues, so this repeats until both
    // stay empty. Single components go first: removed from their object here, they do not get a
    // second onDestroy() when that object is freed in the same pass.
    while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
        const std::vector<ComponentHandle> components = std::move(destroy_component_queue_);
        destroy_component_queue_.clear();
        for (const ComponentHandle& handle : components) {
            Component* component = handle.get();
            if (component == nullptr) continue;
            GameObject& object = component->gameObject();
            if (component->awoken_) component->onDestroy();
            scheduler_.cancelTimedCalls(*component, {});
            auto& list = object.components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [component](const auto& owned) { return owned.get() == component; }),
                       list.end());
            structureChanged();
        }

        const std::vector<ObjectRef> objects = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (const ObjectRef& ref : objects) {
            GameObject* object = ref.get();
            // Members freed along with an ancestor earlier in the queue resolve to null and are
            // skipped.
            if (object == nullptr) continue;
            std::vector<GameObject*> tree{object};
            // The list grows while it is walked, collecting the tree level by level, parents
            // before children. onDestroy() then runs on all of it before freeObject() is called
            // for the tree.
            for (size_t i = 0; i < tree.size(); ++i) {
                for (Transform* child : tree[i]->transform_.children()) tree.push_back(&child->gameObject());
            }
            for (GameObject* member : tree) {
                // Indexed: onDestroy may add components, which are never woken on a dying object.
                for (size_t i = 0; i < member->components_.size(); ++i) {
                    Component& component = *member->components_[i];
                    if (component.awoken_) component.onDestroy();
                }
            }
            if (GameObject* still = ref.get()) freeObject(*still);
        }
    }
}

// Rebuilds the list only when structure_version_ has moved on. Any change to the order or to which
// components run must therefore call structureChanged(), or the old list, with pointers to
// components since freed, would be returned.
const std::vector<Component*>& World::componentsInSceneOrder() {
    if (scene_order_version_ == structure_version_) return scene_order_;
    scene_order_.clear();
    std::vector<const Transform*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform_);
    while (!stack.empty()) {
        const Transform* current = stack.back();
        stack.pop_back();
        const GameObject& object = current->gameObject();
        if (!object.active_in_hierarchy_ || object.destroy_pending_) continue;
        for (const auto& component : object.components_) {
            if (component->running_) scene_order_.push_back(component.get());
        }
        const auto& children = current->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    scene_order_version_ = structure_version_;
    return scene_order_;
}

void World::runStarts() {
    // Copied, since a start() that changes the structure can cause scene_order_ to be rebuilt
    // during the loop. The state is checked again for each component because an earlier start()
    // may have disabled it.
    const std::vector<Component*> order = componentsInSceneOrder();
    for (Component* component : order) {
        if (component->isActiveAndEnabled() && !component->started_) {
            component->started_ = true;
            component->start();
        }
    }
}

void World::runUpdates() {
    const std::vector<Component*> order = componentsInSceneOrder();
    for (Component* component : order) {
        // A component without started_ waits for the next runStarts(), so update() does not come
        // before start().
        if (component->isActiveAndEnabled() && component->started_) component->update();
    }
}

}  // namespace sprout
