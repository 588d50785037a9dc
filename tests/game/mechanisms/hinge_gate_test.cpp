// Hinge machines and cell gates, worked as a child would: an arm that follows the finger within its
// joints' limits, and a barred gate that slides shut, locks the bench behind it and slides open again.
#include <gtest/gtest.h>

#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/mechanisms/cell_door_handler.h"
#include "mechanism_fixture.h"

namespace sprout::test {
namespace {

// A two-joint arm from the origin, each part 2 units long, its head at (4, 0) following "Target".
const char* const kArm = R"(
    {"name": "Arm", "components": [{"type": "HingeChainSolver", "joints": ["Arm/Upper", "Arm/Upper/Lower"],
        "tip": "Arm/Upper/Lower/Head", "target": "Target", "minimumAngles": [-60, -90], "maximumAngles": [60, 90]}],
     "children": [{"name": "Upper", "children": [{"name": "Lower", "position": [2, 0, 0], "children": [
        {"name": "Head", "position": [2, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
            {"type": "HingeMachinesObjects", "IK_CCD": "Target"}]}]}]}]},
    {"name": "Target", "position": [4, 0, 0]})";

// Works two mechanisms with finger events in small scenes written as JSON text. Dragging the head
// of the arm moves "Target", and the chain solver turns the joints towards it, so the hinge tests
// read the target, the head and the joint angles. The gate tests tap two areas that shut and open
// a sliding gate, and read its place, its lamps, the sounds and whether the bench can be used.
// Input is seen only in the next frame, so a step has to follow a press or a move before anything
// is checked. Both mechanisms hold the camera through the shared CameraController::stop while the
// finger is down.
class HingeTest : public MechanismFixture {
  protected:
    Vec3 headAt() { return find("Arm/Upper/Lower/Head")->transform().worldPosition(); }
    float localTurnOf(const std::string& path) {
        float angle = find(path)->transform().localEulerAngles().z;
        // Brings angles from the 0 to 360 range to -180 to 180, so they can be compared with the
        // limits: 300 becomes -60.
        if (angle > 180.0F) angle -= 360.0F;
        return angle;
    }
    void dragHead(Vec2 to) {
        // The press must land on the head where the scene first puts it, so this works only while
        // the arm is still straight.
        press({4, 0});
        step();
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0F;
            // Moves in tenths along a straight line from (4, 0). Towards (2.5, 2), the fifth move
            // is at (3.25, 1).
            moveTo({4 + (to.x - 4) * t, to.y * t});
            step();
        }
        // The finger stays down while the solver settles, so the caller can check the hold and
        // must release by itself.
        step(10);
    }
};

TEST_F(HingeTest, TheArmFollowsTheFingerAndHoldsTheCameraUntilLetGo) {
    start(kArm);
    dragHead({2.5F, 2.0F});
    EXPECT_TRUE(game::CameraController::stop);
    expectNear(find("Target")->transform().worldPosition(), {2.5F, 2.0F, 0.0F});
    // The point is 3.2 units from the root, within the arm's 4, and can be reached with the lower
    // joint bent about 74 degrees and the upper one turned about 2. The wider tolerance allows for
    // a solver that comes close rather than exact.
    expectNear(headAt(), {2.5F, 2.0F, 0.0F}, 0.05F);
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(HingeTest, AJointNeverTurnsPastItsLimits) {
    start(kArm);
    // Only about 3.04 units from the root, so length is no obstacle. The upper part would have to
    // turn to about 149 or -130 degrees, though, far outside its 60 either way.
    dragHead({-3.0F, -0.5F});
    EXPECT_GE(localTurnOf("Arm/Upper"), -60.01F);
    EXPECT_LE(localTurnOf("Arm/Upper"), 60.01F);
    EXPECT_GE(localTurnOf("Arm/Upper/Lower"), -90.01F);
    EXPECT_LE(localTurnOf("Arm/Upper/Lower"), 90.01F);
    // With the joints at 60 and 90 degrees the head is at x = 2 cos 60 + 2 cos 150, about -0.73,
    // which is as far left as the limits let it go.
    EXPECT_GT(headAt().x, -3.0F) << "the head cannot reach behind the arm's root";
}

TEST_F(HingeTest, APressTakenWhileAPanelIsUpMovesNothingWhenDragged) {
    start(kArm);
    // Set before the press, so the drag is refused from its start and the later moves have nothing
    // to carry.
    game::GameManager::Instance().ForUI = true;
    dragHead({2.5F, 2.0F});
    expectNear(find("Target")->transform().worldPosition(), {4.0F, 0.0F, 0.0F});
    EXPECT_FALSE(game::CameraController::stop);
}

TEST_F(HingeTest, ADragBegunBeforeAPanelCameUpKeepsMovingTheTarget) {
    start(kArm);
    press({4, 0});
    step();
    // Set after the press was taken: the panel matters when a drag begins, not on each move.
    game::GameManager::Instance().ForUI = true;
    moveTo({3, 1});
    step();
    expectNear(find("Target")->transform().worldPosition(), {3.0F, 1.0F, 0.0F});
}

TEST_F(HingeTest, AFocusedPartTurnsALittleEachFrameUntilItFacesThePoint) {
    start(R"({"name": "Hook", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "HingeMachinesObjects", "IK_CCD": "Target", "focusPoint": "Focus"}]},
             {"name": "Target", "position": [0, -1, 0]}, {"name": "Focus", "position": [0, 5, 0]})");
    press({0, 0});
    step();
    moveTo({0.1F, 0});
    step();
    // The focus point is straight above the hook, which means a turn of 90 degrees. One move may
    // cover only a part of it, between 5 and 30.
    const float first = find("Hook")->transform().worldEulerAngles().z;
    EXPECT_GT(first, 5.0F);
    EXPECT_LT(first, 30.0F);
    for (int i = 0; i < 90; ++i) {
        // The finger creeps from 0.1 to 0.189, so every frame brings a new point and the drag goes
        // on.
        moveTo({0.1F + 0.001F * static_cast<float>(i), 0});
        step();
    }
    EXPECT_NEAR(find("Hook")->transform().worldEulerAngles().z, 90.0F, 1.0F);
}

// ---- Cell gates.

std::string cell(bool startsOpen) {
    // Gives two scene objects as text without outer brackets, so a test can append another after a
    // comma. The gate is placed at its open position, x -1.37, whatever startsOpen says.
    return std::string(
               R"({"name": "Cell", "components": [{"type": "CellDoorHandler", "OpenState": "Cell/Open Tap",
                "CloseState": "Cell/Shut Tap", "AreaToEffect": ["Bench"], "Gate": "Cell/Gate",
                "GreenLight": "Cell/Green", "Redight": "Cell/Red", "OpenSound": "door_open",
                "CloseSound": "door_close", "isOpen": )") +
           (startsOpen ? "true" : "false") + R"(}],
              "children": [
                {"name": "Open Tap", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 3]}]},
                {"name": "Shut Tap", "position": [1.5, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 3]}]},
                {"name": "Gate", "position": [-1.37, 0, 0]}, {"name": "Green"}, {"name": "Red"}]},
             {"name": "Bench", "position": [6, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
                {"type": "PlacingObjectData", "arrayOfPoints": ["Bench/Seat"]}],
              "children": [{"name": "Seat", "children": [)" +
           toy("Prisoner") + "]}]}";
}

class CellGateTest : public MechanismFixture {
  protected:
    float gateX() { return find("Cell/Gate")->transform().localPosition().x; }
    bool lit(const std::string& lamp) { return find("Cell/" + lamp)->activeSelf(); }
    bool working() { return component<game::CellDoorHandler>("Cell").isWorking(); }
    void quiet() {
        // Waits for silence, so that a sound heard later belongs to the next tap. The limit of 600
        // frames, 10 s, keeps a sound that never ends from hanging the test.
        for (int i = 0; i < 600 && soundsPlaying() > 0; ++i) step();
    }
};

TEST_F(CellGateTest, ShuttingLocksTheBenchAtOnceAndOpeningFreesItWhenTheSlideEnds) {
    start(cell(true));
    EXPECT_GT(soundsPlaying(), 0) << "a gate that starts open sounds its opening";
    stepSeconds(0.6F);
    EXPECT_TRUE(lit("Green"));
    EXPECT_TRUE(draggable("Bench/Seat/Prisoner"));
    quiet();

    // Pressed and released by hand instead of tapped, so the holds and the lock can be checked
    // while the finger is still down and the slide has just begun.
    press({-3, 0});
    step();
    EXPECT_TRUE(game::CameraController::stop);
    EXPECT_TRUE(game::ItemMover::stop);
    EXPECT_FALSE(draggable("Bench/Seat/Prisoner"));
    EXPECT_FALSE(colliderOn("Bench"));
    EXPECT_FALSE(lit("Green"));
    EXPECT_TRUE(working());
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
    // Means something only because quiet() ran before the press; otherwise the opening sound from
    // the start could still be playing.
    EXPECT_EQ(soundsPlaying(), 0) << "the first shutting is silent";
    stepSeconds(0.5F);
    EXPECT_NEAR(gateX(), 1.55F, 1e-3F);
    EXPECT_TRUE(lit("Red"));
    EXPECT_FALSE(working());

    // The area at x 1.5 opens a shut gate, and the one at x -3 shuts an open one.
    tap({1.5F, 0});
    EXPECT_FALSE(lit("Red")) << "the red lamp goes dark as the opening starts";
    EXPECT_FALSE(draggable("Bench/Seat/Prisoner")) << "freed only when the slide ends";
    stepSeconds(0.5F);
    EXPECT_NEAR(gateX(), -1.37F, 1e-3F);
    EXPECT_TRUE(draggable("Bench/Seat/Prisoner"));
    EXPECT_TRUE(colliderOn("Bench"));
    EXPECT_TRUE(lit("Green"));

    quiet();
    tap({-3, 0});
    EXPECT_GT(soundsPlaying(), 0) << "every later shutting sounds";
}

TEST_F(CellGateTest, ATapDuringASlideDoesNothing) {
    start(cell(false));
    stepSeconds(0.6F);
    EXPECT_TRUE(lit("Red"));
    tap({1.5F, 0});
    // A tenth of a second leaves the gate in mid-slide. If the next tap counted, the gate would
    // end at 1.55 instead of -1.37.
    stepSeconds(0.1F);
    tap({-3, 0});
    stepSeconds(0.6F);
    EXPECT_NEAR(gateX(), -1.37F, 1e-3F) << "the opening went on";
    EXPECT_TRUE(draggable("Bench/Seat/Prisoner"));
}

TEST_F(CellGateTest, AHiddenTapAreaTakesNoTap) {
    start(cell(true));
    stepSeconds(0.6F);
    // With the gate open, the area that opens it is hidden, so a tap there must neither start a
    // slide nor lock the bench.
    tap({1.5F, 0});
    EXPECT_FALSE(working());
    EXPECT_TRUE(draggable("Bench/Seat/Prisoner"));
}

TEST_F(CellGateTest, TheGateIgnoresTapsDuringALiftRideOrWhileAnItemIsCarried) {
    start(cell(true) + ", " + toy("Ball"));
    // Moved well away from x -3, so the taps there meet the gate's area and not the ball.
    find("Ball")->transform().setWorldPosition({-8, -4, 0});
    stepSeconds(0.6F);
    game::GameManager::Instance().ForMiniGame = true;
    tap({-3, 0});
    EXPECT_FALSE(working());
    // Cleared before the second tap, so that only the carried ball can be the reason the gate
    // stays still.
    game::GameManager::Instance().ForMiniGame = false;
    game::ItemMover::selectedItem = find("Ball");
    tap({-3, 0});
    EXPECT_FALSE(working());
    game::ItemMover::selectedItem = nullptr;
}

}  // namespace
}  // namespace sprout::test
