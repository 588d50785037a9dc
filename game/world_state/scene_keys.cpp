// Keys and the walk over a place's objects that hands them out.
#include "game/world_state/scene_keys.h"

#include <utility>

namespace sprout::game::kept {

// Gives a scene's objects path-like keys by walking its trees from the roots down. sceneRoots and
// childrenOf pick the objects that take part, keyAmong numbers equal names within such a list, and
// walkKeyed joins them with a stack of its own. A key depends on sibling order, so a direct caller
// of keyAmong must pass the same filtered list to get the same key.
uint64_t idOf(const GameObject& object) {
    return (static_cast<uint64_t>(object.id().index) << 32U) | object.id().generation;
}

std::vector<GameObject*> sceneRoots(const World& world) {
    std::vector<GameObject*> roots;
    for (GameObject* root : world.roots()) {
        if (!root->isDestroyPending() && !world.isPersistent(*root)) roots.push_back(root);
    }
    return roots;
}

std::string keyAmong(const std::string& parentKey, const GameObject& object,
                     const std::vector<const GameObject*>& siblings) {
    int same = 0;
    for (const GameObject* sibling : siblings) {
        // Counting stops at the object itself: three siblings named "cup" get "cup", "cup#1" and
        // "cup#2".
        if (sibling == &object) break;
        if (sibling->name() == object.name()) ++same;
    }
    std::string key = parentKey.empty() ? object.name() : parentKey + "/" + object.name();
    if (same > 0) key += "#" + std::to_string(same);
    return key;
}

std::vector<const GameObject*> childrenOf(const GameObject& object) {
    std::vector<const GameObject*> children;
    for (const Transform* child : object.transform().children()) {
        if (!child->gameObject().isDestroyPending()) children.push_back(&child->gameObject());
    }
    return children;
}

void walkKeyed(const World& world, const std::function<void(const GameObject&, const std::string&)>& visit) {
    const std::vector<GameObject*> roots = sceneRoots(world);
    const std::vector<const GameObject*> rootList(roots.begin(), roots.end());
    std::vector<std::pair<const GameObject*, std::string>> stack;
    // Pushed in reverse because the stack hands out the last one first; siblings are thus visited
    // in order, each subtree whole before the next.
    for (auto it = rootList.rbegin(); it != rootList.rend(); ++it)
        stack.emplace_back(*it, keyAmong("", **it, rootList));
    while (!stack.empty()) {
        auto [object, key] = std::move(stack.back());
        stack.pop_back();
        visit(*object, key);
        const std::vector<const GameObject*> children = childrenOf(*object);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(*it, keyAmong(key, **it, children));
    }
}

}  // namespace sprout::game::kept
