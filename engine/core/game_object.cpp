// Objects: identity, activation and components; the lifecycle itself is driven by the world.
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace sprout {

// Keeps an object's own state and hands whatever affects the rest of the scene to its world.
// Changes to activation, components and root order are stored first and the world is told
// afterwards, so it works from the new state.
GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(world), id_(id), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    world_.refreshActivation(*this);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    components_.push_back(std::move(component));
    // Comes after the list has taken ownership, so look-ups made during the attach can already
    // find the component.
    world_.attachComponent(*this, added);
    return added;
}

Component* GameObject::findComponentByTypeName(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->isDestroyPending()) continue;
        // Only names are compared, with no dynamic_cast as in getComponent<T>(); a component
        // without type info cannot match.
        if (component->typeInfo() != nullptr && component->typeInfo()->name == typeName)
            return component.get();
    }
    return nullptr;
}

void GameObject::onParentChanged(bool wasRoot) {
    world_.rootChanged(*this, wasRoot);
}

void GameObject::onOrderChanged() {
    world_.structureChanged();
}

int GameObject::rootIndex() const {
    const auto& roots = world_.roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(int index) {
    auto& roots = world_.roots_;
    // Removed before clamping, so the index counts the other roots: in [A, B, C], moving A to 5
    // leaves [B, C], clamps to 2 and gives [B, C, A].
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, this);
    world_.structureChanged();
}

}  // namespace sprout
