// Copies of live objects: the tree is written out as scene data and built again, so that references
// inside the copied tree point into the copy.
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/scene/scene_loader.h"

namespace sprout {
namespace {

class CopyWriter final : public WriteContext {
  public:
    explicit CopyWriter(const GameObject& root) {
        std::vector<const GameObject*> stack{&root};
        while (!stack.empty()) {
            const GameObject* object = stack.back();
            stack.pop_back();
            ids_[object] = "copy" + std::to_string(ids_.size());
            for (const Transform* child : object->transform().children())
                stack.push_back(&child->gameObject());
        }
    }

    nlohmann::json referenceTo(const GameObject* target) const override {
        if (target == nullptr) return nullptr;
        if (const auto it = ids_.find(target); it != ids_.end()) return "#" + it->second;
        return {{"objectId", {target->id().index, target->id().generation}}};
    }

    nlohmann::json describe(const GameObject& object) const {
        const Transform& transform = object.transform();
        const Vec3 position = transform.localPosition();
        const Vec3 rotation = transform.localEulerAngles();
        const Vec3 scale = transform.localScale();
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
            if (component->isDestroyPending()) continue;
            const TypeInfo* type = component->typeInfo();
            if (type == nullptr || !type->create) {
                log::warning("The copy of " + transform.path() +
                             " leaves out a component of an unregistered type");
                continue;
            }
            nlohmann::json fields = {{"type", type->name}, {"enabled", component->enabled()}};
            for (const FieldInfo& field : type->fields) fields[field.name] = field.write(*component, *this);
            components.push_back(std::move(fields));
        }
        entry["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (const Transform* child : transform.children()) children.push_back(describe(child->gameObject()));
        entry["children"] = std::move(children);
        return entry;
    }

  private:
    std::unordered_map<const GameObject*, std::string> ids_;
};

}  // namespace

GameObject* SceneLoader::instantiate(const GameObject& original, Transform* parent) {
    const CopyWriter writer(original);
    const nlohmann::json entry = writer.describe(original);
    GameObject* root = buildCopy(entry, parent, "copy of " + original.transform().path());
    if (root == nullptr) return nullptr;
    // A copy without a parent keeps the original's world placement.
    if (parent == nullptr && original.transform().parent() != nullptr) {
        root->transform().setWorldPosition(original.transform().worldPosition());
        root->transform().setWorldRotation(original.transform().worldRotation());
        root->transform().setLocalScale(original.transform().lossyScale());
    }
    world_.releaseHeld(*root);
    return root;
}

}  // namespace sprout
