// Reading an object's kept values in their fixed order, and putting a transform back.
#include "game/world_state/kept_values.h"

#include <map>
#include <string_view>

#include "engine/ui/rect_transform.h"

namespace sprout::game::kept {
namespace {

// Panels, buttons and the curtain open as the file says on every visit: a place left from its settings panel
// comes back to play, not to the panel.
bool isInterface(const GameObject& object) {
    // The RectTransform decides it; orderedValuesOf returns no values for such an object.
    return object.getComponent<RectTransform>() != nullptr;
}

}  // namespace

// Ten numbers in a fixed order: position at 0 to 2, rotation x, y, z, w at 3 to 6, scale at 7 to
// 9. readTransform relies on the same places.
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
    // All ten numbers are read before the first setter runs, so a bad entry returns false with the
    // transform unchanged.
    for (size_t i = 0; i < 10; ++i) {
        if (!value[i].is_number()) return false;
        numbers[i] = value[i].get<float>();
    }
    transform.setLocalPosition({numbers[0], numbers[1], numbers[2]});
    transform.setLocalRotation(Quat{numbers[3], numbers[4], numbers[5], numbers[6]});
    transform.setLocalScale({numbers[7], numbers[8], numbers[9]});
    return true;
}

std::vector<std::pair<std::string, Component*>> namedComponents(const GameObject& object) {
    std::vector<std::pair<std::string, Component*>> named;
    std::map<std::string, int> seen;
    for (const auto& component : object.components()) {
        if (component->isDestroyPending() || component->typeInfo() == nullptr) continue;
        const std::string& type = component->typeInfo()->name;
        // The number counts components of one type from 0, so two of type Door become "Door#0" and
        // "Door#1". Skipped components use up no number.
        named.emplace_back(type + "#" + std::to_string(seen[type]++), component.get());
    }
    return named;
}

// The order is parent, active flag and transform, then for each component its enabled flag, its
// fields and its kept part, if one is registered. When names is given, it must grow in step with
// values, since valuesOf pairs the two by index. An interface object returns early and leaves
// names untouched.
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
        // The prefix is built only when names are wanted; it numbers components as namedComponents
        // does, so both give the same component the same name.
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

// For an interface object both lists stay empty and the result is an empty JSON object.
nlohmann::json valuesOf(const GameObject& object, const WriteContext& writer, const KeptParts& parts) {
    std::vector<std::string> names;
    std::vector<nlohmann::json> values = orderedValuesOf(object, writer, parts, &names);
    nlohmann::json named = nlohmann::json::object();
    for (size_t i = 0; i < values.size(); ++i) named[names[i]] = std::move(values[i]);
    return named;
}

// Uses the same filter and order as orderedValuesOf, so the list follows the component sections of
// those values. The pointers are borrowed from the object and last only as long as its components.
std::vector<const Component*> componentListOf(const GameObject& object) {
    std::vector<const Component*> list;
    for (const auto& component : object.components()) {
        if (!component->isDestroyPending() && component->typeInfo() != nullptr)
            list.push_back(component.get());
    }
    return list;
}

}  // namespace sprout::game::kept
