// Keys, fresh values, capture and restore of a place's kept state.
#include "game/world_state/scene_memory.h"

#include <functional>
#include <map>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/interactable.h"

namespace sprout::game {
namespace {

constexpr const char* kParent = "parent";
constexpr const char* kActive = "active";
constexpr const char* kTransform = "transform";
constexpr const char* kEnabled = "enabled";
constexpr const char* kKeptPart = "kept";

uint64_t idOf(const GameObject& object) {
    return (static_cast<uint64_t>(object.id().index) << 32U) | object.id().generation;
}

// The scene's own trees: what survives scene changes (the music, the lift's passengers on their way) is no
// part of any place.
std::vector<GameObject*> sceneRoots(const World& world) {
    std::vector<GameObject*> roots;
    for (GameObject* root : world.roots()) {
        if (!root->isDestroyPending() && !world.isPersistent(*root)) roots.push_back(root);
    }
    return roots;
}

// A child's key: its name, with "#k" for the k-th (k > 0) earlier sibling of the same name, under its
// parent's key. Names hold no "/" in scene files, so keys read as paths.
std::string keyAmong(const std::string& parentKey, const GameObject& object,
                     const std::vector<const GameObject*>& siblings) {
    int same = 0;
    for (const GameObject* sibling : siblings) {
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

// Visits every object of the scene with its key, parents before children.
void walkKeyed(const World& world, const std::function<void(const GameObject&, const std::string&)>& visit) {
    const std::vector<GameObject*> roots = sceneRoots(world);
    const std::vector<const GameObject*> rootList(roots.begin(), roots.end());
    std::vector<std::pair<const GameObject*, std::string>> stack;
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

// References in kept values: {"kept": key} for an object of the place, {"path": path} for one outside it.
class KeptWriter final : public WriteContext {
  public:
    explicit KeptWriter(std::function<const std::string*(const GameObject&)> keyOf)
        : key_of_(std::move(keyOf)) {}

    nlohmann::json referenceTo(const GameObject* target) const override {
        if (target == nullptr) return nullptr;
        if (const std::string* key = key_of_(*target)) return {{"kept", *key}};
        return {{"path", target->transform().path()}};
    }

  private:
    std::function<const std::string*(const GameObject&)> key_of_;
};

nlohmann::json transformValue(const Transform& transform) {
    const Vec3 position = transform.localPosition();
    const Quat rotation = transform.localRotation();
    const Vec3 scale = transform.localScale();
    return {position.x, position.y, position.z, rotation.x, rotation.y,
            rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
}

bool readTransform(const nlohmann::json& value, Transform& transform) {
    if (!value.is_array() || value.size() != 10) return false;
    float numbers[10];
    for (size_t i = 0; i < 10; ++i) {
        if (!value[i].is_number()) return false;
        numbers[i] = value[i].get<float>();
    }
    transform.setLocalPosition({numbers[0], numbers[1], numbers[2]});
    transform.setLocalRotation(Quat{numbers[3], numbers[4], numbers[5], numbers[6]});
    transform.setLocalScale({numbers[7], numbers[8], numbers[9]});
    return true;
}

// "Type#k": the k-th component of that type on its object.
std::vector<std::pair<std::string, Component*>> namedComponents(const GameObject& object) {
    std::vector<std::pair<std::string, Component*>> named;
    std::map<std::string, int> seen;
    for (const auto& component : object.components()) {
        if (component->isDestroyPending() || component->typeInfo() == nullptr) continue;
        const std::string& type = component->typeInfo()->name;
        named.emplace_back(type + "#" + std::to_string(seen[type]++), component.get());
    }
    return named;
}

// Panels, buttons and the curtain open as the file says on every visit: a place left from its settings panel
// comes back to play, not to the panel.
bool isInterface(const GameObject& object) {
    return object.getComponent<RectTransform>() != nullptr;
}

// Every value of an object that a place keeps, in a fixed order: parent, activity, transform, then for each
// component its enabled flag, its fields and its kept part. `names`, when given, gets each value's name; the
// order alone is enough to compare two lists of the same components, which keeps the names out of the
// capture's way.
std::vector<nlohmann::json> orderedValuesOf(const GameObject& object, const WriteContext& writer,
                                            const KeptParts& parts, std::vector<std::string>* names) {
    std::vector<nlohmann::json> values;
    if (isInterface(object)) return values;
    const Transform* parent = object.transform().parent();
    values.push_back(parent != nullptr ? writer.referenceTo(&parent->gameObject()) : nlohmann::json());
    values.emplace_back(object.activeSelf());
    values.push_back(transformValue(object.transform()));
    if (names != nullptr) *names = {kParent, kActive, kTransform};
    std::map<std::string_view, int> seen;
    for (const auto& component : object.components()) {
        if (component->isDestroyPending() || component->typeInfo() == nullptr) continue;
        const TypeInfo& type = *component->typeInfo();
        const std::string prefix =
            names != nullptr ? type.name + "#" + std::to_string(seen[type.name]++) + "." : "";
        values.emplace_back(component->enabled());
        if (names != nullptr) names->push_back(prefix + kEnabled);
        for (const FieldInfo& field : type.fields) {
            values.push_back(field.write(*component, writer));
            if (names != nullptr) names->push_back(prefix + field.name);
        }
        if (const KeptPart* part = parts.find(type.name)) {
            values.push_back(part->capture(*component));
            if (names != nullptr) names->push_back(prefix + kKeptPart);
        }
    }
    return values;
}

// The same values by name.
nlohmann::json valuesOf(const GameObject& object, const WriteContext& writer, const KeptParts& parts) {
    std::vector<std::string> names;
    std::vector<nlohmann::json> values = orderedValuesOf(object, writer, parts, &names);
    nlohmann::json named = nlohmann::json::object();
    for (size_t i = 0; i < values.size(); ++i) named[names[i]] = std::move(values[i]);
    return named;
}

// Which components an object has, in order: two lists of values compare by position only while this holds.
std::vector<const Component*> componentListOf(const GameObject& object) {
    std::vector<const Component*> list;
    for (const auto& component : object.components()) {
        if (!component->isDestroyPending() && component->typeInfo() != nullptr)
            list.push_back(component.get());
    }
    return list;
}

// Resolves kept references while values are put back.
class KeptReader final : public LoadContext {
  public:
    KeptReader(World& world, std::function<GameObject*(const std::string&)> byKey)
        : world_(world), by_key_(std::move(byKey)) {}

    bool resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) override {
        if (reference.is_null()) return out = nullptr, true;
        if (reference.is_object() && reference.contains("ref"))
            return resolveObject(reference["ref"], out, error);
        if (reference.is_object() && reference.contains("kept") && reference["kept"].is_string()) {
            if (GameObject* found = by_key_(reference["kept"].get<std::string>())) return out = found, true;
            return error = "no object " + reference["kept"].dump() + " in the place now", false;
        }
        if (reference.is_object() && reference.contains("path") && reference["path"].is_string()) {
            if (GameObject* found = world_.findObject(reference["path"].get<std::string>()))
                return out = found, true;
            return error = "no object at " + reference["path"].dump(), false;
        }
        return error = "expected a kept reference, found " + reference.dump(), false;
    }

    bool checkAsset(std::string_view kind, const std::string& name, std::string& error) override {
        const SceneLoader* loader = sceneLoaderOf(world_);
        if (loader == nullptr || !loader->catalog().hasKind(kind) || loader->catalog().exists(kind, name))
            return true;
        return error = "no " + std::string(kind) + " named \"" + name + "\"", false;
    }

    World& world() override { return world_; }

  private:
    World& world_;
    std::function<GameObject*(const std::string&)> by_key_;
};

// An object that came into the place, as scene data: references within it by "#id", the rest kept
// references; objects of the file placed inside it are left out (they have their own entries).
class AddedWriter final : public WriteContext {
  public:
    AddedWriter(const GameObject& root, const KeptWriter& outside,
                std::function<bool(const GameObject&)> isNew)
        : outside_(outside), is_new_(std::move(isNew)) {
        std::vector<const GameObject*> stack{&root};
        while (!stack.empty()) {
            const GameObject* object = stack.back();
            stack.pop_back();
            ids_[object] = "kept" + std::to_string(ids_.size());
            for (const GameObject* child : childrenOf(*object)) {
                if (is_new_(*child)) stack.push_back(child);
            }
        }
    }

    nlohmann::json referenceTo(const GameObject* target) const override {
        if (target == nullptr) return nullptr;
        if (const auto it = ids_.find(target); it != ids_.end()) return "#" + it->second;
        return outside_.referenceTo(target);
    }

    nlohmann::json entryOf(const GameObject& object) const {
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
        for (const auto& [name, component] : namedComponents(object)) {
            const TypeInfo& type = *component->typeInfo();
            if (!type.create) continue;
            nlohmann::json fields = {{"type", type.name}, {"enabled", component->enabled()}};
            for (const FieldInfo& field : type.fields) fields[field.name] = field.write(*component, *this);
            components.push_back(std::move(fields));
        }
        entry["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (const GameObject* child : childrenOf(object)) {
            if (is_new_(*child)) children.push_back(entryOf(*child));
        }
        entry["children"] = std::move(children);
        return entry;
    }

  private:
    const KeptWriter& outside_;
    std::function<bool(const GameObject&)> is_new_;
    std::unordered_map<const GameObject*, std::string> ids_;
};

// Kept references of an added object's scene data become live ids, which the loader resolves.
void bindKeptReferences(nlohmann::json& value, const World& world,
                        const std::function<GameObject*(const std::string&)>& byKey) {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("kept") && value["kept"].is_string()) {
            const GameObject* found = byKey(value["kept"].get<std::string>());
            value = found != nullptr
                        ? nlohmann::json{{"objectId", {found->id().index, found->id().generation}}}
                        : nlohmann::json();
            return;
        }
        if (value.size() == 1 && value.contains("path") && value["path"].is_string()) {
            const GameObject* found = world.findObject(value["path"].get<std::string>());
            value = found != nullptr
                        ? nlohmann::json{{"objectId", {found->id().index, found->id().generation}}}
                        : nlohmann::json();
            return;
        }
        for (auto& [name, inner] : value.items()) bindKeptReferences(inner, world, byKey);
    } else if (value.is_array()) {
        for (auto& inner : value) bindKeptReferences(inner, world, byKey);
    }
}

}  // namespace

void SceneMemory::learnObjects(const World& world) {
    known_.clear();
    index_.clear();
    arrivals_.clear();
    walkKeyed(world, [&](const GameObject& object, const std::string& key) {
        index_[idOf(object)] = known_.size();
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
            arrivals_.insert(idOf(*object));
            for (const GameObject* child : childrenOf(*object)) stack.push_back(child);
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
    // Objects the scene's own first steps made (shadows, threads) are part of every fresh visit.
    walkKeyed(world, [&](const GameObject& object, const std::string& key) {
        const uint64_t id = idOf(object);
        if (index_.contains(id) || arrivals_.contains(id)) return;
        index_[id] = known_.size();
        known_.push_back({key, ObjectRef(const_cast<GameObject*>(&object)), {}, {}, {}, {}});
    });
    const KeptWriter writer([&](const GameObject& object) -> const std::string* {
        const auto it = index_.find(idOf(object));
        return it == index_.end() ? nullptr : &known_[it->second].key;
    });
    for (Known& known : known_) {
        const GameObject* object = known.object.get();
        if (object == nullptr) continue;
        std::vector<std::string> names;
        std::vector<nlohmann::json> values = orderedValuesOf(*object, writer, parts_, &names);
        known.fresh.reset();
        known.freshNames = std::move(names);
        known.freshValues = std::move(values);
        known.components = componentListOf(*object);
    }
}

nlohmann::json SceneMemory::capture(const World& world) const {
    // Objects the file did not make get keys of their own: "+n" for the top of each such tree.
    std::unordered_map<uint64_t, std::string> added_keys;
    std::unordered_set<uint64_t> scenery;
    std::vector<const GameObject*> added_tops;
    std::vector<bool> seen(known_.size(), false);
    walkKeyed(world, [&](const GameObject& object, const std::string&) {
        if (const auto it = index_.find(idOf(object)); it != index_.end()) {
            seen[it->second] = true;
            return;
        }
        const Transform* parent = object.transform().parent();
        // What came in and is kept is what a child can carry (made by a generator, a vending machine or
        // the printer, or brought by the lift). Anything else made while the place runs (a shadow, a thread,
        // a puff of dust) belongs to the thing that made it, which makes it again.
        const bool inScenery = parent != nullptr && scenery.contains(idOf(parent->gameObject()));
        if (inScenery || (object.getComponent<Interactable>() == nullptr &&
                          (parent == nullptr || !added_keys.contains(idOf(parent->gameObject()))))) {
            scenery.insert(idOf(object));
            return;
        }
        const auto parent_added =
            parent != nullptr ? added_keys.find(idOf(parent->gameObject())) : added_keys.end();
        if (parent_added != added_keys.end()) {
            const std::vector<const GameObject*> siblings = childrenOf(parent->gameObject());
            added_keys[idOf(object)] = keyAmong(parent_added->second, object, siblings);
            return;
        }
        added_keys[idOf(object)] = "+" + std::to_string(added_tops.size());
        added_tops.push_back(&object);
    });
    const auto keyOf = [&](const GameObject& object) -> const std::string* {
        const uint64_t id = idOf(object);
        if (const auto it = index_.find(id); it != index_.end())
            return seen[it->second] ? &known_[it->second].key : nullptr;
        const auto added = added_keys.find(id);
        return added == added_keys.end() ? nullptr : &added->second;
    };
    const KeptWriter writer(keyOf);
    const auto isNew = [&](const GameObject& object) { return added_keys.contains(idOf(object)); };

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
            const bool place = carried && (name == kParent || name == kTransform);
            if (!place && fresh != nullptr && *fresh == value) return;
            was[name] = fresh != nullptr ? *fresh : nlohmann::json();
            changed[name] = std::move(value);
        };
        if (componentListOf(*object) == known.components) {
            std::vector<nlohmann::json> now = orderedValuesOf(*object, writer, parts_, nullptr);
            for (size_t v = 0; v < now.size() && v < known.freshValues.size(); ++v)
                compare(known.freshNames[v], std::move(now[v]), &known.freshValues[v]);
        } else {
            nlohmann::json now = valuesOf(*object, writer, parts_);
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
        const AddedWriter entry_writer(*top, writer, isNew);
        added.push_back({{"key", *keyOf(*top)}, {"object", entry_writer.entryOf(*top)}});
    }
    // Every object that came in also comes back with all its values, as for any change without a fresh one.
    walkKeyed(world, [&](const GameObject& object, const std::string&) {
        if (!isNew(object)) return;
        changes.push_back({{"key", *keyOf(object)}, {"now", valuesOf(object, writer, parts_)}});
    });
    return {{"changes", std::move(changes)}, {"gone", std::move(gone)}, {"added", std::move(added)}};
}

RestoreReport SceneMemory::restore(World& world, const nlohmann::json& kept, const std::string& sourceName) {
    RestoreReport report;
    std::unordered_map<std::string, ObjectRef> by_key;
    std::unordered_map<std::string, size_t> known_by_key;
    for (size_t i = 0; i < known_.size(); ++i) {
        by_key[known_[i].key] = known_[i].object;
        known_by_key[known_[i].key] = i;
    }
    const auto byKey = [&](const std::string& key) -> GameObject* {
        const auto it = by_key.find(key);
        return it == by_key.end() ? nullptr : it->second.get();
    };
    const auto listOf = [&](const char* name) {
        const auto it = kept.find(name);
        return it != kept.end() && it->is_array() ? *it : nlohmann::json::array();
    };

    // Objects that came into the place are made again first: kept values may name them.
    SceneLoader* loader = sceneLoaderOf(world);
    for (const nlohmann::json& added : listOf("added")) {
        if (!added.is_object() || !added.value("key", nlohmann::json()).is_string() ||
            !added.contains("object") || loader == nullptr) {
            ++report.failed;
            continue;
        }
        nlohmann::json entry = added["object"];
        bindKeptReferences(entry, world, byKey);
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
        std::vector<std::pair<const GameObject*, std::string>> stack{{root, top}};
        while (!stack.empty()) {
            auto [object, key] = stack.back();
            stack.pop_back();
            by_key[key] = ObjectRef(const_cast<GameObject*>(object));
            const std::vector<const GameObject*> children = childrenOf(*object);
            for (const GameObject* child : children)
                stack.emplace_back(child, keyAmong(key, *child, children));
        }
        ++report.added;
    }

    KeptReader reader(world, byKey);
    std::vector<GameObject*> touched;
    for (const nlohmann::json& change : listOf("changes")) {
        if (!change.is_object() || !change.value("key", nlohmann::json()).is_string() ||
            !change.value("now", nlohmann::json()).is_object()) {
            ++report.failed;
            continue;
        }
        const std::string& key = change["key"].get_ref<const std::string&>();
        GameObject* object = byKey(key);
        if (object == nullptr) {
            ++report.unmatched;
            continue;
        }
        const auto known = known_by_key.find(key);
        const nlohmann::json* fresh =
            known != known_by_key.end() ? &freshByName(known_[known->second]) : nullptr;
        const nlohmann::json was = change.value("was", nlohmann::json::object());
        const nlohmann::json& now = change["now"];
        // A value of the file comes back only while the file still gives it the value it replaced.
        // A carried thing goes back where it was left whatever the file now says of its start, while that
        // place is still there.
        const bool carried = object->getComponent<Interactable>() != nullptr;
        const auto matches = [&](const std::string& name) {
            if (fresh == nullptr || (carried && (name == kParent || name == kTransform))) return true;
            const auto fresh_value = fresh->find(name);
            const auto was_value = was.find(name);
            return fresh_value != fresh->end() && was_value != was.end() && *fresh_value == *was_value;
        };
        // Only what is put somewhere else stops moving: a loop of the scene's own (a bobbing ball) goes on.
        if (now.contains(kParent) || now.contains(kTransform)) touched.push_back(object);

        if (now.contains(kParent)) {
            if (!matches(kParent)) {
                ++report.unmatched;
            } else {
                ObjectRef parent;
                std::string error;
                if (reader.resolveObject(now[kParent], parent, error)) {
                    object->transform().setParent(parent ? &parent->transform() : nullptr, false);
                    ++report.restored;
                } else {
                    log::warning(sourceName + ": " + key + ": " + error);
                    ++report.failed;
                }
            }
        }
        if (now.contains(kTransform)) {
            if (!matches(kTransform)) {
                ++report.unmatched;
            } else if (readTransform(now[kTransform], object->transform())) {
                ++report.restored;
            } else {
                ++report.failed;
            }
        }
        const std::vector<std::pair<std::string, Component*>> components = namedComponents(*object);
        std::vector<std::pair<const KeptPart*, std::pair<Component*, const nlohmann::json*>>> parts;
        for (const auto& [name, value] : now.items()) {
            if (name == kParent || name == kTransform || name == kActive) continue;
            if (!matches(name)) {
                ++report.unmatched;
                continue;
            }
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
            if (member == kEnabled) {
                if (value.is_boolean()) component->setEnabled(value.get<bool>());
                ++report.restored;
            } else if (member == kKeptPart) {
                if (const KeptPart* part = parts_.find(component->typeInfo()->name))
                    parts.push_back({part, {component, &value}});
            } else if (const FieldInfo* field = component->typeInfo()->findField(member)) {
                std::string error;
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
        if (now.contains(kActive)) {
            if (!matches(kActive)) {
                ++report.unmatched;
            } else if (now[kActive].is_boolean()) {
                object->setActive(now[kActive].get<bool>());
                ++report.restored;
            }
        }
        // Runtime states last: they may act on what the fields and the tree now say.
        for (const auto& [part, target] : parts) {
            part->restore(*target.first, *target.second);
            ++report.restored;
        }
    }

    for (const nlohmann::json& key : listOf("gone")) {
        if (!key.is_string()) continue;
        const auto known = known_by_key.find(key.get<std::string>());
        GameObject* object = known != known_by_key.end() ? known_[known->second].object.get() : nullptr;
        if (object == nullptr) continue;
        object->setActive(false);
        world.destroy(*object);
        ++report.gone;
    }

    // The scene's first steps may have set things moving or sounding; a restored place starts still.
    TweenRunner& tweens = tweensOf(world);
    for (GameObject* root : sceneRoots(world)) {
        for (AudioSource* source : root->getComponentsInChildren<AudioSource>(true)) source->stop();
    }
    for (GameObject* object : touched) {
        tweens.killTweensOf(*object);
        for (const Transform* child : object->transform().children())
            tweens.killTweensOf(child->gameObject());
    }
    return report;
}

}  // namespace sprout::game
