// Copies of live objects: the tree is written out as scene data and built again, so that references
// inside the copied tree point into the copy.
#include "engine/log/log.h"
#include "engine/scene/object_describer.h"
#include "engine/scene/scene_loader.h"

namespace sprout {

GameObject* SceneLoader::instantiate(const GameObject& original, Transform* parent) {
    const ObjectDescriber describer(original,
                                    {.idPrefix = "copy", .leftOut = [](const GameObject& object) {
                                         log::warning("The copy of " + object.transform().path() +
                                                      " leaves out a component of an unregistered type");
                                     }});
    const nlohmann::json entry = describer.entry();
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
