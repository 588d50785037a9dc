// Timed input written as text, played into Input exactly as a finger would be: tests and headless runs.
//
// The language, one command per line; '#' starts a comment; words are separated by spaces and a name
// with spaces goes in double quotes. The script keeps a clock, the current frame, starting at frame 0.
//
//   at frame 10                 set the clock to frame 10 (never backwards)
//   at 0.5s                     the same in seconds of the fixed step: frame = round(0.5 / fixed step)
//   wait 5 frames | wait 0.5s   move the clock on
//   press P                     finger 0 lands at P
//   move P                      finger 0 moves to P
//   release                     finger 0 lifts where it is
//   cancel                      the system takes finger 0 away (the touch reports Canceled)
//   tap P                       lands at P and lifts in the next frame; the clock ends on the lift
//   drag to P over 10 frames    moves to P in equal steps, one per frame, in the 10 frames after the
//                               clock (also "over 0.5s"); the clock ends on the last step
//   hold 30 frames | hold 0.5s  keeps the finger down while the clock moves on
//   back                        the back key (Escape, Android back)
//   dump FILE                   writes the run's state as JSON to FILE at the clock (a path with spaces
//                               goes in double quotes)
//
// "at frame N" or "at Xs" may lead a command on the same line: "at frame 10 press 960 540". "finger K"
// (0 to 9) before a finger command picks another finger: "finger 1 press 300 200". Commands on one
// frame happen in line order, and Input still shows one phase change per finger and frame, so a lift
// and a new landing of the same finger in one frame report Ended, then Began a frame later.
//
// Positions P:
//   960 540                     screen pixels, origin at the bottom-left corner, y up
//   world 1.5 -2                a world point, put on the screen by the scene's world-to-screen converter
//   object Room/Table/Cup       the world position of the active object at that path, read in the frame
//                               the step plays, so a drag follows a moving target
//
// A script runs at most longestScriptFrames frames and plays at most mostScriptSteps steps (each frame
// of a drag is a step), so that a typing slip cannot stall a run or fill the memory.
//
// The script is checked when read: a malformed one is refused with "<name>:<line>: expected ..., found
// ...". A position that cannot be had while playing (no such object, off the screen) skips its step with
// one error line naming the script and the line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/math/math.h"

namespace sprout {

class Input;
class World;

enum class ScriptAction : uint8_t { Press, Move, Release, Cancel, Back, Dump };

struct ScriptPosition {
    enum class Kind : uint8_t { Screen, World, Object };
    Kind kind = Kind::Screen;
    Vec2 point;  // screen pixels or a world point, by kind
    std::string objectPath;
};

struct ScriptStep {
    uint64_t frame = 0;  // counted from the start of the script
    int line = 0;
    int finger = 0;
    ScriptAction action = ScriptAction::Press;
    ScriptPosition position;  // for press and move
    // A step of a drag covers 1/stepsLeft of the way that is left, which makes equal steps to a still
    // target and follows a moving one.
    int stepsLeft = 1;
    std::string file;  // for dump
};

struct InputScript {
    std::string sourceName = "<script>";
    std::vector<ScriptStep> steps;  // in frame order
    uint64_t endFrame = 0;          // the clock after the last line
};

inline constexpr int scriptFingerCount = 10;
inline constexpr uint64_t longestScriptFrames = 1000000;  // over four and a half hours at 60 frames a second
inline constexpr size_t mostScriptSteps = 1000000;

struct InputScriptParse {
    std::optional<InputScript> script;  // empty when refused
    std::string error;                  // "<name>:<line>: expected ..., found ..."
};

// Reads a script; `sourceName` names it in errors (a file path, or "<script>"). Seconds become frames
// under `fixedStep`. A refusal is also written to the log.
InputScriptParse parseInputScript(std::string_view text, std::string_view sourceName = "<script>",
                                  float fixedStep = 1.0F / 60.0F);

// What a script needs from the running game to place world points and objects on the screen.
struct InputScriptScene {
    const World* world = nullptr;  // finds objects by path
    // The camera's conversion; nullopt when the point cannot be shown.
    std::function<std::optional<Vec2>(Vec3 world)> worldToScreen;
    // Writes the run's state to a file; false with a message when it cannot.
    std::function<bool(const std::string& file, std::string& error)> dump;
};

// The pointer id a script finger uses in the events it queues.
constexpr PointerId scriptFingerPointer(int finger) {
    return finger;
}

// Plays a script into an Input: before each frame's Input::beginFrame, call queueDue with the frame.
class ScriptedInput {
  public:
    // Starts `script`; its frame 0 is `startFrame` of whatever frame counter the caller passes to queueDue.
    void play(InputScript script, InputScriptScene scene, uint64_t startFrame = 0);
    void stop();
    bool isPlaying() const { return playing_; }
    // Every step has been queued and the script's clock has run out.
    bool finished(uint64_t frame) const;

    // Queues the events of every step due at or before `frame` that is not queued yet.
    void queueDue(uint64_t frame, Input& input);

  private:
    struct FingerState {
        bool down = false;
        Vec2 position;
    };

    std::optional<Vec2> resolve(const ScriptStep& step);
    void reportOnce(const ScriptStep& step, const std::string& what);
    void playStep(const ScriptStep& step, Input& input);

    InputScript script_;
    InputScriptScene scene_;
    uint64_t start_frame_ = 0;
    size_t next_step_ = 0;
    bool playing_ = false;
    FingerState fingers_[scriptFingerCount];
    std::vector<int> reported_lines_;
};

}  // namespace sprout
