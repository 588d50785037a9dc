// Reading controller and clip files (the format is described in assets/animations/README.md).
// Internal to the animation area: components reach files through AnimationLibrary.
//
// Every error reads "<source>: <place>: <what was expected, and what was found>", for example
// "girl.controller.json: transitions[0].to: no state "Sit"; the states are Idle, Wave".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_data.h"

namespace sprout::animation_format {

// Loads a clip file by its asset name for a controller that names it; nullptr with `error` on failure.
using ClipFileLoader =
    std::function<std::shared_ptr<const AnimationClip>(const std::string& clipName, std::string& error)>;

// Parses JSON text; a syntax error names the source, the line and the column.
bool parseDocument(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error);

// A clip file's document. The clip is named `name` (the file's name without its folder and extension).
bool readClipFile(const nlohmann::json& document, std::string_view source, std::string name,
                  AnimationClip& out, std::string& error);

// A controller file's document; clips named by file are fetched through `loadClip`.
bool readController(const nlohmann::json& document, std::string_view source, const ClipFileLoader& loadClip,
                    AnimatorController& out, std::string& error);

}  // namespace sprout::animation_format
