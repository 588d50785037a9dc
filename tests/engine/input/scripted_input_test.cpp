// Playing scripts into Input: the phases the game sees frame by frame, world points and object positions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// A camera stand-in: one world unit is 100 pixels, the world origin is the middle of a 1280x720 screen,
// and points left of x = -6 are off the screen.
std::optional<Vec2> fakeWorldToScreen(Vec3 world) {
    // The comparison is strict, so x = -6 itself is still on the screen, at pixel 40.
    if (world.x < -6.0F) return std::nullopt;
    // y is scaled without a flip: world (1.5, -2) becomes pixel (790, 160), because -2 * 100 + 360
    // = 160.
    return Vec2{world.x * 100.0F + 640.0F, world.y * 100.0F + 360.0F};
}

// What the game reads of touch 0 in one frame, as text: "Began 100,100", or "-" with no touch.
std::string firstTouch(const Input& input) {
    if (input.touchCount() == 0) return "-";
    const Touch& touch = input.touch(0);
    char text[96];
    // %g drops trailing zeros and keeps six significant digits, so 130 prints as "130" and
    // 723.3333 as "723.333"; the expected texts below rely on that.
    std::snprintf(text, sizeof text, "%s %g,%g", touchPhaseName(touch.phase),
                  static_cast<double>(touch.position.x), static_cast<double>(touch.position.y));
    return text;
}

// Holds one world, one input and one player for a test. The scene handed to the player points at
// this world, so objects created in the test body can be named by the script.
class ScriptedInputTest : public ::testing::Test {
  protected:
    // Returns void because the ASSERT macros can only be used in a function without a return
    // value. The defaults put script frame 0 on run frame 0 at 60 frames per second.
    void play(std::string_view text, float fixedStep = 1.0F / 60.0F, uint64_t startFrame = 0) {
        InputScriptParse result = parseInputScript(text, "<script>", fixedStep);
        ASSERT_TRUE(result.script.has_value()) << result.error;
        player.play(std::move(*result.script), {&world, fakeWorldToScreen, {}}, startFrame);
    }
    // Runs frames [first, first + count) and returns what touch 0 showed in each.
    std::vector<std::string> run(uint64_t first, uint64_t count) {
        std::vector<std::string> seen;
        // Successive calls carry on the same run: run(0, 2) followed by run(2, 1) covers frames 0
        // to 2, and the touches held by the input carry over.
        for (uint64_t frame = first; frame < first + count; ++frame) {
            // The events have to be queued before beginFrame, which turns them into what the game
            // reads; the other way round each phase would show one frame late.
            player.queueDue(frame, input);
            input.beginFrame();
            seen.push_back(firstTouch(input));
        }
        return seen;
    }

    World world;
    Input input;
    ScriptedInput player;
};

TEST_F(ScriptedInputTest, APressDragHoldAndReleaseShowTheirPhasesFrameByFrame) {
    play(
        "at frame 2 press 100 100\n"
        "drag to 130 100 over 3 frames\n"
        "hold 2 frames\n"
        "release\n");
    // The press takes frame 2 and the drag's three steps of 10 pixels take frames 3 to 5. The hold
    // moves the release to frame 7, which leaves frame 6 Stationary, and by frame 8 the touch is
    // gone.
    EXPECT_EQ(run(0, 9),
              (std::vector<std::string>{"-", "-", "Began 100,100", "Moved 110,100", "Moved 120,100",
                                        "Moved 130,100", "Stationary 130,100", "Ended 130,100", "-"}));
    EXPECT_TRUE(player.finished(8));
}

TEST_F(ScriptedInputTest, ATapAndTheBackKeyLandOnTheirFrames) {
    // A tap takes two frames, one for Began and one for Ended, while the back key reads as down on
    // its own frame only.
    play("at frame 1 tap 5 5\nat frame 4 back\n");
    std::vector<bool> backs;
    std::vector<std::string> touches;
    for (uint64_t frame = 0; frame < 6; ++frame) {
        player.queueDue(frame, input);
        input.beginFrame();
        touches.push_back(firstTouch(input));
        backs.push_back(input.backKeyDown());
    }
    EXPECT_EQ(touches, (std::vector<std::string>{"-", "Began 5,5", "Ended 5,5", "-", "-", "-"}));
    EXPECT_EQ(backs, (std::vector<bool>{false, false, false, false, true, false}));
}

TEST_F(ScriptedInputTest, SecondsCountUnderTheFixedStepAndFramesFromTheStart) {
    // 0.1 s at 20 frames per second is frame 2 of the script, which starts at frame 100 of the run.
    play("at 0.1s tap 5 5", 0.05F, 100);
    // finished() is asked with the frame of the run, not of the script, and at run frame 100 the
    // tap is still two frames away.
    EXPECT_FALSE(player.finished(100));
    EXPECT_EQ(run(100, 5), (std::vector<std::string>{"-", "-", "Began 5,5", "Ended 5,5", "-"}));
    EXPECT_TRUE(player.finished(104));
}

TEST_F(ScriptedInputTest, FramesMissedByTheCallerAreCaughtUpInOrder) {
    play("press 0 0\nat frame 5 move 10 0\nat frame 6 release");
    // The steps for frames 0, 5 and 6 are all due by frame 10, so this one call queues the three
    // of them together.
    player.queueDue(10, input);
    // Input still shows one phase change per frame.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 3; ++frame) {
        input.beginFrame();
        seen.push_back(firstTouch(input));
    }
    // The press fills the first frame. The move and the release share the second, so the move
    // shows only as the position 10,0 of Ended and no Moved is seen.
    EXPECT_EQ(seen, (std::vector<std::string>{"Began 0,0", "Ended 10,0", "-"}));
}

TEST_F(ScriptedInputTest, WorldPointsAndObjectsArePlacedByTheConverter) {
    GameObject& room = world.createObject("Room");
    room.transform().setWorldPosition({1, 0, 0});
    GameObject& table = world.createObject("Table", &room.transform());
    // This position is local: with Room at (1, 0) the table stands at world (2, 1), which the
    // converter turns into pixel (840, 460).
    table.transform().setLocalPosition({1, 1, 0});
    play("press world 1.5 -2\nmove object Room/Table\nrelease");
    EXPECT_EQ(run(0, 2), (std::vector<std::string>{"Began 790,160", "Ended 840,460"}));
}

TEST_F(ScriptedInputTest, ADragFollowsAnObjectThatMoves) {
    GameObject& cart = world.createObject("Cart");
    cart.transform().setWorldPosition({0, 0, 0});
    play("press 640 360\ndrag to object Cart over 4 frames\nrelease");
    std::vector<std::string> seen;
    for (uint64_t frame = 0; frame < 5; ++frame) {
        // The cart rolls 1 unit (100 pixels) to the right every frame.
        cart.transform().setWorldPosition({static_cast<float>(frame), 0, 0});
        player.queueDue(frame, input);
        input.beginFrame();
        seen.push_back(firstTouch(input));
    }
    // Each step covers a quarter, a third, a half, then all of what is left to the cart.
    // The release shares the last step's frame, so the finger lifts right on the cart.
    EXPECT_EQ(seen, (std::vector<std::string>{"Began 640,360", "Moved 665,360", "Moved 723.333,360",
                                              "Moved 831.667,360", "Ended 1040,360"}));
}

TEST_F(ScriptedInputTest, PositionsThatCannotBeHadSkipTheirStepWithOneErrorLine) {
    log::clearCapture();
    play(
        "press object Room/Nothing\n"
        "drag to 5 5 over 2 frames\n"
        "release\n"
        "press world -7 0\n"
        "release\n"
        "press 10 10\n"
        "drag to object Room/Gone over 3 frames\n"
        "release\n");
    const std::vector<std::string> seen = run(0, 8);
    // A skipped step keeps its time. The first drag has no finger to move but still uses up two
    // frames, so the press at 10 10 begins on frame 2. The second drag holds the finger still for
    // frames 3 and 4, and the release follows on frame 5.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "Began 10,10", "Stationary 10,10", "Stationary 10,10",
                                              "Ended 10,10", "-", "-"}));
    EXPECT_EQ(log::capturedCount("<script>:1: no active object at 'Room/Nothing'; the step is skipped"), 1U);
    EXPECT_EQ(
        log::capturedCount("<script>:4: the world point (-7, 0) is not on the screen; the step is skipped"),
        1U);
    EXPECT_EQ(log::capturedCount("<script>:7: no active object at 'Room/Gone'; the step is skipped"), 1U)
        << "a drag reports its line once, not once per frame";
}

TEST(ScriptedInputScene, WithoutACameraOrAWorldStepsAreSkippedWithAReason) {
    log::clearCapture();
    InputScriptParse result = parseInputScript("press world 1 2\nrelease\npress object Room\nrelease");
    ASSERT_TRUE(result.script.has_value());
    ScriptedInput player;
    // The empty scene has neither a world nor a converter, so both kinds of position fail, each
    // with its own reason.
    player.play(std::move(*result.script), {});
    Input input;
    player.queueDue(10, input);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    // Nothing is left waiting for a later frame either: the releases after the skipped presses
    // have no touch to end.
    EXPECT_EQ(input.pendingEventCount(), 0U);
    EXPECT_TRUE(
        log::captured("<script>:1: cannot place the world point (1, 2) on the screen: the run gives the "
                      "script no camera; the step "
                      "is skipped"));
    EXPECT_TRUE(
        log::captured("<script>:3: cannot find object 'Room': the run gives the script no world; the step is "
                      "skipped"));
}

TEST_F(ScriptedInputTest, TwoScriptedFingersAreTwoTouches) {
    play(
        "press 10 10\nfinger 1 press 500 500\nwait 1 frame\nfinger 1 move 510 500\nwait 1 frame\n"
        "finger 1 release\nrelease");
    // Covers the frame of both presses and the frame in which finger 1 alone moves.
    run(0, 2);
    // An ASSERT, because the lines below read touch 1 and must not run without it.
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(1).position, (Vec2{510, 500}));
    // The mouse stands where touch 0 is; the move of finger 1 to 510 500 does not pull it along.
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 10, 0}));
    run(2, 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    // Both fingers end in the same frame, so the limit of one phase change per frame holds for
    // each finger, not for the whole input.
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, StoppingLeavesTheRestUnplayed) {
    play("press 1 1\nat frame 3 release");
    run(0, 1);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.finished(1));
    // Stopping does not lift the finger. The release due on frame 3 is never queued, so the touch
    // stays down and still through frames 1 to 4.
    EXPECT_EQ(run(1, 4), (std::vector<std::string>(4, "Stationary 1,1")));
}

}  // namespace
}  // namespace sprout

namespace sprout {
namespace {

TEST(ScriptedInputDump, DumpsAreWrittenOnTheirFrameAndAFailureIsReportedOnce) {
    InputScriptParse result =
        parseInputScript("at frame 2 dump a.json\nwait 1 frame\ndump \"b c.json\"\ndump a.json");
    ASSERT_TRUE(result.script.has_value()) << result.error;
    std::vector<std::string> written;
    uint64_t now = 0;
    // Only the dump callback is set; dump steps need neither a world nor a converter.
    InputScriptScene scene;
    scene.dump = [&](const std::string& file, std::string& error) {
        // The comma expression fills in the error and returns false. The first a.json is asked for
        // on frame 2 and passes; the second comes on frame 3 and fails.
        if (file == "a.json" && now > 2) return error = "cannot write the dump file a.json", false;
        written.push_back(file + "@" + std::to_string(now));
        return true;
    };
    ScriptedInput player;
    Input input;
    log::clearCapture();
    player.play(std::move(*result.script), scene);
    // The loop counts with the variable the callback captured by reference, so the callback sees
    // the frame that is being played.
    for (now = 0; now < 5; ++now) player.queueDue(now, input);
    // The quotes in the script let a file name contain a space. The failed dump adds no entry, and
    // its error text reappears in the log behind the step's place in the script.
    EXPECT_EQ(written, (std::vector<std::string>{"a.json@2", "b c.json@3"}));
    EXPECT_TRUE(log::captured(log::Level::Error,
                              "<script>:4: cannot write the dump file a.json; the step is skipped"));
}

}  // namespace
}  // namespace sprout
