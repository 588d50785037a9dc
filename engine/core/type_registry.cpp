// Component type look-ups.
#include "engine/core/type_registry.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace sprout {

// Answers look-ups of component types by name or C++ type, and of a type's fields and operations
// by name. A miss gives nullptr, which callers must check. This report only logs, naming the
// component type, the object's path and the argument as JSON.
void reportWrongArgument(const Component& component, const nlohmann::json& argument) {
    log::warning("An operation of " + component.typeName() + " on " +
                 component.gameObject().transform().path() + " was given " + argument.dump() +
                 ", which it cannot take; it runs with an empty value");
}

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    // Later entries win, so a derived type may redefine a field of its base.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == field) return &*it;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view operation) const {
    // Searched from the back like the fields, so the last entry of a name wins.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        if (it->name == operation) return &*it;
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    const auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    // Matches the exact type only: a type that is not registered itself is not found through its
    // base.
    const auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> result;
    result.reserve(types_.size());
    // Names come in the order of types_.
    for (const auto& type : types_) result.push_back(type->name);
    return result;
}

}  // namespace sprout
