// The blackboard corner and the broom: the chalk leaves a line that stays until the board is wiped,
// moves only inside its part of the board, the picture is wiped and brought back, and the broom
// sweeps the dirt away stroke by stroke and goes back to its start.
#include "engine/graphics/sprite_renderer.h"
#include "game/minigames/chalk_trail.h"
#include "game/minigames/drawing_and_cleaning.h"
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

// Drives a chalk on a blackboard and a broom over two pieces of dirt with simulated presses, moves
// and frame steps, then checks the lines, positions, opacities and animator flags that result. The
// fixtures build their scene from JSON text in SetUp, and the tests replay gestures through stroke
// and strokeOverTheSkull. State carries over between gestures within a test, so the order of
// strokes, taps and waits matters. Both helpers finish with a release and at least one frame,
// because the next gesture presses the prop at its starting place again.
constexpr Vec2 kChalk{-8, 2};
constexpr Vec2 kBoard{-8.7F, 2};

class ChalkTest : public test::PropFixture {
  protected:
    void SetUp() override {
        scene(object("Board", kBoard,
                     R"({"type": "SpriteRenderer", "sprite": "items/plate", "sortingOrder": 1}, )" +
                         box(1.0F, 1.0F) +
                         R"(, {"type": "black_borad_drawing", "btn": "Board", "thisisme": "Board"})") +
              object("Chalk", kChalk,
                     R"({"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 5}, )" +
                         box(0.6F, 0.6F) +
                         R"(, {"type": "chak_draing"}, {"type": "chalk_trail", "board": "Board"})"));
    }
    chalk_trail& trail() { return *find("Chalk")->getComponent<chalk_trail>(); }
    // Ten equal moves with a frame after each let the trail sample points along the way; a single
    // jump would give it nothing between the ends. From (-8, 2) to (-7, 2.5), i = 5 gives (-7.5,
    // 2.25), and i = 10 makes t exactly 1, so the last move lands on the target. The frame after
    // release lets the chalk react before the next stroke.
    void stroke(Vec2 from, Vec2 to) {
        press(from);
        step();
        for (int i = 1; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0F;
            moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            step();
        }
        release();
        step();
    }
};

TEST_F(ChalkTest, EachStrokeLeavesALineThatStaysUntilTheBoardIsWiped) {
    stroke(kChalk, {-7, 2.5F});
    // The test has to stop here on a wrong count, because the next line dereferences stroke(0).
    ASSERT_EQ(trail().strokeCount(), 1);
    const LineRenderer& first = *trail().stroke(0);
    EXPECT_GE(first.positionCount(), 10);
    // The first move is 0.1 across and 0.05 up, about 0.11 long, so a tolerance of 0.15 accepts a
    // line that begins at the first move instead of at the press. The far end is held to 0.05.
    test::expectNear(first.positions().front(), {kChalk.x, kChalk.y, 0}, 0.15F);
    test::expectNear(first.positions().back(), {-7, 2.5F, 0}, 0.05F);
    // One frame after the release the chalk must be home again, or the next stroke would press an
    // empty place.
    test::expectNear(find("Chalk")->transform().worldPosition(), {kChalk.x, kChalk.y, 0});

    stroke(kChalk, {-9, 1.5F});
    stepSeconds(3.0F);
    EXPECT_EQ(trail().strokeCount(), 2) << "the lines stay on the board";

    // This point is 0.35 from the board's centre and 1.05 from the chalk's, so with boxes 1 and
    // 0.6 wide it hits the board alone.
    tap({-9.05F, 2});  // the board, beside the chalk
    EXPECT_EQ(trail().strokeCount(), 0);
    // The stroke count drops at once, but the line objects and the picture are checked after 1.1
    // s, when the fade is over.
    stepSeconds(1.1F);
    EXPECT_TRUE(world().findObjectsOfType<LineRenderer>(true).empty()) << "the wiped lines are gone";
    EXPECT_FLOAT_EQ(find("Board")->getComponent<SpriteRenderer>()->color.a, 0.0F);

    stroke(kChalk, {-7, 2});
    EXPECT_EQ(trail().strokeCount(), 1) << "a wiped board takes new lines";
}

TEST_F(ChalkTest, TheChalkStopsAtTheEdgeOfItsPartOfTheBoard) {
    press(kChalk);
    step();
    moveTo({-6.5F, 2});
    step();
    moveTo({-5.0F, 2});
    step();
    const float stoppedAt = find("Chalk")->transform().worldPosition().x;
    // A chalk still at -6.5 would fail this, so the move to -5 must have been followed. The move
    // to (-4, 3) that comes next is the one that has to be ignored.
    EXPECT_GE(stoppedAt, -6.23F) << "it left its part at the last report inside";
    moveTo({-4.0F, 3});
    step(3);
    EXPECT_FLOAT_EQ(find("Chalk")->transform().worldPosition().x, stoppedAt)
        << "outside, it no longer follows";
    release();
    step();
    test::expectNear(find("Chalk")->transform().worldPosition(), {kChalk.x, kChalk.y, 0});
}

TEST_F(ChalkTest, AChalkOutsideItsPartIsNotTaken) {
    // Positions are floats compared in double precision: the float nearest -11.23 lies just inside.
    find("Chalk")->transform().setWorldPosition({-11.24F, 2, 0});
    step();
    press({-11.24F, 2});
    step();
    // This target lies between the edges at -11.23 and -6.23, so the chalk stays put because its
    // press was refused, not because the finger is out of bounds.
    moveTo({-10, 2});
    step(3);
    EXPECT_FLOAT_EQ(find("Chalk")->transform().worldPosition().x, -11.24F);
    EXPECT_EQ(trail().strokeCount(), 0);
}

TEST_F(ChalkTest, TwoTapsWipeThePictureAndBringItBack) {
    const Vec2 board{-9.05F, 2};
    SpriteRenderer& picture = *find("Board")->getComponent<SpriteRenderer>();
    tap(board);
    // Half a second lands in the middle of the fade. The wide limits of 0.1 and 0.9 leave room for
    // easing and a few extra frames.
    stepSeconds(0.5F);
    EXPECT_GT(picture.color.a, 0.1F);
    EXPECT_LT(picture.color.a, 0.9F);
    tap(board);  // while fading: the board takes no tap
    // With the 0.5 s before it this makes 1.1 s, enough for the first fade to finish. A tap that
    // had counted would have disturbed the zero expected here.
    stepSeconds(0.6F);
    EXPECT_FLOAT_EQ(picture.color.a, 0.0F);
    tap(board);
    stepSeconds(1.1F);
    EXPECT_FLOAT_EQ(picture.color.a, 1.0F);
}

class BroomTest : public test::PropFixture {
  protected:
    void SetUp() override {
        scene(object("Broom", {-4, 0},
                     R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(1.0F, 1.0F, true) +
                         R"(, {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                         {"type": "Animator", "controller": "activities/sweep"},
                         {"type": "broom_controller", "tapsound": "ui_click", "broomsc": "Broom"},
                         {"type": "broom_collsion_check", "m1": "Skull", "m2": "Bone"})") +
              object("Skull", {2, 0},
                     R"({"type": "SpriteRenderer", "sprite": "items/plate"}, )" + box(1, 1, true)) +
              object("Bone", {2, 3},
                     R"({"type": "SpriteRenderer", "sprite": "items/plate"}, )" + box(1, 1, true)));
        // The tags are set and a frame is run before any test presses the broom, so they are in
        // place before the first contact.
        find("Skull")->setTag("skull");
        find("Bone")->setTag("bone1");
        step();
    }
    broom_collsion_check& dirt() { return *find("Broom")->getComponent<broom_collsion_check>(); }
    // Passes onto the skull at x = 2 and back off it, so one call makes one contact. The bone at y
    // = 3 stays clear of this path. The final 1.1 s lets the broom return to (-4, 0), where the
    // next call presses it.
    void strokeOverTheSkull() {
        press({-4, 0});
        step();
        moveTo({0, 0});
        step();
        moveTo({2, 0});
        step(2);
        moveTo({0, 0});
        step(2);
        release();
        stepSeconds(1.1F);
    }
};

TEST_F(BroomTest, EachStrokeTakesAFifthOfTheDirtAway) {
    const float expected[] = {0.8F, 0.6F, 0.4F, 0.2F};
    for (const float opacity : expected) {
        strokeOverTheSkull();
        EXPECT_NEAR(dirt().chk1, opacity, 1e-5F);
        EXPECT_NEAR(find("Skull")->getComponent<SpriteRenderer>()->color.a, opacity, 1e-4F);
    }
    // Opacity runs 1, 0.8, 0.6, 0.4, 0.2, then a tiny positive rest instead of 0. That rest still
    // counts as dirt, so the sixth stroke takes another 0.2 and ends near -0.2, while the sprite's
    // alpha reads 0. The seventh finds nothing above zero and changes nothing.
    strokeOverTheSkull();
    EXPECT_GT(dirt().chk1, 0.0F) << "single-precision steps leave a sliver after five strokes";
    EXPECT_LT(dirt().chk1, 1e-5F);
    strokeOverTheSkull();
    EXPECT_NEAR(dirt().chk1, -0.2F, 1e-5F);
    EXPECT_FLOAT_EQ(find("Skull")->getComponent<SpriteRenderer>()->color.a, 0.0F);
    strokeOverTheSkull();
    EXPECT_NEAR(dirt().chk1, -0.2F, 1e-5F) << "a clean floor stays clean";
    EXPECT_FLOAT_EQ(dirt().chk2, 1.0F) << "the bone was never swept";
}

TEST_F(BroomTest, LetGoItSweepsNoMoreAndGoesBackAndCanBeCaughtOnItsWay) {
    Animator& sweeping = *find("Broom")->getComponent<Animator>();
    press({-4, 0});
    step();
    moveTo({-4, 3});
    step(3);
    EXPECT_TRUE(sweeping.getBool("motion"));
    release();
    step();
    EXPECT_FALSE(sweeping.getBool("motion")) << "it stops sweeping at once";
    // The broom was let go near y = 3, so 0.4 s later it must be partly back but still above 0.2
    // for the catch to mean anything.
    stepSeconds(0.4F);
    const Vec3 onItsWay = find("Broom")->transform().worldPosition();
    ASSERT_GT(onItsWay.y, 0.2F);
    press(onItsWay.xy());
    step();
    moveTo({onItsWay.x + 1, onItsWay.y});
    // Thirty frames give the broom time to close in on the finger, which is why 0.02 is close
    // enough.
    step(30);
    test::expectNear(find("Broom")->transform().worldPosition(), {onItsWay.x + 1, onItsWay.y, 0}, 0.02F);
    release();
    stepSeconds(1.1F);
    test::expectNear(find("Broom")->transform().worldPosition(), {-4, 0, 0});
}

}  // namespace
}  // namespace sprout::game
