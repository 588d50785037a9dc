// Calls bound in scene data: reading and checking them at load, running them on UI events.
#include "engine/ui/ui_call.h"

#include "engine/log/log.h"

namespace sprout {
namespace {

// Finds the component a scene-bound call is meant for and runs its operation by name. findCallee
// is the shared lookup: read uses it to reject a bad call at load, resolve to return the
// component, and runUiCalls to search again on each event, because the target or its components
// may have changed since loading. A failed lookup makes read fail with an error text, but during
// an event it only logs a warning and the remaining calls still run.
bool hasOperation(const Component& component, std::string_view operation) {
    return component.typeInfo() != nullptr && component.typeInfo()->findOperation(operation) != nullptr;
}

// The component a call goes to; nullptr with `error` filled when there is none.
Component* findCallee(const GameObject& target, const std::string& componentName,
                      const std::string& operation, std::string& error) {
    // A named component has to offer the operation itself; there is no falling back to another
    // component of the object.
    if (!componentName.empty()) {
        Component* component = target.findComponentByTypeName(componentName);
        if (component == nullptr) {
            error = target.transform().path() + " has no component " + componentName;
            return nullptr;
        }
        if (!hasOperation(*component, operation)) {
            error = componentName + " has no operation \"" + operation + "\"";
            return nullptr;
        }
        return component;
    }
    // Without a name, the first component in the object's order that has the operation wins, so
    // the order matters when several share it. Components waiting to be destroyed are passed over.
    for (const auto& component : target.components()) {
        if (!component->isDestroyPending() && hasOperation(*component, operation)) return component.get();
    }
    error = "no component of " + target.transform().path() + " has an operation \"" + operation + "\"";
    return nullptr;
}

}  // namespace

Component* UiCall::resolve() const {
    const GameObject* object = target.get();
    if (object == nullptr) return nullptr;
    // The reason is dropped here: a missing target and a failed lookup both come back as nullptr.
    std::string error;
    return findCallee(*object, component, operation, error);
}

void runUiCalls(const std::vector<UiCall>& calls, const nlohmann::json& value, std::string_view source) {
    for (const UiCall& call : calls) {
        const GameObject* object = call.target.get();
        if (object == nullptr) {
            log::warning(std::string(source) + ": the target of \"" + call.operation +
                         "\" is gone; the call is skipped");
            continue;
        }
        std::string error;
        Component* callee = findCallee(*object, call.component, call.operation, error);
        if (callee == nullptr) {
            log::warning(std::string(source) + ": " + error + "; the call is skipped");
            continue;
        }
        // A null argument stands for the event's own value: a slider moved to 0.5 passes 0.5, but
        // with an argument of 3 bound it passes 3 whatever its value.
        callee->callOperation(call.operation, call.argument.is_null() ? value : call.argument);
    }
}

bool FieldCodec<UiCall>::read(const nlohmann::json& value, UiCall& out, LoadContext& context,
                              std::string& error) {
    if (!value.is_object()) {
        error = "expected a call {\"target\": path, \"operation\": name}, found " + detail::describe(value);
        return false;
    }
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            // The comma operator fills in the error first and then yields false as the result.
            return error = "unknown key \"" + key + "\" in a call (target, component, operation, argument)",
                   false;
        }
    }
    // Built in a local and moved to out only at the end, so a failed read leaves out untouched.
    UiCall call;
    if (!value.contains("target") || value["target"].is_null())
        return error = "a call needs a \"target\"", false;
    if (!context.resolveObject(value["target"], call.target, error)) return false;
    if (!value.contains("operation") || !value["operation"].is_string()) {
        return error = "a call needs an \"operation\" name", false;
    }
    call.operation = value["operation"].get<std::string>();
    if (value.contains("component")) {
        if (!value["component"].is_string()) return error = "\"component\" must be a type name", false;
        call.component = value["component"].get<std::string>();
    }
    if (value.contains("argument")) {
        const nlohmann::json& argument = value["argument"];
        // An explicit null passes and means the same as leaving the key out; arrays and objects
        // are refused.
        if (!argument.is_null() && !argument.is_number() && !argument.is_boolean() && !argument.is_string()) {
            return error = "\"argument\" must be a number, true or false, or a string", false;
        }
        call.argument = argument;
    }
    // Comes last because the lookup needs the target, the operation and the optional component
    // name already read.
    if (findCallee(*call.target, call.component, call.operation, error) == nullptr) return false;
    out = std::move(call);
    return true;
}

nlohmann::json FieldCodec<UiCall>::write(const UiCall& value, const WriteContext& context) {
    nlohmann::json entry = {{"target", context.referenceTo(value.target.get())},
                            {"operation", value.operation}};
    // The optional keys are written only when set, and read gives the same empty defaults when
    // they are absent.
    if (!value.component.empty()) entry["component"] = value.component;
    if (!value.argument.is_null()) entry["argument"] = value.argument;
    return entry;
}

}  // namespace sprout
