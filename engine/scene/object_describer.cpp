// The scene data of a live tree: ids for its objects, then each object's entry, parents around children.
#include "engine/scene/object_describer.h"

#include <utility>
#include <vector>

namespace sprout {

ObjectDescriber::ObjectDescriber(const GameObject& root, Rules rules)
    : root_(root), rules_(std::move(rules)) {
    // Children are pushed in order and taken from the end, so the last child is numbered first:
    // with children A and B the root gets 0, B gets 1 and A the number after B's whole subtree.
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        // The right side is evaluated before ids_[object] inserts, so size() counts the objects
        // numbered so far: with the prefix "copy" the root is "copy0".
        ids_[object] = rules_.idPrefix + std::to_string(ids_.size());
        for (const Transform* child : object->transform().children()) {
            if (includes(child->gameObject())) stack.push_back(&child->gameObject());
        }
    }
}

nlohmann::json ObjectDescriber::referenceTo(const GameObject* target) const {
    if (target == nullptr) return nullptr;
    if (const auto it = ids_.find(target); it != ids_.end()) return "#" + it->second;
    if (rules_.outside) return rules_.outside(*target);
    // Written as index and generation, such as {"objectId": [12, 3]}, the pair that resolveObject
    // in the loader's build reads back.
    return {{"objectId", {target->id().index, target->id().generation}}};
}

nlohmann::json ObjectDescriber::entry() const {
    return entryOf(root_);
}

bool ObjectDescriber::includes(const GameObject& child) const {
    return !rules_.includes || rules_.includes(child);
}

nlohmann::json ObjectDescriber::entryOf(const GameObject& object) const {
    const Transform& transform = object.transform();
    const Vec3 position = transform.localPosition();
    const Vec3 rotation = transform.localEulerAngles();
    const Vec3 scale = transform.localScale();
    // ids_.at throws for an object the constructor did not number, so the includes rule must give
    // the same answer for a child in both walks.
    nlohmann::json entry = {{"name", object.name()},
                            {"id", ids_.at(&object)},
                            {"tag", object.tag()},
                            {"layer", object.world().layers().nameOf(object.layer())},
                            {"active", object.activeSelf()},
                            {"position", {position.x, position.y, position.z}},
                            {"rotation", {rotation.x, rotation.y, rotation.z}},
                            {"scale", {scale.x, scale.y, scale.z}}};
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        // A component about to be destroyed is dropped silently; leftOut hears only of those whose
        // type cannot be made.
        if (component->isDestroyPending()) continue;
        const TypeInfo* type = component->typeInfo();
        if (type == nullptr || !type->create) {
            if (rules_.leftOut) rules_.leftOut(object);
            continue;
        }
        nlohmann::json fields = {{"type", type->name}, {"enabled", component->enabled()}};
        // Passing *this as the context lets a field write its object references through
        // referenceTo, so they use the ids given out by the constructor.
        for (const FieldInfo& field : type->fields) fields[field.name] = field.write(*component, *this);
        components.push_back(std::move(fields));
    }
    entry["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* child : transform.children()) {
        if (includes(child->gameObject())) children.push_back(entryOf(child->gameObject()));
    }
    entry["children"] = std::move(children);
    return entry;
}

}  // namespace sprout
