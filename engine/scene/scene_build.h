// Inside the scene loader: one build of held-back objects, its reference scopes and pending fields.
// Shared by the scene and template loader and by object copies; not part of the public header.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_loader.h"

namespace sprout {
namespace scene_build {

// Counts templates inside templates, not the depth of the object tree: only buildTemplateInstance
// raises the depth, and plain children keep their parent's.
constexpr int kMaximumTemplateDepth = 16;

// applyValues fails the build on a key not listed here, so a new object key must be added to this
// list as well as handled there. "comment" is accepted and has no effect.
inline bool isObjectKey(const std::string& key) {
    static const char* const kObjectKeys[] = {"name",     "id",       "tag",    "layer",      "active",
                                              "position", "rotation", "scale",  "components", "children",
                                              "template", "override", "comment"};
    for (const char* known : kObjectKeys) {
        if (key == known) return true;
    }
    return false;
}

// Names are steps of paths ("Room/Table/Cup"), so an empty one or one holding '/' could not be found.
inline std::string nameProblem(const std::string& name) {
    // The result is the error text; an empty string means the name can be used.
    if (name.empty()) return "an object's \"name\" is empty";
    if (name.find('/') != std::string::npos) {
        return "an object's \"name\" cannot hold '/', which separates the names of a path; found \"" + name +
               "\"";
    }
    return {};
}

}  // namespace scene_build

// One build: the objects made so far, their reference scopes and the fields still to set.
class SceneLoader::Build final : public LoadContext {
  public:
    // The space in which ids and paths are looked up: one for each template instance, inside the
    // scope of the entry that placed it. Two instances of one template can therefore use the same
    // ids without meeting.
    struct Scope {
        Scope* outer = nullptr;
        bool is_template = false;
        // Taken from the template's own data, so it stays the same when the instance is renamed:
        // with a root "Door" placed as "FrontDoor", "Door/Handle" still works inside the template.
        std::string root_name;  // the template's own root name, which its paths start with
        GameObject* root = nullptr;
        std::vector<GameObject*> roots;  // scene scope: the top-level objects
        // An id used twice in one scope refers to the object that was given it last.
        std::unordered_map<std::string, GameObject*> ids;
        std::string source;
    };

    Build(SceneLoader& loader) : loader_(loader) {}

    // Each scope is allocated on its own so that its address holds while scopes_ grows; inner
    // scopes and pending fields keep pointers to it until the fields are set.
    Scope& newScope(Scope* outer, bool isTemplate, std::string rootName, std::string source) {
        scopes_.push_back(std::make_unique<Scope>());
        Scope& scope = *scopes_.back();
        scope.outer = outer;
        scope.is_template = isTemplate;
        scope.root_name = std::move(rootName);
        scope.source = std::move(source);
        return scope;
    }

    // Makes one object and, through applyValues, everything below it. Component fields are only
    // queued here and wait for setFields. A null result means error_ is set; what was made by then
    // stays in made_.
    GameObject* buildObject(const nlohmann::json& entry, Transform* parent, Scope& scope, int depth) {
        if (!entry.is_object())
            return fail(scope.source, parent, "expected an object entry, found " + detail::describe(entry));
        // Comes before the name check because an entry that places a template may leave the name
        // out and take the template's.
        if (entry.contains("template")) return buildTemplateInstance(entry, parent, scope, depth);
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) {
            return fail(scope.source, parent, "every object needs a \"name\" string");
        }
        if (const std::string problem = scene_build::nameProblem(name->get<std::string>()); !problem.empty())
            return fail(scope.source, parent, problem);
        GameObject& object = loader_.world_.createHeldObject(name->get<std::string>(), parent);
        // Recorded before its values are applied, so an object whose values fail is already on the
        // list that discard walks.
        made_.emplace_back(&object);
        if (parent == nullptr && !scope.is_template) scope.roots.push_back(&object);
        // A parent is made before its children, so the first object made in a template scope is
        // its root.
        if (scope.is_template && scope.root == nullptr) scope.root = &object;
        return applyValues(object, entry, scope, depth, false) ? &object : nullptr;
    }

    // Runs once the whole tree is built, because a field may refer to an object that comes later
    // in the data. Fields are set in the order they were queued, and the first one that fails ends
    // the run.
    bool setFields() {
        for (const Pending& pending : pending_) {
            Component* component = pending.component.get();
            // The handle is empty if the component has gone since it was queued; its field is then
            // passed over without an error.
            if (component == nullptr) continue;
            // The codec calls back into resolveObject through *this, and resolvePath starts its
            // search at current_, so this must be set before each read.
            current_ = pending.scope;
            std::string error;
            if (!pending.field->read(*component, *pending.value, *this, error)) {
                error_ = pending.scope->source + ": " + pending.place->path() + ": " + component->typeName() +
                         "." + pending.field->name + ": " + error;
                return false;
            }
        }
        return true;
    }

    void discard() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            if (GameObject* object = it->get();
                object != nullptr && object->transform().parent() == nullptr) {
                loader_.world_.discardImmediately(*object);
            }
        }
        made_.clear();
    }

    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // LoadContext.
    bool resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) override {
        // Null is a valid reference to nothing; the comma expression sets the result and returns
        // true.
        if (reference.is_null()) return out = nullptr, true;
        if (reference.is_object()) {
            if (reference.contains("objectId")) {
                const auto& id = reference["objectId"];
                // Both parts must fit 32 bits, or the casts below would cut them down to another
                // object's id: 4294967295 passes, while 4294967296, -1 and 1.0 are refused.
                const auto isPart = [](const nlohmann::json& part) {
                    return part.is_number_unsigned() && part.get<uint64_t>() <= UINT32_MAX;
                };
                if (!id.is_array() || id.size() != 2 || !isPart(id[0]) || !isPart(id[1])) {
                    return error = "\"objectId\" must be [index, generation] of whole numbers, found " +
                                   detail::describe(id),
                           false;
                }
                out = ObjectRef(&loader_.world_, ObjectId{id[0].get<uint32_t>(), id[1].get<uint32_t>()});
                if (out.isNone()) return error = "no live object has the objectId " + id.dump(), false;
                return true;
            }
            // The wrapped value goes through the same checks, so {"ref": "#lamp"} means the same
            // as "#lamp". An object with neither key falls through to the error below.
            if (reference.contains("ref")) return resolveObject(reference["ref"], out, error);
        }
        if (!reference.is_string()) {
            error = "expected a reference (a path, \"#id\" or {\"ref\": path}), found " +
                    detail::describe(reference);
            return false;
        }
        const std::string path = reference.get<std::string>();
        if (GameObject* found = resolvePath(path)) return out = found, true;
        error = "no object at \"" + path + "\"";
        return false;
    }

    bool checkAsset(std::string_view kind, const std::string& name, std::string& error) override {
        const AssetCatalog& catalog = loader_.catalog_;
        // An unknown kind gets its own message, so a kind that was not registered is not mistaken
        // for a misspelt asset name.
        if (!catalog.hasKind(kind))
            return error = "no assets of kind \"" + std::string(kind) + "\" are known", false;
        if (catalog.exists(kind, name)) return true;
        error = "no " + std::string(kind) + " named \"" + name + "\"";
        return false;
    }

    World& world() override { return loader_.world_; }

  private:
    // A field waiting for setFields. It points into the JSON it came from and does not copy it, so
    // scene data and template descriptions must stay in place until the fields are set.
    struct Pending {
        ComponentHandle component;
        const FieldInfo* field;
        const nlohmann::json* value;
        Scope* scope;
        // Its path is made only for an error message: most builds need none.
        const Transform* place;
    };

    // Keeps the first error, which is the one nearest the cause; later calls change nothing. It
    // returns null for the functions that make objects, and those returning bool add ", false"
    // after it.
    GameObject* fail(const std::string& source, const Transform* place, const std::string& what) {
        if (error_.empty()) error_ = source + ": " + (place != nullptr ? place->path() + ": " : "") + what;
        return nullptr;
    }

    // Builds the template's own tree in a new scope, then lays the placing entry over its root, so
    // keys in the entry win over those of the template.
    GameObject* buildTemplateInstance(const nlohmann::json& entry, Transform* parent, Scope& scope,
                                      int depth) {
        if (!entry["template"].is_string())
            return fail(scope.source, parent, "\"template\" must be a template name");
        const std::string name = entry["template"].get<std::string>();
        // Checked before loading, so a template that contains itself ends in an error here and not
        // in endless recursion.
        if (depth >= scene_build::kMaximumTemplateDepth) {
            return fail(scope.source, parent,
                        "templates nest too deeply (a template that copies itself?) at \"" + name + "\"");
        }
        std::string error;
        const nlohmann::json* description = loader_.loadTemplate(name, error);
        if (description == nullptr) return fail(scope.source, parent, error);
        const auto file = loader_.catalog_.fileOf("template", name);
        const std::string source = file ? file->string() : "template " + name;
        const auto root_name = description->find("name");
        if (root_name == description->end() || !root_name->is_string())
            return fail(source, nullptr, "every object needs a \"name\" string");
        // The outer scope is the one the template is placed in, so a path not found inside the
        // template is looked for around it.
        Scope& inner = newScope(&scope, true, root_name->get<std::string>(), source);
        GameObject* root = buildObject(*description, parent, inner, depth + 1);
        if (root == nullptr) return nullptr;
        // buildObject ran with the template's scope and so did not list this root in the scene's;
        // without this line, paths could not start at a template placed at the top level.
        if (parent == nullptr && !scope.is_template) scope.roots.push_back(root);
        // Must be set before applyValues below: otherwise the first child added by the entry would
        // be taken for the root of the enclosing template.
        if (scope.is_template && scope.root == nullptr) scope.root = root;
        // Uses the outer scope: an id or a reference written in the placing entry belongs to the
        // scene or template that holds the entry.
        return applyValues(*root, entry, scope, depth, true) ? root : nullptr;
    }

    bool readVec3(const nlohmann::json& value, Vec3& out, bool allowNumber, const std::string& key,
                  Scope& scope, const Transform& place) {
        if (allowNumber && value.is_number()) return true;
        std::string error;
        if (!FieldCodec<Vec3>::read(value, out, *this, error))
            return fail(scope.source, &place, key + ": " + error), false;
        return true;
    }

    // Applies the keys that are present and leaves the rest of the object as it is. overEntry is
    // true when the object already exists, from a template or as the target of an override, and
    // false for one just made.
    bool applyValues(GameObject& object, const nlohmann::json& entry, Scope& scope, int depth,
                     bool overEntry) {
        Transform& transform = object.transform();
        // All keys are checked before the first value is applied, so a misspelt key is reported
        // and not ignored.
        for (const auto& [key, value] : entry.items()) {
            if (!scene_build::isObjectKey(key))
                return fail(scope.source, &transform, "unknown key \"" + key + "\""), false;
        }
        // A new object was already made with its checked name; only an entry laid over an existing
        // object can rename it.
        if (overEntry && entry.contains("name")) {
            if (!entry["name"].is_string())
                return fail(scope.source, &transform, "\"name\" must be a string"), false;
            if (const std::string problem = scene_build::nameProblem(entry["name"].get<std::string>());
                !problem.empty())
                return fail(scope.source, &transform, problem), false;
            object.setName(entry["name"].get<std::string>());
        }
        if (entry.contains("id")) {
            if (!entry["id"].is_string())
                return fail(scope.source, &transform, "\"id\" must be a string"), false;
            scope.ids[entry["id"].get<std::string>()] = &object;
        }
        if (entry.contains("tag")) {
            if (!entry["tag"].is_string())
                return fail(scope.source, &transform, "\"tag\" must be a string"), false;
            object.setTag(entry["tag"].get<std::string>());
        }
        if (entry.contains("layer")) {
            if (!entry["layer"].is_string())
                return fail(scope.source, &transform, "\"layer\" must be a layer name"), false;
            const int layer = loader_.world_.layers().indexOf(entry["layer"].get<std::string>());
            if (layer < 0) return fail(scope.source, &transform, "too many physics layers"), false;
            object.setLayer(layer);
        }
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean())
                return fail(scope.source, &transform, "\"active\" must be true or false"), false;
            object.setActive(entry["active"].get<bool>());
        }
        if (entry.contains("position")) {
            Vec3 position;
            if (!readVec3(entry["position"], position, false, "position", scope, transform)) return false;
            transform.setLocalPosition(position);
        }
        if (entry.contains("rotation")) {
            const auto& value = entry["rotation"];
            Vec3 degrees;
            if (value.is_number()) {
                // A single number turns about z: 30 is read as [0, 0, 30].
                if (!readVec3({0, 0, value}, degrees, false, "rotation", scope, transform)) return false;
            } else if (!readVec3(value, degrees, false, "rotation", scope, transform)) {
                return false;
            }
            transform.setLocalEulerAngles(degrees);
        }
        if (entry.contains("scale")) {
            const auto& value = entry["scale"];
            Vec3 scale{1, 1, 1};
            if (value.is_number()) {
                // A single number scales all three axes alike: 2 is read as [2, 2, 2].
                if (!readVec3({value, value, value}, scale, false, "scale", scope, transform)) return false;
            } else if (!readVec3(value, scale, false, "scale", scope, transform)) {
                return false;
            }
            transform.setLocalScale(scale);
        }
        if (entry.contains("components") && !applyComponents(object, entry["components"], scope, overEntry))
            return false;
        if (entry.contains("children")) {
            const auto& children = entry["children"];
            if (!children.is_array())
                return fail(scope.source, &transform, "\"children\" must be a list"), false;
            for (const auto& child : children) {
                // A child with "override" changes an object that is already there and makes none.
                // Its path starts below this object, so "Table/Cup" is the Cup under this object's
                // child Table.
                if (child.is_object() && child.contains("override")) {
                    if (!child["override"].is_string()) {
                        return fail(scope.source, &transform, "\"override\" must be a path"), false;
                    }
                    // The list is worked through in order, so an override can reach children made
                    // earlier in the same list but not those that come after it.
                    Transform* target = transform.find(child["override"].get<std::string>());
                    if (target == nullptr) {
                        return fail(scope.source, &transform,
                                    "no child \"" + child["override"].get<std::string>() + "\" to override"),
                               false;
                    }
                    if (!applyValues(target->gameObject(), child, scope, depth, true)) return false;
                } else if (buildObject(child, &transform, scope, depth) == nullptr) {
                    return false;
                }
            }
        }
        return true;
    }

    bool applyComponents(GameObject& object, const nlohmann::json& list, Scope& scope, bool overEntry) {
        const Transform& transform = object.transform();
        if (!list.is_array()) return fail(scope.source, &transform, "\"components\" must be a list"), false;
        for (const auto& entry : list) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                return fail(scope.source, &transform, "every component needs a \"type\" name"), false;
            }
            const std::string type_name = entry["type"].get<std::string>();
            const TypeInfo* type = loader_.world_.types().find(type_name);
            if (type == nullptr)
                return fail(scope.source, &transform, "unknown component type \"" + type_name + "\""), false;
            // Over an existing object, an entry changes the component of that type if there is one
            // and adds it otherwise. For a new object each entry adds a component, so a type
            // listed twice gives two.
            Component* component = overEntry ? object.findComponentByTypeName(type_name) : nullptr;
            if (component == nullptr) {
                // Only making a component needs create; one that is already on the object can be
                // changed without it.
                if (!type->create) {
                    return fail(scope.source, &transform, type_name + " cannot be made from scene data"),
                           false;
                }
                component = &object.addComponent(type->create());
            }
            for (const auto& [key, value] : entry.items()) {
                if (key == "type" || key == "comment") continue;
                if (key == "enabled") {
                    if (!value.is_boolean())
                        return fail(scope.source, &transform, type_name + ".enabled must be true or false"),
                               false;
                    // Takes effect at once, unlike the fields, which wait for setFields.
                    component->setEnabled(value.get<bool>());
                    continue;
                }
                const FieldInfo* field = type->findField(key);
                if (field == nullptr) {
                    return fail(scope.source, &transform, type_name + ": unknown field \"" + key + "\""),
                           false;
                }
                // An override's fields are queued after the template's, so they are set last and
                // win: with speed 2 in the template and 5 in the placing entry, both are set in
                // turn and 5 remains.
                pending_.push_back({ComponentHandle(component), field, &value, &scope, &transform});
            }
        }
        return true;
    }

    GameObject* resolvePath(const std::string& path) {
        // The innermost scope is searched first, so a name inside the template hides the same name
        // in the scene around it.
        for (Scope* scope = current_; scope != nullptr; scope = scope->outer) {
            if (GameObject* found = resolveInScope(*scope, path)) return found;
        }
        // Objects that outlive scenes can be named from any scene.
        GameObject* live = path.starts_with("#") ? nullptr : loader_.world_.findObject(path);
        // Other live objects are refused even when the path fits them, so a build does not tie
        // itself to an object that may go with its scene. Ids are not looked for in the world, as
        // they exist only within scopes.
        return live != nullptr && loader_.world_.isPersistent(*live) ? live : nullptr;
    }

    static GameObject* resolveInScope(Scope& scope, const std::string& path) {
        if (path.starts_with("#")) {
            const auto it = scope.ids.find(path.substr(1));
            return it == scope.ids.end() ? nullptr : it->second;
        }
        // "Room/Table/Cup" splits into "Room" and "Table/Cup". Without a slash, find gives npos,
        // so first is the whole path and rest is empty.
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        auto within = [&rest](GameObject* root) -> GameObject* {
            if (rest.empty()) return root;
            Transform* found = root->transform().find(rest);
            return found != nullptr ? &found->gameObject() : nullptr;
        };
        if (scope.is_template) {
            // Compared with the name in the template's data, not with the object's present name,
            // which the placing entry may have changed.
            return scope.root != nullptr && first == scope.root_name ? within(scope.root) : nullptr;
        }
        // Roots may share a name, so one that lacks the rest of the path does not end the search:
        // with two roots "Room", "Room/Lamp" finds the first that has a Lamp.
        for (GameObject* root : scope.roots) {
            if (root->name() != first) continue;
            if (GameObject* found = within(root)) return found;
        }
        return nullptr;
    }

    SceneLoader& loader_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::vector<Pending> pending_;
    std::vector<ObjectRef> made_;
    Scope* current_ = nullptr;
    // Also the build's failure state: failed() is true as soon as this holds any text.
    std::string error_;

    friend class SceneLoader;
};

}  // namespace sprout
