// The frame model of Input: touch phases, the primary pointer, multi-touch, the back key and the axes.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// Feeds queued events to Input and checks what a game would read in each frame. Events change
// nothing until beginFrame takes them from the queue, and some of them may stay there for a later
// frame so that a press and its release are seen apart. Touches, the pointer with button 0, the
// axes and the back key are different views of that same frame, so the tests often compare several
// at once. Most tests are a sequence of frames in which each step builds on the state left by the
// one before.
constexpr PointerId fingerA = 11;
constexpr PointerId fingerB = 22;
constexpr PointerId fingerC = 33;

// GoogleTest builds a new fixture for each test, so every test starts with a fresh Input that has
// no fingers down and an empty queue.
class InputTest : public ::testing::Test {
  protected:
    // Queues `events` and runs one frame.
    void frame(std::initializer_list<InputEvent> events = {}) {
        // The order of the list is the order of the queue, and several tests depend on it, such as
        // a lift followed by a landing.
        for (const InputEvent& event : events) input.queueEvent(event);
        input.beginFrame();
    }
    // Phases come in the order of the touch list, where a later landing stands behind an earlier
    // one.
    std::vector<TouchPhase> phases() const {
        std::vector<TouchPhase> result;
        for (const Touch& touch : input.touches()) result.push_back(touch.phase);
        return result;
    }
    // Finger ids are small numbers that Input hands out and reuses. They are not the pointer ids
    // carried by the events: fingerA is 11 there but reads as finger 0.
    std::vector<int> fingerIds() const {
        std::vector<int> result;
        for (const Touch& touch : input.touches()) result.push_back(touch.fingerId);
        return result;
    }
    // Button 0 as a "down/held/up" triple, so a table row reads at a glance.
    std::string button0() const {
        // A press reads "DH-" in its first frame and "-H-" while it is held. The frame of the lift
        // reads "--U", because the button no longer counts as held then.
        return std::string(input.mouseButtonDown(0) ? "D" : "-") + (input.mouseButton(0) ? "H" : "-") +
               (input.mouseButtonUp(0) ? "U" : "-");
    }

    Input input;
};

// The rows are consecutive frames of one touch, so they cannot be reordered or run alone. The
// delta runs from the position in the previous frame, not from the previous event: two moves from
// (110, 200) by way of (120, 210) to (130, 230) give (20, 30). A move to the same place still
// counts as Stationary, and a lift at a new place carries its last movement.
TEST_F(InputTest, OneFingerGoesThroughEveryPhaseAndDrivesThePointer) {
    struct Row {
        std::vector<InputEvent> events;
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
        std::string button;
    };
    const std::vector<Row> rows = {
        {{InputEvent::pointerDown(fingerA, {100, 200})}, TouchPhase::Began, {100, 200}, {0, 0}, "DH-"},
        {{InputEvent::pointerMove(fingerA, {110, 200})}, TouchPhase::Moved, {110, 200}, {10, 0}, "-H-"},
        {{}, TouchPhase::Stationary, {110, 200}, {0, 0}, "-H-"},
        {{InputEvent::pointerMove(fingerA, {110, 200})}, TouchPhase::Stationary, {110, 200}, {0, 0}, "-H-"},
        {{InputEvent::pointerMove(fingerA, {120, 210}), InputEvent::pointerMove(fingerA, {130, 230})},
         TouchPhase::Moved,
         {130, 230},
         {20, 30},
         "-H-"},
        {{}, TouchPhase::Stationary, {130, 230}, {0, 0}, "-H-"},
        {{InputEvent::pointerUp(fingerA, {135, 230})}, TouchPhase::Ended, {135, 230}, {5, 0}, "--U"},
    };
    for (size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE("frame " + std::to_string(index));
        // Queued by hand because the helper takes an initializer list and a row holds a vector.
        for (const InputEvent& event : row.events) input.queueEvent(event);
        input.beginFrame();
        // Stops the test when there is no touch, since touch(0) is read next.
        ASSERT_EQ(input.touchCount(), 1);
        const Touch& touch = input.touch(0);
        // Comparing names as strings compares their text and makes a failure readable.
        EXPECT_EQ(touchPhaseName(touch.phase), std::string(touchPhaseName(row.phase)));
        EXPECT_EQ(touch.position, row.position);
        EXPECT_EQ(touch.deltaPosition, row.delta);
        EXPECT_EQ(touch.fingerId, 0);
        EXPECT_EQ(button0(), row.button);
        EXPECT_EQ(input.mousePosition(), (Vec3{row.position.x, row.position.y, 0}));
    }
    // An ended touch is listed for one frame, so this empty frame finds none.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(button0(), "---");
    EXPECT_EQ(input.mousePosition(), (Vec3{135, 230, 0})) << "the pointer stays where the finger lifted";
}

TEST_F(InputTest, EventsQueuedDuringAFrameWaitForTheNextOne) {
    frame();
    // Queued after beginFrame, so the current frame must not change. The event is pending until
    // the next call takes it.
    input.queueEvent(InputEvent::pointerDown(fingerA, {1, 2}));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pendingEventCount(), 1U);
    frame();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(input.pendingEventCount(), 0U);
}

TEST_F(InputTest, AHeldFingerStaysStationaryFrameAfterFrame) {
    frame({InputEvent::pointerDown(fingerA, {50, 60})});
    // No event arrives for a resting finger. The touch must last through empty frames and not be
    // dropped or begun again.
    for (int index = 0; index < 5; ++index) {
        frame();
        ASSERT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary}) << "frame " << index;
        EXPECT_EQ(input.touch(0).position, (Vec2{50, 60}));
        EXPECT_EQ(button0(), "-H-");
    }
}

// A quick tap would be lost if all three events were applied at once. The landing is shown alone,
// and the move and the lift wait for the next frame, where they merge into one Ended touch.
TEST_F(InputTest, ALandingAndLiftBetweenTwoFramesShowsInTwoFrames) {
    frame({InputEvent::pointerDown(fingerA, {10, 10}), InputEvent::pointerMove(fingerA, {40, 10}),
           InputEvent::pointerUp(fingerA, {50, 20})});
    ASSERT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(input.touch(0).position, (Vec2{10, 10})) << "the Began frame shows where the finger landed";
    EXPECT_EQ(button0(), "DH-");

    // Nothing new is queued here. The events held back from the first frame are what ends the
    // touch, and the delta covers the whole way from (10, 10) to (50, 20).
    frame();
    ASSERT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(input.touch(0).position, (Vec2{50, 20}));
    EXPECT_EQ(input.touch(0).deltaPosition, (Vec2{40, 10}));
    EXPECT_EQ(button0(), "--U");

    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(button0(), "---");
}

TEST_F(InputTest, TheSameFingerLiftingAndLandingInOneFrameEndsThenBegins) {
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    // The lift is applied and the new landing is held back, because one finger cannot show Ended
    // and Began in the same frame.
    frame({InputEvent::pointerUp(fingerA, {10, 10}), InputEvent::pointerDown(fingerA, {300, 300})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(button0(), "--U");
    frame();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(input.touch(0).position, (Vec2{300, 300}));
    EXPECT_EQ(button0(), "DH-");
}

// Here the two events belong to different fingers, so the touch list alone could show both. The
// landing still waits, because B would drive the pointer and button 0 would read as released and
// pressed at once.
TEST_F(InputTest, ThePointerNeverGoesUpAndDownInOneFrame) {
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    // A lifts and B lands on the emptied screen between the same two frames.
    frame({InputEvent::pointerUp(fingerA, {10, 10}), InputEvent::pointerDown(fingerB, {90, 90})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(button0(), "--U");
    frame();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(button0(), "DH-");
    EXPECT_EQ(input.mousePosition(), (Vec3{90, 90, 0}));
}

// The pointer belongs to the finger that landed on an empty screen and stays bound to it. Other
// fingers appear as touches but affect neither button 0 nor the mouse position, even after the
// first one has lifted.
TEST_F(InputTest, TwoFingersWithMultiTouchOn) {
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    frame({InputEvent::pointerDown(fingerB, {500, 500})});
    ASSERT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began}));
    EXPECT_EQ(fingerIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(button0(), "-H-") << "a second finger is no new press of the pointer";

    frame({InputEvent::pointerMove(fingerB, {520, 500})});
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Moved}));
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 10, 0})) << "only the first finger moves the pointer";
    // B moved 20 pixels in this frame, but the axis follows the pointer, which A holds still.
    EXPECT_EQ(input.axis("Mouse X"), 0.0F);

    frame({InputEvent::pointerUp(fingerA, {10, 10})});
    EXPECT_EQ(phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_EQ(button0(), "--U");

    // B is now first in the list but never takes the pointer over.
    frame({InputEvent::pointerMove(fingerB, {600, 500})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Moved});
    EXPECT_EQ(fingerIds(), std::vector<int>{1});
    EXPECT_EQ(button0(), "---");
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 10, 0}));

    // A finger landing beside B takes the free finger id 0 and, B being down, not the pointer.
    frame({InputEvent::pointerDown(fingerC, {7, 7})});
    EXPECT_EQ(fingerIds(), (std::vector<int>{1, 0}));
    EXPECT_EQ(button0(), "---");

    // Both fingers lift, so the next landing finds an empty screen. That, and not which finger it
    // is, decides who drives the pointer.
    frame({InputEvent::pointerUp(fingerB, {600, 500}), InputEvent::pointerUp(fingerC, {7, 7})});
    frame({InputEvent::pointerDown(fingerA, {40, 40})});
    EXPECT_EQ(fingerIds(), std::vector<int>{0});
    EXPECT_EQ(button0(), "DH-") << "a finger on an empty screen drives the pointer again";
}

// A finger that lands while another is down is ignored for its whole contact. Lifting the first
// finger does not promote it.
TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsRead) {
    input.setMultiTouchEnabled(false);
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    frame({InputEvent::pointerDown(fingerB, {500, 500})});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, (Vec2{10, 10}));

    frame({InputEvent::pointerMove(fingerB, {520, 520})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary});

    frame({InputEvent::pointerUp(fingerA, {10, 10})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});

    // B landed while A was down, so it stays unread until it lifts.
    frame({InputEvent::pointerMove(fingerB, {530, 530})});
    EXPECT_EQ(input.touchCount(), 0);
    // The lift of an unread finger shows no Ended touch and no button release, but it does end the
    // ignoring, so the same pointer id can land again below.
    frame({InputEvent::pointerUp(fingerB, {530, 530})});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(button0(), "---");

    frame({InputEvent::pointerDown(fingerB, {5, 5})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began})
        << "after lifting, B lands like any finger";
}

// Unlike a finger that lands beside one still held down, B lands after the lift in the queue. It
// is therefore kept and not ignored, but it waits a frame because A's Ended touch fills the single
// place.
TEST_F(InputTest, WithMultiTouchOffANewFingerWaitsForTheLiftingOne) {
    input.setMultiTouchEnabled(false);
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    frame({InputEvent::pointerUp(fingerA, {10, 10}), InputEvent::pointerDown(fingerB, {80, 80})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    frame();
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(input.touch(0).position, (Vec2{80, 80}));
}

TEST_F(InputTest, SwitchingMultiTouchOffCancelsAllButTheFirstTouch) {
    frame({InputEvent::pointerDown(fingerA, {10, 10}), InputEvent::pointerDown(fingerB, {20, 20})});
    frame({InputEvent::pointerDown(fingerC, {30, 30})});
    ASSERT_EQ(input.touchCount(), 3);
    // The setting reads back at once, while the touches change with the next beginFrame. There the
    // extra fingers are reported as Canceled, so code that follows them learns that they are gone.
    input.setMultiTouchEnabled(false);
    EXPECT_FALSE(input.multiTouchEnabled());
    frame();
    EXPECT_EQ(phases(),
              (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Canceled, TouchPhase::Canceled}));
    EXPECT_EQ(button0(), "-H-");
    // Both fingers are still on the glass and go on sending events. Those must not bring the
    // canceled touches back.
    frame({InputEvent::pointerMove(fingerB, {99, 99}), InputEvent::pointerMove(fingerC, {99, 99})});
    EXPECT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
}

TEST_F(InputTest, ACanceledTouchReleasesThePointerAndIsForgotten) {
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    // A cancel carries no position, so the touch keeps its last one. Button 0 still reports a
    // release, and nothing stays pressed.
    frame({InputEvent::pointerCancel(fingerA)});
    ASSERT_EQ(phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_EQ(input.touch(0).position, (Vec2{10, 10}));
    EXPECT_EQ(button0(), "--U");
    // These events belong to a touch that no longer exists. They are dropped, which the unmoved
    // pointer at (10, 10) confirms.
    frame({InputEvent::pointerMove(fingerA, {50, 50}), InputEvent::pointerUp(fingerA, {50, 50})});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(button0(), "---");
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 10, 0}));
}

TEST_F(InputTest, MouseHoverMovesThePointerWithoutPressing) {
    frame({InputEvent::pointerHover({100, 100})});
    frame({InputEvent::pointerHover({130, 90})});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(button0(), "---");
    EXPECT_EQ(input.mousePosition(), (Vec3{130, 90, 0}));
    // An axis is the pointer's movement in pixels times 0.1: from 100 to 130 gives 3, and from 100
    // to 90 gives -1.
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 3.0F);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -1.0F);

    // While a finger drives the pointer, the hovering mouse does not move it.
    frame({InputEvent::pointerDown(fingerA, {10, 10})});
    frame({InputEvent::pointerHover({400, 400})});
    EXPECT_EQ(input.mousePosition(), (Vec3{10, 10, 0}));
    EXPECT_EQ(input.axis("Mouse X"), 0.0F);
}

// Axes report travel, not a change of place. A landing that puts the pointer somewhere new must
// read as 0, or anything steered by the axis would leap on each touch.
TEST_F(InputTest, TheMouseAxesFollowThePointersMovementNotItsJumps) {
    frame({InputEvent::pointerHover({0, 0})});
    frame({InputEvent::pointerDown(fingerA, {300, 300})});
    EXPECT_EQ(input.axis("Mouse X"), 0.0F) << "landing elsewhere is no movement";
    // Two moves in one frame add up: 300 to 260 is -40 pixels, so -4 on the axis, and 5 pixels
    // upward give 0.5.
    frame({InputEvent::pointerMove(fingerA, {270, 300}), InputEvent::pointerMove(fingerA, {260, 305})});
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), -4.0F);
    EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 0.5F);
    // The delta is in plain pixels, without the factor used by the axes.
    EXPECT_EQ(input.pointerDelta(), (Vec2{-40, 5}));
    frame();
    EXPECT_EQ(input.axis("Mouse X"), 0.0F);
    // The lift is 20 pixels to the right of the last move, hence 2.
    frame({InputEvent::pointerUp(fingerA, {280, 305})});
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0F) << "movement in the lift's frame counts";
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    log::clearCapture();
    frame({InputEvent::pointerDown(fingerA, {0, 0})});
    // The pointer really moves in this frame, so the zero below comes from the unknown name and
    // not from a pointer at rest.
    frame({InputEvent::pointerMove(fingerA, {50, 0})});
    EXPECT_EQ(input.axis("Horizontal"), 0.0F);
    EXPECT_EQ(input.axis("Horizontal"), 0.0F);
    // Two reads leave one line in the log, so code that asks in each frame does not flood it.
    EXPECT_EQ(log::capturedCount("Input: no axis named 'Horizontal'; the axes are 'Mouse X' and 'Mouse Y'"),
              1U);
}

TEST_F(InputTest, TheBackKeyIsDownForOneFrame) {
    frame({InputEvent::backKey()});
    EXPECT_TRUE(input.backKeyDown());
    frame();
    EXPECT_FALSE(input.backKeyDown());
    // The finger's lift has to wait for the next frame, as with any quick tap. The back key is
    // reported now, and the leftover event must not make it show a second time.
    frame({InputEvent::backKey(), InputEvent::pointerDown(fingerA, {1, 1}),
           InputEvent::pointerUp(fingerA, {1, 1})});
    EXPECT_TRUE(input.backKeyDown()) << "a finger waiting for the next frame does not hold the key back";
    frame();
    EXPECT_FALSE(input.backKeyDown());
}

// Button 1 goes down and up in one batch, so its release is held for the second frame. Button 2 is
// queued behind that release and still goes down in the first frame, so a waiting event does not
// hold up other buttons.
TEST_F(InputTest, OtherMouseButtonsPressAndReleaseOnConsecutiveFrames) {
    frame({InputEvent::buttonDown(1), InputEvent::buttonUp(1), InputEvent::buttonDown(2)});
    EXPECT_TRUE(input.mouseButtonDown(1));
    EXPECT_TRUE(input.mouseButton(1));
    EXPECT_TRUE(input.mouseButtonDown(2));
    EXPECT_FALSE(input.mouseButton(0));
    frame();
    EXPECT_FALSE(input.mouseButtonDown(1));
    EXPECT_FALSE(input.mouseButton(1));
    EXPECT_TRUE(input.mouseButtonUp(1));
    // No release was queued for button 2, so it stays held while button 1 ends.
    EXPECT_TRUE(input.mouseButton(2));
    frame();
    EXPECT_FALSE(input.mouseButtonUp(1));
}

// Only y changes, to the height minus y: 720 - 200 = 520. The results are edges and not pixel
// indices, so y = 0 becomes 720, not 719. Converting back returns the starting point.
TEST(ScreenPixels, TopLeftPixelsTurnIntoBottomLeftOnes) {
    EXPECT_EQ(screenFromTopLeft({10, 0}, 720), (Vec2{10, 720}));
    EXPECT_EQ(screenFromTopLeft({10, 720}, 720), (Vec2{10, 0}));
    EXPECT_EQ(screenFromTopLeft({0, 200}, 720), (Vec2{0, 520}));
    EXPECT_EQ(topLeftFromScreen(screenFromTopLeft({33, 44}, 720), 720), (Vec2{33, 44}));
}

TEST(InputService, InputOfFindsTheWorldsInput) {
    World world;
    Input input;
    world.setService<Input>(&input);
    // The addresses are compared, so this checks that the world hands back the very object that
    // was registered, not an equal one.
    EXPECT_EQ(&inputOf(world), &input);
}

}  // namespace
}  // namespace sprout
