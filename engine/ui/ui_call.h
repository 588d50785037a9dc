// A call that scene data binds to a UI event: an operation, by name, of a component on a target object.
//
// In scene data, a list of
//     {"target": "Canvas/SettingsPanel", "component": "SettingPopup", "operation": "settingPanelOpen",
//      "argument": 0.5}
// where "component" may be left out (the first component of the target that has the operation is called)
// and "argument" too. Loading checks that the target exists and has the operation, and refuses the scene
// otherwise. At run time a call whose target is gone logs a warning and is skipped.
//
// Arguments: a call with an "argument" always passes it. A call without one passes the event's own value
// (a slider's value, a toggle's state) to an operation that takes an argument; a button passes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"

namespace sprout {

// clang-tidy 14 reports the implicit members of any struct holding a json value as throwing.
struct UiCall {  // NOLINT(bugprone-exception-escape)
    ObjectRef target;
    std::string component;  // type name; empty: the first component of the target with the operation
    std::string operation;
    nlohmann::json argument;  // null: none given

    // The component the call goes to, or nullptr when the target is gone or has no such operation.
    Component* resolve() const;
};

// Runs each call in order; `value` is the event's own value (null for none). `source` names the UI element
// in warnings.
void runUiCalls(const std::vector<UiCall>& calls, const nlohmann::json& value, std::string_view source);

template <>
struct FieldCodec<UiCall> {
    static bool read(const nlohmann::json& value, UiCall& out, LoadContext& context, std::string& error);
    static nlohmann::json write(const UiCall& value, const WriteContext& context);
};

}  // namespace sprout
