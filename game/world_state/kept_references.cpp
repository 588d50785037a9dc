// Writing, resolving and binding the references of kept values.
#include "game/world_state/kept_references.h"

#include "engine/scene/scene_loader.h"

namespace sprout::game::kept {

// Turns object references into JSON and back, so that kept values do not depend on live ids. The
// writer prefers an object's key and falls back to its path; the reader looks up either form in
// the present world and reports an error when nothing matches. Binding takes the other route: it
// rewrites a whole JSON tree in place, putting live ids where the references stood.
nlohmann::json KeptWriter::referenceTo(const GameObject* target) const {
    if (target == nullptr) return nullptr;
    if (const std::string* key = key_of_(*target)) return {{"kept", *key}};
    return {{"path", target->transform().path()}};
}

bool KeptReader::resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) {
    // The comma expression assigns first and then returns true: a null reference is a valid
    // "none", not an error.
    if (reference.is_null()) return out = nullptr, true;
    // A reference wrapped in "ref" is unwrapped and resolved by the same rules.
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

bool KeptReader::checkAsset(std::string_view kind, const std::string& name, std::string& error) {
    const SceneLoader* loader = sceneLoaderOf(world_);
    // Fails only when the catalog knows the kind but not the name; with no loader or an unknown
    // kind there is nothing to check against.
    if (loader == nullptr || !loader->catalog().hasKind(kind) || loader->catalog().exists(kind, name))
        return true;
    return error = "no " + std::string(kind) + " named \"" + name + "\"", false;
}

void bindKeptReferences(nlohmann::json& value, const World& world,
                        const std::function<GameObject*(const std::string&)>& byKey) {
    if (value.is_object()) {
        // The size test keeps an object that merely has a "kept" field among others from being
        // replaced; such an object is searched further down.
        if (value.size() == 1 && value.contains("kept") && value["kept"].is_string()) {
            const GameObject* found = byKey(value["kept"].get<std::string>());
            // With id index 7 and generation 2, {"kept": "door"} becomes {"objectId": [7, 2]}; an
            // object not found becomes null.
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

}  // namespace sprout::game::kept
