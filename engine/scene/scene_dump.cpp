// Writing the live tree out as JSON.
#include "engine/scene/scene_dump.h"

#include <utility>
#include <vector>

namespace sprout {
namespace {

// Turns live objects into JSON by a depth-first walk: dumpObject and dumpWorld each start an
// array, and dumpInto appends one flat entry per object to it. The hierarchy is kept in the "path"
// and "parent" values, not by nesting. The writer handed down the walk turns object references in
// component fields into target paths, or null for no target. World dumps also call the sections
// held in a process-wide list, so a section has to be added before the dump that should show it.
class PathWriter final : public WriteContext {
  public:
    nlohmann::json referenceTo(const GameObject* target) const override {
        if (target == nullptr) return nullptr;
        return target->transform().path();
    }
};

nlohmann::json toJson(Vec3 value) {
    return {value.x, value.y, value.z};
}

void dumpInto(const GameObject& object, nlohmann::json& list, const PathWriter& writer) {
    const Transform& transform = object.transform();
    nlohmann::json entry = {
        {"path", transform.path()},
        {"name", object.name()},
        {"tag", object.tag()},
        {"layer", object.world().layers().nameOf(object.layer())},
        {"activeSelf", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"parent",
         transform.parent() != nullptr ? nlohmann::json(transform.parent()->path()) : nlohmann::json()},
        {"localPosition", toJson(transform.localPosition())},
        {"worldPosition", toJson(transform.worldPosition())},
        {"localRotation", toJson(transform.localEulerAngles())},
        {"localScale", toJson(transform.localScale())},
    };
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        nlohmann::json item = {{"type", component->typeName()}, {"enabled", component->enabled()}};
        nlohmann::json fields = nlohmann::json::object();
        // A component without type info is still listed, with an empty "fields" object.
        if (const TypeInfo* type = component->typeInfo()) {
            for (const FieldInfo& field : type->fields) fields[field.name] = field.write(*component, writer);
        }
        item["fields"] = std::move(fields);
        components.push_back(std::move(item));
    }
    entry["components"] = std::move(components);
    // Appended before the recursion, so a parent precedes its descendants: A with children B and
    // C, where B has child D, gives A, B, D, C.
    list.push_back(std::move(entry));
    for (const Transform* child : transform.children()) dumpInto(child->gameObject(), list, writer);
}

// Process-wide on purpose: the sections describe process-wide state, and are added once at start-up.
std::vector<std::pair<std::string, DumpSection>>& dumpSections() {
    // Built on the first call, so adding a section does not depend on the order in which other
    // statics are initialised.
    static std::vector<std::pair<std::string, DumpSection>> sections;
    return sections;
}

}  // namespace

void addDumpSection(const std::string& name, DumpSection section) {
    for (auto& [known, existing] : dumpSections()) {
        if (known == name) {
            existing = std::move(section);
            return;
        }
    }
    dumpSections().emplace_back(name, std::move(section));
}

nlohmann::json dumpObject(const GameObject& object) {
    nlohmann::json list = nlohmann::json::array();
    dumpInto(object, list, PathWriter());
    return list;
}

nlohmann::json dumpWorld(const World& world) {
    nlohmann::json list = nlohmann::json::array();
    const PathWriter writer;
    for (const GameObject* root : world.roots()) dumpInto(*root, list, writer);
    const auto& time = world.time();
    nlohmann::json state = nlohmann::json::object();
    // Sections are called anew for each dump; with none added, "state" is an empty object, not
    // null.
    for (const auto& [name, section] : dumpSections()) state[name] = section(world);
    return {{"frame", time.frameCount},
            {"time", {{"timeScale", time.timeScale}, {"fixedStep", time.fixedStep}}},
            {"state", std::move(state)},
            {"objects", std::move(list)}};
}

}  // namespace sprout
