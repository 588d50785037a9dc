// Putting a place's kept state back: objects that came in, changed values where the file still agrees,
// objects gone; and a place that starts still.
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/interactable.h"
#include "game/world_state/kept_references.h"
#include "game/world_state/kept_values.h"
#include "game/world_state/scene_keys.h"
#include "game/world_state/scene_memory.h"

namespace sprout::game {

// Applies a kept state to a freshly started scene in a fixed order: objects that came in are
// built, changes are applied key by key, objects that are gone are destroyed, and leftover sound
// and movement is stopped. All steps find their objects through the keys learnt in known_, to
// which the first step adds the keys of what it builds. Bad or outdated entries are mostly counted
// in the report and passed over, so one of them does not hold up the rest. The fresh values must
// have been read before, since they decide which changes still apply.
RestoreReport SceneMemory::restore(World& world, const nlohmann::json& kept, const std::string& sourceName) {
    RestoreReport report;
    std::unordered_map<std::string, ObjectRef> by_key;
    // Holds the file's objects only and is not extended below, whereas by_key also takes in the
    // trees made again. That difference later tells which objects have fresh values to compare
    // with.
    std::unordered_map<std::string, size_t> known_by_key;
    for (size_t i = 0; i < known_.size(); ++i) {
        by_key[known_[i].key] = known_[i].object;
        known_by_key[known_[i].key] = i;
    }
    const auto byKey = [&](const std::string& key) -> GameObject* {
        const auto it = by_key.find(key);
        return it == by_key.end() ? nullptr : it->second.get();
    };
    // A list that is missing or is not an array reads as empty, so its loop does nothing.
    const auto listOf = [&](const char* name) {
        const auto it = kept.find(name);
        return it != kept.end() && it->is_array() ? *it : nlohmann::json::array();
    };

    // Objects that came into the place are made again first: kept values may name them.
    SceneLoader* loader = sceneLoaderOf(world);
    for (const nlohmann::json& added : listOf("added")) {
        // The object check comes first because value() throws on anything else; a missing key
        // reads as null and fails the string test.
        if (!added.is_object() || !added.value("key", nlohmann::json()).is_string() ||
            !added.contains("object") || loader == nullptr) {
            ++report.failed;
            continue;
        }
        // A copy to work on, as the kept state is const. At this point byKey finds the file's
        // objects and the trees made in earlier rounds, but not those still to come.
        nlohmann::json entry = added["object"];
        kept::bindKeptReferences(entry, world, byKey);
        const BuildResult built =
            loader->buildSceneText(nlohmann::json{{"objects", {entry}}}.dump(), sourceName);
        if (!built.ok() || built.roots.size() != 1) {
            log::warning(sourceName +
                         ": an object that came into the place cannot be made again: " + built.error);
            ++report.failed;
            continue;
        }
        loader->release(built);
        GameObject* root = built.roots.front().get();
        if (root == nullptr) continue;
        // Keys of the made tree, as the capture gave them.
        const std::string top = added["key"].get<std::string>();
        // The keys must come out as capture wrote them, or the changes for these objects find
        // nothing. Under the top "+0" a child "lid" becomes "+0/lid" and a second one "+0/lid#1".
        // Visiting order does not matter here, as only a map is filled.
        std::vector<std::pair<const GameObject*, std::string>> stack{{root, top}};
        while (!stack.empty()) {
            auto [object, key] = stack.back();
            stack.pop_back();
            by_key[key] = ObjectRef(const_cast<GameObject*>(object));
            const std::vector<const GameObject*> children = kept::childrenOf(*object);
            for (const GameObject* child : children)
                stack.emplace_back(child, kept::keyAmong(key, *child, children));
        }
        ++report.added;
    }

    kept::KeptReader reader(world, byKey);
    std::vector<GameObject*> touched;
    for (const nlohmann::json& change : listOf("changes")) {
        if (!change.is_object() || !change.value("key", nlohmann::json()).is_string() ||
            !change.value("now", nlohmann::json()).is_object()) {
            ++report.failed;
            continue;
        }
        const std::string& key = change["key"].get_ref<const std::string&>();
        GameObject* object = byKey(key);
        // The whole entry counts as one unmatched value here, however many values it holds.
        if (object == nullptr) {
            ++report.unmatched;
            continue;
        }
        const auto known = known_by_key.find(key);
        // An object made again has no fresh values: the pointer stays null, and matches then lets
        // all its values through.
        const nlohmann::json* fresh =
            known != known_by_key.end() ? &freshByName(known_[known->second]) : nullptr;
        const nlohmann::json was = change.value("was", nlohmann::json::object());
        const nlohmann::json& now = change["now"];
        // A value of the file comes back only while the file still gives it the value it replaced.
        // A carried thing goes back where it was left whatever the file now says of its start, while that
        // place is still there.
        const bool carried = object->getComponent<Interactable>() != nullptr;
        // Say a value was 3 and was kept as 5: if the file still gives 3, the 5 comes back; if it
        // now gives 4, the 4 stays. A name missing from either side is no match.
        const auto matches = [&](const std::string& name) {
            if (fresh == nullptr || (carried && (name == kept::kParent || name == kept::kTransform)))
                return true;
            const auto fresh_value = fresh->find(name);
            const auto was_value = was.find(name);
            return fresh_value != fresh->end() && was_value != was.end() && *fresh_value == *was_value;
        };
        // Only what is put somewhere else stops moving: a loop of the scene's own (a bobbing ball) goes on.
        if (now.contains(kept::kParent) || now.contains(kept::kTransform)) touched.push_back(object);

        // The parent goes before the transform, because the kept position, rotation and scale are
        // local to it.
        if (now.contains(kept::kParent)) {
            if (!matches(kept::kParent)) {
                ++report.unmatched;
            } else {
                ObjectRef parent;
                std::string error;
                if (reader.resolveObject(now[kept::kParent], parent, error)) {
                    // A reference can resolve to no object at all; the thing then stands at the
                    // top level, without a parent.
                    object->transform().setParent(parent ? &parent->transform() : nullptr, false);
                    ++report.restored;
                } else {
                    log::warning(sourceName + ": " + key + ": " + error);
                    ++report.failed;
                }
            }
        }
        if (now.contains(kept::kTransform)) {
            if (!matches(kept::kTransform)) {
                ++report.unmatched;
            } else if (kept::readTransform(now[kept::kTransform], object->transform())) {
                ++report.restored;
            } else {
                ++report.failed;
            }
        }
        const std::vector<std::pair<std::string, Component*>> components = kept::namedComponents(*object);
        // Collected here and applied at the end of this round; the entries point into this
        // change's own values, so they must not outlive it.
        std::vector<std::pair<const KeptPart*, std::pair<Component*, const nlohmann::json*>>> parts;
        for (const auto& [name, value] : now.items()) {
            if (name == kept::kParent || name == kept::kTransform || name == kept::kActive) continue;
            if (!matches(name)) {
                ++report.unmatched;
                continue;
            }
            // "Lamp#1.enabled" splits at position 6 into the component "Lamp#1" and the member
            // "enabled". A name without a dot finds no component and is counted as unmatched, so
            // the substr below has a real position to work from.
            const size_t dot = name.find('.');
            Component* component = nullptr;
            for (const auto& [component_name, candidate] : components) {
                if (dot != std::string::npos && name.compare(0, dot, component_name) == 0 &&
                    component_name.size() == dot)
                    component = candidate;
            }
            if (component == nullptr) {
                ++report.unmatched;
                continue;
            }
            const std::string member = name.substr(dot + 1);
            if (member == kept::kEnabled) {
                if (value.is_boolean()) component->setEnabled(value.get<bool>());
                ++report.restored;
            } else if (member == kept::kKeptPart) {
                if (const KeptPart* part = parts_.find(component->typeInfo()->name))
                    parts.push_back({part, {component, &value}});
            } else if (const FieldInfo* field = component->typeInfo()->findField(member)) {
                std::string error;
                // A field that cannot be read is logged and counted, and the loop goes on with the
                // next value.
                if (field->read(*component, value, reader, error)) {
                    ++report.restored;
                } else {
                    log::warning(sourceName + ": " + key + ": " + name + ": " + error);
                    ++report.failed;
                }
            } else {
                ++report.unmatched;
            }
        }
        // Activity follows the fields, so that whatever switching the object on sets off finds the
        // kept values already there.
        if (now.contains(kept::kActive)) {
            if (!matches(kept::kActive)) {
                ++report.unmatched;
            } else if (now[kept::kActive].is_boolean()) {
                object->setActive(now[kept::kActive].get<bool>());
                ++report.restored;
            }
        }
        // Runtime states last: they may act on what the fields and the tree now say.
        for (const auto& [part, target] : parts) {
            part->restore(*target.first, *target.second);
            ++report.restored;
        }
    }

    // This waits until the changes are in: an object left elsewhere may start under one that is
    // gone, and by now it has been moved out from under it.
    for (const nlohmann::json& key : listOf("gone")) {
        if (!key.is_string()) continue;
        const auto known = known_by_key.find(key.get<std::string>());
        GameObject* object = known != known_by_key.end() ? known_[known->second].object.get() : nullptr;
        if (object == nullptr) continue;
        // Destruction may stay pending for a while, so switching the object off first takes it out
        // of play at once.
        object->setActive(false);
        world.destroy(*object);
        ++report.gone;
    }

    // The scene's first steps may have set things moving or sounding; a restored place starts still.
    TweenRunner& tweens = tweensOf(world);
    // Only the scene's own trees fall silent; sources under persistent roots, which sceneRoots
    // leaves out, play on.
    for (GameObject* root : kept::sceneRoots(world)) {
        for (AudioSource* source : root->getComponentsInChildren<AudioSource>(true)) source->stop();
    }
    // A tween still running would carry the object away from where it was just put. This reaches
    // the object and its direct children, not deeper levels.
    for (GameObject* object : touched) {
        tweens.killTweensOf(*object);
        for (const Transform* child : object->transform().children())
            tweens.killTweensOf(child->gameObject());
    }
    return report;
}

}  // namespace sprout::game
