// Keys, fresh values and the capture of a place's kept state.
#include "game/world_state/scene_memory.h"

#include <utility>

#include "engine/scene/object_describer.h"
#include "game/core/interactable.h"
#include "game/world_state/kept_references.h"
#include "game/world_state/kept_values.h"
#include "game/world_state/scene_keys.h"

namespace sprout::game {

void SceneMemory::learnObjects(const World& world) {
    known_.clear();
    index_.clear();
    arrivals_.clear();
    kept::walkKeyed(world, [&](const GameObject& object, const std::string& key) {
        index_[kept::idOf(object)] = known_.size();
        known_.push_back({key, ObjectRef(const_cast<GameObject*>(&object)), {}, {}, {}, {}});
    });
    // What is held outside every scene now (the lift's passengers) may step into this one as it starts: it
    // came from elsewhere, so it is no object of the file.
    for (const GameObject* root : world.roots()) {
        if (!world.isPersistent(*root)) continue;
        std::vector<const GameObject*> stack{root};
        while (!stack.empty()) {
            const GameObject* object = stack.back();
            stack.pop_back();
            arrivals_.insert(kept::idOf(*object));
            for (const GameObject* child : kept::childrenOf(*object)) stack.push_back(child);
        }
    }
}

const nlohmann::json& SceneMemory::freshByName(const Known& known) {
    if (!known.fresh) {
        known.fresh = nlohmann::json::object();
        for (size_t i = 0; i < known.freshValues.size() && i < known.freshNames.size(); ++i)
            (*known.fresh)[known.freshNames[i]] = known.freshValues[i];
    }
    return *known.fresh;
}

void SceneMemory::learnFreshValues(const World& world) {
    beginFreshValues(world);
    while (!learnSomeFreshValues(known_.size())) {
    }
}

void SceneMemory::beginFreshValues(const World& world) {
    // Objects the scene's own first steps made (shadows, threads) are part of every fresh visit.
    kept::walkKeyed(world, [&](const GameObject& object, const std::string& key) {
        const uint64_t id = kept::idOf(object);
        if (index_.contains(id) || arrivals_.contains(id)) return;
        index_[id] = known_.size();
        known_.push_back({key, ObjectRef(const_cast<GameObject*>(&object)), {}, {}, {}, {}});
    });
    next_fresh_ = 0;
}

bool SceneMemory::learnSomeFreshValues(size_t objects) {
    const kept::KeptWriter writer([&](const GameObject& object) -> const std::string* {
        const auto it = index_.find(kept::idOf(object));
        return it == index_.end() ? nullptr : &known_[it->second].key;
    });
    for (size_t done = 0; done < objects && next_fresh_ < known_.size(); ++done, ++next_fresh_) {
        Known& known = known_[next_fresh_];
        const GameObject* object = known.object.get();
        if (object == nullptr) continue;
        std::vector<std::string> names;
        std::vector<nlohmann::json> values = kept::orderedValuesOf(*object, writer, parts_, &names);
        known.fresh.reset();
        known.freshNames = std::move(names);
        known.freshValues = std::move(values);
        known.components = kept::componentListOf(*object);
    }
    return next_fresh_ >= known_.size();
}

nlohmann::json SceneMemory::capture(const World& world) const {
    // Objects the file did not make get keys of their own: "+n" for the top of each such tree.
    std::unordered_map<uint64_t, std::string> added_keys;
    std::unordered_set<uint64_t> scenery;
    std::vector<const GameObject*> added_tops;
    std::vector<bool> seen(known_.size(), false);
    kept::walkKeyed(world, [&](const GameObject& object, const std::string&) {
        if (const auto it = index_.find(kept::idOf(object)); it != index_.end()) {
            seen[it->second] = true;
            return;
        }
        const Transform* parent = object.transform().parent();
        // What came in and is kept is what a child can carry (made by a generator, a vending machine or
        // the printer, or brought by the lift). Anything else made while the place runs (a shadow, a thread,
        // a puff of dust) belongs to the thing that made it, which makes it again.
        const bool inScenery = parent != nullptr && scenery.contains(kept::idOf(parent->gameObject()));
        if (inScenery || (object.getComponent<Interactable>() == nullptr &&
                          (parent == nullptr || !added_keys.contains(kept::idOf(parent->gameObject()))))) {
            scenery.insert(kept::idOf(object));
            return;
        }
        const auto parent_added =
            parent != nullptr ? added_keys.find(kept::idOf(parent->gameObject())) : added_keys.end();
        if (parent_added != added_keys.end()) {
            const std::vector<const GameObject*> siblings = kept::childrenOf(parent->gameObject());
            added_keys[kept::idOf(object)] = kept::keyAmong(parent_added->second, object, siblings);
            return;
        }
        added_keys[kept::idOf(object)] = "+" + std::to_string(added_tops.size());
        added_tops.push_back(&object);
    });
    const auto keyOf = [&](const GameObject& object) -> const std::string* {
        const uint64_t id = kept::idOf(object);
        if (const auto it = index_.find(id); it != index_.end())
            return seen[it->second] ? &known_[it->second].key : nullptr;
        const auto added = added_keys.find(id);
        return added == added_keys.end() ? nullptr : &added->second;
    };
    const kept::KeptWriter writer(keyOf);
    const auto isNew = [&](const GameObject& object) { return added_keys.contains(kept::idOf(object)); };

    nlohmann::json changes = nlohmann::json::array();
    nlohmann::json gone = nlohmann::json::array();
    for (size_t i = 0; i < known_.size(); ++i) {
        const Known& known = known_[i];
        const GameObject* object = known.object.get();
        if (object == nullptr || !seen[i]) {
            gone.push_back(known.key);
            continue;
        }
        nlohmann::json was = nlohmann::json::object();
        nlohmann::json changed = nlohmann::json::object();
        // A carried thing keeps its place even where it stood as the file has it: the scene's first frames
        // may set it elsewhere (a ball that starts with a hop).
        const bool carried = object->getComponent<Interactable>() != nullptr;
        const auto compare = [&](const std::string& name, nlohmann::json&& value,
                                 const nlohmann::json* fresh) {
            const bool place = carried && (name == kept::kParent || name == kept::kTransform);
            if (!place && fresh != nullptr && *fresh == value) return;
            was[name] = fresh != nullptr ? *fresh : nlohmann::json();
            changed[name] = std::move(value);
        };
        if (kept::componentListOf(*object) == known.components) {
            std::vector<nlohmann::json> now = kept::orderedValuesOf(*object, writer, parts_, nullptr);
            for (size_t v = 0; v < now.size() && v < known.freshValues.size(); ++v)
                compare(known.freshNames[v], std::move(now[v]), &known.freshValues[v]);
        } else {
            nlohmann::json now = kept::valuesOf(*object, writer, parts_);
            for (auto& [name, value] : now.items()) {
                const nlohmann::json& by_name = freshByName(known);
                const auto fresh = by_name.find(name);
                compare(name, std::move(value), fresh != by_name.end() ? &*fresh : nullptr);
            }
        }
        if (!changed.empty())
            changes.push_back({{"key", known.key}, {"was", std::move(was)}, {"now", std::move(changed)}});
    }

    nlohmann::json added = nlohmann::json::array();
    for (const GameObject* top : added_tops) {
        // References within the tree by "#id", the rest kept references; objects of the file placed inside
        // it are left out (they have their own entries).
        const ObjectDescriber describer(
            *top,
            {.idPrefix = "kept",
             .includes = [&](const GameObject& child) { return !child.isDestroyPending() && isNew(child); },
             .outside = [&](const GameObject& target) { return writer.referenceTo(&target); }});
        added.push_back({{"key", *keyOf(*top)}, {"object", describer.entry()}});
    }
    // Every object that came in also comes back with all its values, as for any change without a fresh one.
    kept::walkKeyed(world, [&](const GameObject& object, const std::string&) {
        if (!isNew(object)) return;
        changes.push_back({{"key", *keyOf(object)}, {"now", kept::valuesOf(object, writer, parts_)}});
    });
    return {{"changes", std::move(changes)}, {"gone", std::move(gone)}, {"added", std::move(added)}};
}

}  // namespace sprout::game
