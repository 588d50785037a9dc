// Reading input scripts: the clock of each command, positions, and the refusal of malformed lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// One step as "frame action finger", e.g. "12 move 0", so timelines compare as plain text.
std::vector<std::string> timeline(const InputScript& script) {
    // Indexed by the numeric value of ScriptAction, so the order here has to match the enum's. A
    // dump has no name in this list: scripts that hold one are checked field by field in
    // DumpsTakeQuotedPathsOnTheClock and must not be passed to timeline().
    static const char* const names[] = {"press", "move", "release", "cancel", "back"};
    std::vector<std::string> result;
    for (const ScriptStep& step : script.steps) {
        result.push_back(std::to_string(step.frame) + " " + names[static_cast<int>(step.action)] + " " +
                         std::to_string(step.finger));
    }
    return result;
}

// Parses a text that is expected to be valid. ASSERT_TRUE can't be used in a function that returns
// a value, so a refusal is recorded with its error text and an empty script comes back. A caller
// that indexes the steps has to assert their count first.
InputScript parsed(std::string_view text, float fixedStep = 1.0F / 60.0F) {
    InputScriptParse result = parseInputScript(text, "<script>", fixedStep);
    EXPECT_TRUE(result.script.has_value()) << result.error;
    return result.script ? *result.script : InputScript{};
}

TEST(InputScriptTiming, CommandsHappenOnTheScriptsClock) {
    struct Case {
        const char* name;
        const char* text;
        // Seconds per frame, used to turn times in seconds into frames: the same 0.5s is frame 30
        // at 1/60 and frame 15 at 1/30.
        float fixedStep;
        // Expected timeline() output. Steps that share a frame are listed in the order the script
        // gives them, as with the release and the back on frame 4 after a tap.
        std::vector<std::string> steps;
        // Where the script's clock stands after the last command. In these cases it equals the
        // frame of the last step.
        uint64_t endFrame;
    };
    // Times are divided by the fixed step and rounded: 0.026s at 60 per second is 1.56, so frame
    // 2. Waits add to the clock, 5 + 1 + 15 = 21. A tap and a drag move the clock too: a tap at
    // frame 3 leaves it at 4, and a three-frame drag begun at frame 0 moves on frames 1, 2 and 3
    // and leaves it at 3, so a release on the next line shares the drag's last frame.
    const std::vector<Case> cases = {
        {"explicit frames",
         "at frame 10 press 960 540\nat frame 12 move 1000 540\nat frame 20 release\n",
         1.0F / 60.0F,
         {"10 press 0", "12 move 0", "20 release 0"},
         20},
        {"seconds at 60 per second", "at 0.5s back", 1.0F / 60.0F, {"30 back 0"}, 30},
        {"seconds at 30 per second", "at 0.5s back", 1.0F / 30.0F, {"15 back 0"}, 15},
        {"seconds round to the nearest frame", "at 0.026s back", 1.0F / 60.0F, {"2 back 0"}, 2},
        {"waits add up", "wait 5 frames\nwait 1 frame\nwait 0.25s\nback", 1.0F / 60.0F, {"21 back 0"}, 21},
        {"a lone 'at' moves the clock", "at frame 7\nback", 1.0F / 60.0F, {"7 back 0"}, 7},
        {"a tap lifts in the next frame",
         "at frame 3 tap 1 1\nback",
         1.0F / 60.0F,
         {"3 press 0", "4 release 0", "4 back 0"},
         4},
        {"a drag takes one step per frame",
         "press 0 0\ndrag to 30 0 over 3 frames\nrelease",
         1.0F / 60.0F,
         {"0 press 0", "1 move 0", "2 move 0", "3 move 0", "3 release 0"},
         3},
        {"a drag over seconds",
         "press 0 0\ndrag to 30 0 over 0.05s",
         1.0F / 60.0F,
         {"0 press 0", "1 move 0", "2 move 0", "3 move 0"},
         3},
        {"hold keeps the finger down",
         "press 0 0\nhold 30 frames\nrelease",
         1.0F / 60.0F,
         {"0 press 0", "30 release 0"},
         30},
        {"fingers have their own state",
         "press 0 0\nfinger 1 press 5 5\nwait 2 frames\nfinger 1 release\nrelease",
         1.0F / 60.0F,
         {"0 press 0", "0 press 1", "2 release 1", "2 release 0"},
         2},
        {"an 'at' equal to the clock is fine",
         "at frame 4 press 0 0\nat frame 4 release",
         1.0F / 60.0F,
         {"4 press 0", "4 release 0"},
         4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const InputScript script = parsed(test.text, test.fixedStep);
        EXPECT_EQ(timeline(script), test.steps);
        EXPECT_EQ(script.endFrame, test.endFrame);
    }
}

TEST(InputScriptReading, PositionsCommentsAndQuotedNames) {
    const InputScript script = parsed(
        "# a cup goes onto the big table\n"
        "\n"
        "  press object Room/Table/Cup   # the cup\n"
        "drag to object \"Room/Big Table\" over 2 frames\n"
        "move world 1.5 -2\r\n"
        "move -3.25 1e2\n"
        "release\n");
    // One press, two steps for the two-frame drag, two moves and a release make six. This is an
    // assertion because the checks below index the steps.
    ASSERT_EQ(script.steps.size(), 6U);
    EXPECT_EQ(script.steps[0].position.kind, ScriptPosition::Kind::Object);
    EXPECT_EQ(script.steps[0].position.objectPath, "Room/Table/Cup");
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].position.objectPath, "Room/Big Table");
    // Counts the moves a drag still has to make, this one included: 2 on its first step and 1 on
    // its last. The first step already names the drag's target.
    EXPECT_EQ(script.steps[1].stepsLeft, 2);
    EXPECT_EQ(script.steps[2].stepsLeft, 1);
    EXPECT_EQ(script.steps[3].position.kind, ScriptPosition::Kind::World);
    // This line of the script ends in \r\n; the carriage return must neither spoil the -2 nor
    // count as extra text after it.
    EXPECT_EQ(script.steps[3].position.point, (Vec2{1.5F, -2.0F}));
    EXPECT_EQ(script.steps[4].position.kind, ScriptPosition::Kind::Screen);
    EXPECT_EQ(script.steps[4].position.point, (Vec2{-3.25F, 100.0F}));
    EXPECT_EQ(script.sourceName, "<script>");
}

TEST(InputScriptReading, MalformedLinesAreRefusedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each case breaks one rule, and the number after the source name is the line where it breaks.
    // The clock may stand still but not go back: after two frames of waiting, 0.01s rounds to
    // frame 1 and is refused. Quoting a word makes it a name, so "press" in quotes is no command.
    // An overlong script is told the frame it would reach when that is near the limit, as with
    // 999999 + 2 = 1000001, but not for huge values such as 1e30s.
    const std::vector<Case> cases = {
        {"jump 3 4",
         "<script>:1: expected a command (press, move, release, cancel, tap, drag, hold, wait, back or "
         "dump), "
         "found "
         "'jump'"},
        {"press 960", "<script>:1: expected the screen y in pixels, found the end of the line"},
        {"press abc 5",
         "<script>:1: expected a position (X Y in pixels, world X Y or object PATH), found 'abc'"},
        {"press world 1", "<script>:1: expected the world y, found the end of the line"},
        {"press object", "<script>:1: expected an object path, found the end of the line"},
        {"press 1 2 3", "<script>:1: expected the end of the line, found '3'"},
        {"press 1 nan", "<script>:1: expected the screen y in pixels, found 'nan'"},
        {"at noon press 1 2",
         "<script>:1: expected 'frame N' or a time like '0.5s' after 'at', found 'noon'"},
        {"at frame -3", "<script>:1: expected a frame number after 'at frame', found '-3'"},
        {"at -1s back", "<script>:1: expected 'frame N' or a time like '0.5s' after 'at', found '-1s'"},
        {"at frame 10\nat frame 5 back",
         "<script>:2: expected a frame at or after 10, where the script already is, found frame 5"},
        {"wait 2 frames\nat 0.01s back",
         "<script>:2: expected a frame at or after 2, where the script already is, found frame 1"},
        {"move 1 2", "<script>:1: 'move' needs finger 0 down; press it first"},
        {"release", "<script>:1: 'release' needs finger 0 down; press it first"},
        {"hold 3 frames", "<script>:1: 'hold' needs finger 0 down; press it first"},
        {"press 1 1\npress 2 2", "<script>:2: 'press' needs finger 0 up; release it first"},
        {"press 1 1\ntap 2 2", "<script>:2: 'tap' needs finger 0 up; release it first"},
        {"press 1 1\nfinger 3 release", "<script>:2: 'release' needs finger 3 down; press it first"},
        {"finger 10 press 1 1", "<script>:1: expected a finger number from 0 to 9, found '10'"},
        {"finger 1",
         "<script>:1: expected a finger command (press, move, release, cancel, tap, drag or hold), "
         "found the end of the line"},
        {"finger 1 wait 3 frames",
         "<script>:1: expected a finger command (press, move, release, cancel, tap, "
         "drag or hold), found 'wait'"},
        {"press 1 1\ndrag 5 5 over 2 frames", "<script>:2: expected 'to' after 'drag', found '5'"},
        {"press 1 1\ndrag to 5 5",
         "<script>:2: expected 'over' and a duration after the drag's target, found "
         "the end of the line"},
        {"press 1 1\ndrag to 5 5 over 0 frames",
         "<script>:2: expected a drag of at least one frame, found one of 0 frames"},
        {"press 1 1\ndrag to 5 5 over 200000 frames",
         "<script>:2: expected a drag of at most 100000 frames, found one of 200000"},
        {"wait 5", "<script>:1: expected 'frames' after '5', found the end of the line"},
        {"wait 5 ticks", "<script>:1: expected 'frames' after '5', found 'ticks'"},
        {"wait 1.5 frames", "<script>:1: expected a duration like '10 frames' or '0.5s', found '1.5'"},
        {"wait", "<script>:1: expected a duration like '10 frames' or '0.5s', found the end of the line"},
        {"press object \"Room/Big Table", "<script>:1: expected a closing '\"' after the name"},
        {"\"press\" 1 1",
         "<script>:1: expected a command (press, move, release, cancel, tap, drag, hold, wait, back or "
         "dump), "
         "found "
         "'press'"},
        {"# fine\n\nback\nback twice", "<script>:4: expected the end of the line, found 'twice'"},
        {"wait 1e30s",
         "<script>:1: expected a script of at most 1000000 frames, found one that runs past frame 1000000"},
        {"at 1e20s back",
         "<script>:1: expected a script of at most 1000000 frames, found one that runs past frame 1000000"},
        {"wait 18446744073709551615 frames",
         "<script>:1: expected a script of at most 1000000 frames, found one that runs past frame 1000000"},
        {"wait 999999 frames\nwait 2 frames",
         "<script>:2: expected a script of at most 1000000 frames, found one that runs past frame 1000000 "
         "(to "
         "frame 1000001)"},
        {"at frame 1000001 back",
         "<script>:1: expected a script of at most 1000000 frames, found one that runs past frame 1000000 "
         "(to frame 1000001)"},
        {"dump", "<script>:1: expected a file to dump into, found the end of the line"},
        {"dump my state.json",
         "<script>:1: expected one file after 'dump'; a path with spaces goes in double quotes: dump \"my "
         "state.json\""},
        {"finger 1 dump a.json",
         "<script>:1: expected a finger command (press, move, release, cancel, tap, drag or hold), found "
         "'dump'"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Without this, a line logged by an earlier case with the same error could satisfy the log
        // check below.
        log::clearCapture();
        const InputScriptParse result = parseInputScript(test.text);
        EXPECT_FALSE(result.script.has_value());
        EXPECT_EQ(result.error, test.error);
        EXPECT_TRUE(log::captured(log::Level::Error, test.error)) << "the refusal is logged too";
    }
}

TEST(InputScriptReading, ManyLongDragsAreBoundedInAll) {
    // Each line is within the longest drag, but together they would take gigabytes.
    std::string text = "press 1 1\n";
    for (int i = 0; i < 300; ++i) text += "drag to 5 5 over 100000 frames\n";
    const InputScriptParse result = parseInputScript(text);
    EXPECT_FALSE(result.script.has_value());
    EXPECT_EQ(
        result.error,
        "<script>:11: expected at most 1000000 steps in a script (each frame of a drag is one), found more")
        << result.error;
}

// A dump needs no finger down and takes no time: the first stays on frame 3, and the wait of two
// frames puts the second on frame 5. The quotes are dropped from the path and its space is kept.
TEST(InputScriptReading, DumpsTakeQuotedPathsOnTheClock) {
    const InputScriptParse result =
        parseInputScript("at frame 3 dump first.json\nwait 2 frames\ndump \"my run/a b.json\"");
    // The script is dereferenced from here on, so a refusal has to end the test.
    ASSERT_TRUE(result.script.has_value()) << result.error;
    ASSERT_EQ(result.script->steps.size(), 2U);
    EXPECT_EQ(result.script->steps[0].action, ScriptAction::Dump);
    EXPECT_EQ(result.script->steps[0].frame, 3U);
    EXPECT_EQ(result.script->steps[0].file, "first.json");
    EXPECT_EQ(result.script->steps[1].frame, 5U);
    EXPECT_EQ(result.script->steps[1].file, "my run/a b.json");
}

TEST(InputScriptReading, ARefusalNamesTheFile) {
    const InputScriptParse result = parseInputScript("press 1 1\n\nsmile", "scripts/kitchen.input");
    EXPECT_FALSE(result.script.has_value());
    EXPECT_EQ(result.error,
              "scripts/kitchen.input:3: expected a command (press, move, release, cancel, tap, drag, hold, "
              "wait, back "
              "or dump), found 'smile'");
}

}  // namespace
}  // namespace sprout
