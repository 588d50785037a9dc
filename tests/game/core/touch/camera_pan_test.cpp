// The camera pan: follows the finger sideways within the background, never when something else holds it.
#include "game/core/game_manager.h"
#include "tests/game/core/touch/touch_scene.h"

namespace sprout::game {
namespace {

class CameraPanTest : public test::TouchFixture {
  protected:
    // Takes screen pixels. The finger moves in four equal parts with a frame after each, so 1200
    // to 984 goes through 1146, 1092 and 1038. The last move already reaches the end, and the lift
    // comes a frame later at the same place. The extra tenth of a second lets a test notice a
    // camera that drifts on after the lift.
    void dragScreen(Vec2 from, Vec2 to) {
        input().queueEvent(InputEvent::pointerDown(0, from));
        step();
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0F;
            input().queueEvent(
                InputEvent::pointerMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            step();
        }
        input().queueEvent(InputEvent::pointerUp(0, to));
        step();
        stepSeconds(0.1F);
    }
};

// The camera may go only as far as the view's edge meets the wall's edge: half the wall less half
// the view, 28.8 - 8.8889 = 19.9111 to each side of 0.
TEST_F(CameraPanTest, LimitsComeFromTheBackgroundsWidth) {
    start("");
    const auto& pan = *find("Main Camera")->getComponent<CameraController>();
    // A 16:9 view is 17.78 units wide; the wall is 57.6 wide around x = 0.
    EXPECT_NEAR(pan.minimum_CameraX, -28.8F + 8.8889F, 1e-3);
    EXPECT_NEAR(pan.maximum_CameraX, 28.8F - 8.8889F, 1e-3);
}

// The camera moves against the finger, so a drag to the left gives a positive x. The finger also
// moves 200 pixels in y, which must leave the camera's height alone.
TEST_F(CameraPanTest, TheSceneFollowsTheFingerSidewaysOnly) {
    start("");
    dragScreen({1200, 500}, {984, 300});  // 216 pixels = 2 units to the left
    EXPECT_NEAR(cameraPosition().x, 2.0F, 1e-3) << "the point under the finger stays under it";
    EXPECT_FLOAT_EQ(cameraPosition().y, 0.0F);
    EXPECT_FLOAT_EQ(cameraPosition().z, -10.0F);
}

TEST_F(CameraPanTest, AMoveThatLiftsInTheSameFramePansAllTheWay) {
    // A quick flick: the finger's last move and its lift reach the game between the same two frames.
    struct Case {
        const char* name;
        // Moves that get a frame of their own before the last one, 50 pixels each: with two, the
        // finger is at 1100 when the last move comes.
        int movesBefore;
    };
    for (const Case& flick : {Case{"press, then move and lift together", 0},
                              Case{"two moves, then the last move and the lift together", 2}}) {
        SCOPED_TRACE(flick.name);
        start("");
        // Measured from here, as the scene is started again for each case.
        const float before = cameraPosition().x;
        input().queueEvent(InputEvent::pointerDown(0, {1200, 500}));
        step();
        for (int i = 1; i <= flick.movesBefore; ++i) {
            input().queueEvent(InputEvent::pointerMove(0, {1200.0F - 50.0F * static_cast<float>(i), 500}));
            step();
        }
        // The move and the lift are queued with no step between them. If the lift ended the pan
        // before the move was used, the last part would be lost: all 216 pixels in the first case,
        // 116 in the second.
        input().queueEvent(InputEvent::pointerMove(0, {984, 500}));
        input().queueEvent(InputEvent::pointerUp(0, {984, 500}));
        step();
        EXPECT_NEAR(cameraPosition().x - before, 2.0F, 1e-3)
            << "the lift's frame moved the scene to the finger";
        stepSeconds(0.1F);
        EXPECT_NEAR(cameraPosition().x - before, 2.0F, 1e-3) << "and nothing moved it after the lift";
    }
}

// At 108 pixels to a unit, each drag asks for about 14.8 units to the left and the four for about
// 59, far past the limit of 19.9.
TEST_F(CameraPanTest, StopsAtTheEdgeOfTheBackground) {
    start("");
    for (int i = 0; i < 4; ++i) dragScreen({200, 500}, {1800, 500});
    EXPECT_NEAR(cameraPosition().x, find("Main Camera")->getComponent<CameraController>()->minimum_CameraX,
                1e-3);
}

// The same finger path on the bare wall would pan by about 3.7 units.
TEST_F(CameraPanTest, APressOnADraggableObjectLiftsItInsteadOfPanning) {
    start(test::cup("Cup", 0, -3));
    const Vec2 on_cup = screenOf({0, -3});
    dragScreen(on_cup, {on_cup.x + 400, on_cup.y});
    EXPECT_FLOAT_EQ(cameraPosition().x, 0.0F);
}

TEST_F(CameraPanTest, APanelHoldsThePan) {
    start("");
    GameManager::Instance().ForUI = true;
    dragScreen({1200, 500}, {600, 500});
    EXPECT_FLOAT_EQ(cameraPosition().x, 0.0F);
}

// The move to 1000 is ignored while the hold is on. The next one brings the camera to the full 2
// units, so the pan still counts from the press at 1200. Counting from 1000 would give only 16
// pixels, about 0.15 units.
TEST_F(CameraPanTest, AHoldDuringAPanPausesItWithoutEndingIt) {
    start("");
    input().queueEvent(InputEvent::pointerDown(0, {1200, 500}));
    step();
    CameraController::stop = true;
    input().queueEvent(InputEvent::pointerMove(0, {1000, 500}));
    step();
    EXPECT_FLOAT_EQ(cameraPosition().x, 0.0F);
    CameraController::stop = false;
    input().queueEvent(InputEvent::pointerMove(0, {984, 500}));
    step();
    EXPECT_NEAR(cameraPosition().x, 2.0F, 1e-3);
}

TEST_F(CameraPanTest, APressThatBeginsOnAButtonNeverPans) {
    start(R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}]})");
    // The press begins inside the button in the top left corner and leaves it during the drag.
    // Where the press began decides, not where the finger is now.
    dragScreen({100, 1000}, {900, 1000});
    EXPECT_FLOAT_EQ(cameraPosition().x, 0.0F) << "the finger slid off the button over the room";
    dragScreen({1200, 500}, {984, 500});
    EXPECT_NEAR(cameraPosition().x, 2.0F, 1e-3) << "the next press on the room pans";
}

// A room whose background is narrower than the view: whichever way the finger drags, the view stays
// centred on the background, never jumping to one side of it or the other.
struct NarrowCase {
    const char* name;
    float backgroundX;
    Vec2 from;
    Vec2 to;
};
void PrintTo(const NarrowCase& c, std::ostream* out) {
    *out << c.name;
}

class NarrowBackgroundTest : public CameraPanTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowBackgroundTest, TheViewStaysCentredOnTheBackground) {
    const NarrowCase& c = GetParam();
    start("");
    GameObject& wall = *find("Wall");
    wall.transform().setLocalScale({0.25F, 1.0F, 1.0F});  // 14.4 units against a view of 17.78
    wall.transform().setWorldPosition({c.backgroundX, 0.0F, 0.0F});
    find("Main Camera")->transform().setWorldPosition({c.backgroundX, 0.0F, -10.0F});
    auto& pan = *find("Main Camera")->getComponent<CameraController>();
    // The limits were worked out for the wide wall at the start, so they have to be made anew once
    // the wall is scaled and moved.
    pan.OnSceneChange();
    // Makes sure the limits really are crossed; otherwise the drags would test nothing special.
    ASSERT_GT(pan.minimum_CameraX, pan.maximum_CameraX);
    dragScreen(c.from, c.to);
    EXPECT_NEAR(cameraPosition().x, c.backgroundX, 1e-3) << c.name;
    dragScreen(c.to, c.from);
    EXPECT_NEAR(cameraPosition().x, c.backgroundX, 1e-3) << c.name << ", and back";
}

// The last case has its background at 3, where the limits cross at 4.6889 and 1.3111, so a view
// that is merely reset to 0 fails.
INSTANTIATE_TEST_SUITE_P(
    Drags, NarrowBackgroundTest,
    ::testing::Values(NarrowCase{"ALittleLeft", 0.0F, {1200, 500}, {1100, 500}},
                      NarrowCase{"FarRight", 0.0F, {200, 500}, {1800, 500}},
                      NarrowCase{"FarLeftOfABackgroundOffCentre", 3.0F, {1800, 500}, {200, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sprout::game
