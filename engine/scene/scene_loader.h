// Builds objects from scene and template files (JSON) and copies live objects.
//
// Scene file: {"objects": [object, ...]}. Template file: one object. An object:
//   {"name": "Table", "id": "table", "tag": "Ground", "layer": "InteractableObject", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] or z (Euler degrees), "scale": [x, y, z] or s,
//    "components": [{"type": "TypeName", "enabled": true, "<field>": value, ...}],
//    "children": [object, ...], "comment": "free text for designers"}
// An object may instead copy a template: {"template": "props/cup", ...}: the template's tree is built,
// then this entry's values apply over its root (a component entry of a type the root already has sets
// fields of that component, others are added), its "children" are added, and a child entry
// {"override": "Hand/Point", ...} applies values over that descendant of the template instead.
// References inside a template are relative to the template's own root name.
//
// Loading is all or nothing: every object is built held back, every field is set, and only then are
// the trees released into the world (woken and enabled in file order). Any error (malformed JSON,
// unknown key, component type or field, a value of the wrong type, a reference to nothing, a missing
// asset) discards everything built and reports "<file>: <object path>: <Type>.<field>: <what>".
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/json_text.h"
#include "engine/scene/asset_catalog.h"

namespace sprout {

struct TemplateKind {
    static constexpr const char* name = "template";
};
using TemplateName = AssetName<TemplateKind>;

struct BuildResult {
    std::vector<ObjectRef> roots;  // held back until released
    std::string error;             // empty on success

    bool ok() const { return error.empty(); }
};

class SceneLoader {
  public:
    SceneLoader(World& world, const AssetCatalog& catalog);
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;
    ~SceneLoader();

    // Scene files: built held back; release them with `release` once the old scene is gone.
    BuildResult buildSceneFile(const std::filesystem::path& file);
    BuildResult buildSceneText(std::string_view text, std::string_view sourceName);
    BuildResult buildSceneJson(const nlohmann::json& scene, std::string_view sourceName);
    // Takes templates read ahead (see ScenePrefetch), so that building the scene parses none of them.
    void adoptTemplates(const std::map<std::string, std::shared_ptr<const nlohmann::json>>& templates);
    void release(const BuildResult& result);

    // A copy of a template, woken and enabled before this returns; nullptr (and a logged error) on failure.
    GameObject* instantiate(const TemplateName& templateName, Transform* parent = nullptr);
    // A copy of a live object with its registered components; references inside the copied tree point
    // into the copy, references outside it keep their targets.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

    const AssetCatalog& catalog() const { return catalog_; }
    World& world() { return world_; }

  private:
    class Build;
    const nlohmann::json* loadTemplate(const std::string& name, std::string& error);
    // Builds one copy held back; nullptr (and a logged error) when it cannot be built.
    GameObject* buildCopy(const nlohmann::json& entry, Transform* parent, const std::string& sourceName);

    World& world_;
    const AssetCatalog& catalog_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> templates_;
};

// The loader of a world (registered as a service by the frame loop); nullptr when there is none.
SceneLoader* sceneLoaderOf(World& world);
// Shorthands for components: copy a template or an object into the world.
GameObject* instantiate(World& world, const TemplateName& templateName, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

// Reads a whole file; false with a message naming the file when it cannot be read.
bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace sprout
