// Animation data as loaded from files: clips of keyframed tracks and events, and the controllers whose
// states play them, with bool parameters and the transitions they drive. Plain, read-only once loaded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"

namespace sprout {

// Asset kinds for component fields: an animator controller, and an animation clip named by its clip name
// (which is also the name of the state that plays it).
struct AnimatorKind {
    static constexpr const char* name = "animator";
};
struct AnimationClipKind {
    static constexpr const char* name = "animation";
};
using AnimatorName = AssetName<AnimatorKind>;
using AnimationClipName = AssetName<AnimationClipKind>;

// What a track animates on its object. Transform values are local to the parent.
enum class TrackProperty : uint8_t {
    Position,     // [x, y] or [x, y, z]
    Rotation,     // Euler z in degrees: the flat turn of a 2D object
    EulerAngles,  // [x, y, z] Euler degrees
    Scale,        // [x, y], [x, y, z] or one number for all three
    Sprite,       // sprite name, set through the render area's hook; steps, never blends
    Active,       // true or false; steps
    Color,        // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)], through the render area's hook
    Alpha,        // 0..1, through the render area's hook
};

template <>
struct EnumNames<TrackProperty> {
    static constexpr const char* names[] = {"position", "rotation", "eulerAngles", "scale",
                                            "sprite",   "active",   "color",       "alpha"};
};

// True for the properties that jump from key to key instead of blending.
constexpr bool stepsBetweenKeys(TrackProperty property) {
    return property == TrackProperty::Sprite || property == TrackProperty::Active;
}

struct AnimationKey {
    float time = 0.0F;
    std::array<float, 4> value{};  // numbers of the property; Active is 0 or 1
    std::string text;              // the sprite name of a Sprite key
};

struct AnimationTrack {
    std::string path;  // from the animator's object by child names, "Arm/Hand"; empty for the object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<AnimationKey> keys;  // in time order
};

// A call of a named operation on the animator's object when a pass of the clip reaches `time`.
// clang-tidy 14 reports the implicit members of any struct holding a json value as throwing.
struct AnimationEvent {  // NOLINT(bugprone-exception-escape)
    float time = 0.0F;
    std::string operation;
    nlohmann::json argument;  // null when the operation takes none
};

struct AnimationClip {
    std::string name;
    float length = 0.0F;  // seconds; 0 makes a still pose
    bool loop = true;     // false: plays once and holds its last frame
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

struct AnimatorParameter {
    std::string name;
    bool initial = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0F;
};

struct TransitionCondition {
    int parameter = 0;  // index into the controller's parameters
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // state index
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    std::optional<float> exit_time;               // in passes of the clip: 1 is the end of the first pass
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;  // the first is where an animator starts
    std::vector<AnimatorTransition> transitions;

    int findState(std::string_view stateName) const;
    int findParameter(std::string_view parameterName) const;
    // The default state, which is also "the first clip of the controller".
    const std::string& firstStateName() const;
    const std::string& firstClipName() const;
};

}  // namespace sprout
