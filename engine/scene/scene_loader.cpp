// Scene and template building: held trees, field setting with reference scopes, then release.
#include "engine/scene/scene_loader.h"

#include "engine/scene/scene_build.h"

#include <fstream>
#include <sstream>

#include "engine/log/log.h"

namespace sprout {

// Builds held-back object trees from JSON and releases them into the world. Scene input narrows
// from file to text to parsed JSON, and each step returns early with an error that names its
// source. A Build first creates the objects and then sets their fields, so every object of the
// tree exists before the first field is set. Scene builds leave the release to the caller, while
// copying a template releases the copy itself. Parsed templates stay cached in the loader, filled
// on demand or ahead of time through adoptTemplates.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return error = file.string() + ": cannot be read", false;
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    text = buffer.str();
    return true;
}

SceneLoader::SceneLoader(World& world, const AssetCatalog& catalog) : world_(world), catalog_(catalog) {}

SceneLoader::~SceneLoader() = default;

const nlohmann::json* SceneLoader::loadTemplate(const std::string& name, std::string& error) {
    // A cached template is returned without touching the disk, so a file edited after its first
    // use is not read again by this loader.
    if (const auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    const auto file = catalog_.fileOf("template", name);
    if (!file) return error = "no template named \"" + name + "\"", nullptr;
    std::string text;
    if (!readTextFile(*file, text, error)) return nullptr;
    nlohmann::json parsed;
    if (!parseJson(text, file->string(), parsed, error)) return nullptr;
    if (!parsed.is_object()) return error = file->string() + ": a template holds one object", nullptr;
    // Reached only after reading, parsing and the object check have passed, so a failed template
    // is not cached and the next call tries its file again.
    return templates_.emplace(name, std::make_shared<const nlohmann::json>(std::move(parsed)))
        .first->second.get();
}

void SceneLoader::adoptTemplates(
    const std::map<std::string, std::shared_ptr<const nlohmann::json>>& templates) {
    // try_emplace keeps an entry that already exists, so pointers handed out earlier by
    // loadTemplate stay valid.
    for (const auto& [name, json] : templates) templates_.try_emplace(name, json);
}

BuildResult SceneLoader::buildSceneFile(const std::filesystem::path& file) {
    std::string text;
    BuildResult result;
    if (!readTextFile(file, text, result.error)) return result;
    return buildSceneText(text, file.string());
}

BuildResult SceneLoader::buildSceneText(std::string_view text, std::string_view sourceName) {
    nlohmann::json scene;
    std::string error;
    if (!parseJson(text, sourceName, scene, error)) return BuildResult{{}, error};
    return buildSceneJson(scene, sourceName);
}

BuildResult SceneLoader::buildSceneJson(const nlohmann::json& scene, std::string_view sourceName) {
    BuildResult result;
    if (!scene.is_object() || !scene.contains("objects") || !scene.at("objects").is_array()) {
        result.error = std::string(sourceName) + ": a scene is {\"objects\": [...]}";
        return result;
    }
    // Strict on purpose: a misspelt top-level key is reported instead of being silently ignored.
    for (const auto& [key, value] : scene.items()) {
        if (key != "objects" && key != "comment") {
            result.error = std::string(sourceName) + ": unknown key \"" + key + "\"";
            return result;
        }
    }
    Build build(*this);
    Build::Scope& scope = build.newScope(nullptr, false, {}, std::string(sourceName));
    for (const auto& entry : scene.at("objects")) {
        // The first object that cannot be built ends the loop; the checks below then skip field
        // setting and discard the objects already made.
        if (build.buildObject(entry, nullptr, scope, 0) == nullptr) break;
    }
    if (!build.failed()) build.setFields();
    if (build.failed()) {
        build.discard();
        result.error = build.error();
        return result;
    }
    for (GameObject* root : scope.roots) result.roots.emplace_back(root);
    return result;
}

void SceneLoader::release(const BuildResult& result) {
    // A root that no longer exists gives null here and is skipped; the others are released in list
    // order.
    for (const ObjectRef& root : result.roots) {
        if (GameObject* object = root.get()) world_.releaseHeld(*object);
    }
}

GameObject* SceneLoader::buildCopy(const nlohmann::json& entry, Transform* parent,
                                   const std::string& sourceName) {
    Build build(*this);
    Build::Scope& scope = build.newScope(nullptr, false, {}, sourceName);
    GameObject* root = build.buildObject(entry, parent, scope, 0);
    if (root != nullptr) build.setFields();
    // Asks the build, not the root pointer: the root may well exist when it was setting the fields
    // that failed.
    if (build.failed()) {
        // A copy under a live parent is not a root, so discard it explicitly.
        if (root != nullptr && root->transform().parent() != nullptr) world_.discardImmediately(*root);
        build.discard();
        log::error(build.error());
        return nullptr;
    }
    // Still held back, so the caller has to release it.
    return root;
}

GameObject* SceneLoader::instantiate(const TemplateName& templateName, Transform* parent) {
    // The same entry form as an object in a scene file that names a template, so both go through
    // the same building code.
    GameObject* root =
        buildCopy({{"template", templateName.name}}, parent, "copy of template " + templateName.name);
    if (root != nullptr) world_.releaseHeld(*root);
    return root;
}

SceneLoader* sceneLoaderOf(World& world) {
    return world.findService<SceneLoader>();
}

GameObject* instantiate(World& world, const TemplateName& templateName, Transform* parent) {
    SceneLoader* loader = sceneLoaderOf(world);
    if (loader == nullptr) {
        log::error("No scene loader: cannot copy template " + templateName.name);
        return nullptr;
    }
    return loader->instantiate(templateName, parent);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    SceneLoader* loader = sceneLoaderOf(original.world());
    if (loader == nullptr) {
        log::error("No scene loader: cannot copy " + original.transform().path());
        return nullptr;
    }
    return loader->instantiate(original, parent);
}

}  // namespace sprout
