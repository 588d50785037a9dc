// Playing an input script: each due step becomes the raw events a real finger would have produced.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"

namespace sprout {

namespace {

// Feeds a parsed script into Input as pointer and key events, frame by frame. One cursor walks the
// ordered steps: queueDue plays those that are due, resolve turns a position into screen pixels at
// that moment, and the state kept for each finger decides whether a move or lift has a touch to
// act on. A step that cannot be placed is logged and passed over, and the script goes on.
std::string describePoint(Vec2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

}  // namespace

void ScriptedInput::play(InputScript script, InputScriptScene scene, uint64_t startFrame) {
    script_ = std::move(script);
    scene_ = std::move(scene);
    start_frame_ = startFrame;
    next_step_ = 0;
    playing_ = true;
    // Positions and pressed fingers of an earlier script must not leak into this one, or a move
    // could act on a touch this script never made.
    for (FingerState& finger : fingers_) finger = {};
    reported_lines_.clear();
}

// Also lets go of the scene's callbacks and world pointer. The cursor and fingers keep their old
// values until the next play resets them; until then playing_ keeps them from being used.
void ScriptedInput::stop() {
    playing_ = false;
    script_ = {};
    scene_ = {};
}

bool ScriptedInput::finished(uint64_t frame) const {
    if (!playing_) return true;
    // The start is compared first because the subtraction is unsigned and would wrap to a huge
    // number. With start 100 and end 30, the script can finish from frame 130 on.
    return next_step_ == script_.steps.size() && frame >= start_frame_ &&
           frame - start_frame_ >= script_.endFrame;
}

void ScriptedInput::queueDue(uint64_t frame, Input& input) {
    if (!playing_ || frame < start_frame_) return;
    const uint64_t scriptFrame = frame - start_frame_;
    // Catches up when frames were passed over: after a call for frame 4, a call for frame 7 plays
    // the steps of 5, 6 and 7 in order.
    while (next_step_ < script_.steps.size() && script_.steps[next_step_].frame <= scriptFrame) {
        playStep(script_.steps[next_step_], input);
        ++next_step_;
    }
}

void ScriptedInput::playStep(const ScriptStep& step, Input& input) {
    FingerState& finger = fingers_[step.finger];
    const PointerId pointer = scriptFingerPointer(step.finger);
    switch (step.action) {
        case ScriptAction::Press: {
            const std::optional<Vec2> position = resolve(step);
            finger.down = position.has_value();
            if (!position) return;  // its moves and its lift are skipped with it
            finger.position = *position;
            input.queueEvent(InputEvent::pointerDown(pointer, *position));
            return;
        }
        case ScriptAction::Move: {
            if (!finger.down) return;
            const std::optional<Vec2> target = resolve(step);
            if (!target) return;
            // From x 0 to 300 with 3, 2 and 1 steps left, the finger goes to 100, 200 and 300. If
            // one step finds no target, the later ones take larger shares, and the last still
            // lands on the target.
            finger.position =
                finger.position + (*target - finger.position) / static_cast<float>(step.stepsLeft);
            input.queueEvent(InputEvent::pointerMove(pointer, finger.position));
            return;
        }
        case ScriptAction::Release:
            // Lifts at the last position queued. After a press that could not be placed the finger
            // is not down, and no stray lift is sent.
            if (finger.down) input.queueEvent(InputEvent::pointerUp(pointer, finger.position));
            finger.down = false;
            return;
        case ScriptAction::Cancel:
            if (finger.down) input.queueEvent(InputEvent::pointerCancel(pointer));
            finger.down = false;
            return;
        case ScriptAction::Back:
            input.queueEvent(InputEvent::backKey());
            return;
        case ScriptAction::Dump: {
            std::string error;
            if (!scene_.dump) {
                reportOnce(step, "cannot write " + step.file + ": the run gives the script no state to dump");
            } else if (!scene_.dump(step.file, error)) {
                reportOnce(step, error);
            }
            return;
        }
    }
}

std::optional<Vec2> ScriptedInput::resolve(const ScriptStep& step) {
    const ScriptPosition& position = step.position;
    if (position.kind == ScriptPosition::Kind::Screen) return position.point;

    // A point written in the script has no depth, so it lies at z = 0; an object brings its own
    // position.
    Vec3 world{position.point.x, position.point.y, 0.0F};
    std::string what = "the world point " + describePoint(position.point);
    if (position.kind == ScriptPosition::Kind::Object) {
        what = "object '" + position.objectPath + "'";
        if (scene_.world == nullptr) {
            reportOnce(step, "cannot find " + what + ": the run gives the script no world");
            return std::nullopt;
        }
        // Looked up anew for each step and not kept, so an object that appears, moves or goes away
        // during a drag is noticed.
        const GameObject* object = scene_.world->findObject(position.objectPath);
        if (object == nullptr) {
            reportOnce(step, "no active object at '" + position.objectPath + "'");
            return std::nullopt;
        }
        world = object->transform().worldPosition();
    }
    if (!scene_.worldToScreen) {
        reportOnce(step, "cannot place " + what + " on the screen: the run gives the script no camera");
        return std::nullopt;
    }
    const std::optional<Vec2> screen = scene_.worldToScreen(world);
    if (!screen) reportOnce(step, what + " is not on the screen");
    return screen;
}

void ScriptedInput::reportOnce(const ScriptStep& step, const std::string& what) {
    // All steps of a drag share one line number, so a drag of 100 frames to a missing object logs
    // one error, not 100. A different problem on the same line stays silent too.
    if (std::find(reported_lines_.begin(), reported_lines_.end(), step.line) != reported_lines_.end()) return;
    reported_lines_.push_back(step.line);
    log::error(script_.sourceName + ":" + std::to_string(step.line) + ": " + what + "; the step is skipped");
}

}  // namespace sprout
