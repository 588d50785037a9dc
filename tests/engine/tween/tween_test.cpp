// Tweens: end values and completion, easing, time scale and clocks, delays, kill and pause, owners that
// go away, and tweens that share a property.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace sprout {
namespace {

using testing::TweenFixture;

// Each axis is checked on its own, so a failure names the component that is off. These are EXPECT
// checks: a mismatch is recorded and the test goes on.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using TweenEnds = TweenFixture;

// Each built-in property: start it, run exactly its duration in 60 Hz frames, read the result.
TEST_F(TweenEnds, EachTransformTweenLandsOnItsTargetAndCompletesOnceInTheLastFrame) {
    struct Case {
        const char* name;
        std::function<Tween&(TweenRunner&, GameObject&)> begin;
        std::function<Vec3(const GameObject&)> read;
        Vec3 expected;
    };
    // The object sits under a moved and scaled parent so world and local targets differ.
    const std::vector<Case> cases = {
        {"world move",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.moveTo(o, {4, -2, 0}, 0.25F);
         },
         [](const GameObject& o) { return o.transform().worldPosition(); },
         {4, -2, 0}},
        {"local move",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.moveLocalTo(o, {0, 0, 0}, 0.25F);
         },
         [](const GameObject& o) { return o.transform().localPosition(); },
         {0, 0, 0}},
        {"world x",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.moveXTo(o, -4.21F, 0.25F); },
         [](const GameObject& o) { return o.transform().worldPosition(); },
         {-4.21F, 12, 0}},
        {"world y",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.moveYTo(o, 0.5F, 0.25F); },
         [](const GameObject& o) { return o.transform().worldPosition(); },
         {12, 0.5F, 0}},
        {"local x",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.moveLocalXTo(o, 1.55F, 0.5F); },
         [](const GameObject& o) { return o.transform().localPosition(); },
         {1.55F, 1, 0}},
        {"local z",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.moveLocalZTo(o, -3, 0.5F); },
         [](const GameObject& o) { return o.transform().localPosition(); },
         {1, 1, -3}},
        {"uniform scale",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.scaleTo(o, 0.0F, 0.25F); },
         [](const GameObject& o) { return o.transform().localScale(); },
         {0, 0, 0}},
        {"scale x",
         [](TweenRunner& t, GameObject& o) -> Tween& { return t.scaleXTo(o, 0.0F, 1.0F); },
         [](const GameObject& o) { return o.transform().localScale(); },
         {0, 1, 1}},
        {"scale vector",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.scaleTo(o, {0.7F, 0.7F, 1}, 0.8F);
         },
         [](const GameObject& o) { return o.transform().localScale(); },
         {0.7F, 0.7F, 1}},
        {"world rotation",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.rotateTo(o, {0, 0, -30}, 1.0F);
         },
         [](const GameObject& o) { return o.transform().worldEulerAngles(); },
         {0, 0, 330}},
        {"local rotation about y",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.rotateLocalTo(o, {0, 130.19F, 0}, 1.0F);
         },
         [](const GameObject& o) { return o.transform().localEulerAngles(); },
         {0, 130.19F, 0}},
        {"full angles",
         [](TweenRunner& t, GameObject& o) -> Tween& {
             return t.rotateLocalTo(o, {0, 0, 90}, 1.0F, RotateMode::FullAngles);
         },
         [](const GameObject& o) { return o.transform().localEulerAngles(); },
         {0, 0, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = make("Parent", {10, 10, 0});
        parent.transform().setLocalScale({2, 2, 1});
        GameObject& object = make("Object", {1, 1, 0}, &parent.transform());
        int completions = 0;
        Tween& tween = c.begin(tweens, object);
        tween.onComplete([&completions] { ++completions; });
        const TweenId id = tween;
        const int frame_count = static_cast<int>(std::lround(tween.duration() * 60.0F));
        frames(frame_count - 1);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tweens.isActive(id));
        frame();
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweens.isActive(id));
        expectNear(c.read(object), c.expected, 2e-3F);
        frames(10);
        EXPECT_EQ(completions, 1);
        world.destroy(parent);
        frame();
    }
}

TEST_F(TweenEnds, UnnamedEasingIsTheDefaultOutQuadratic) {
    GameObject& object = make("Title");
    tweens.moveXTo(object, 1.0F, 1.0F);
    frames(30);  // half of the second
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would read 0.5.
    EXPECT_NEAR(object.transform().worldPosition().x, 0.75F, 1e-4F);
}

TEST_F(TweenEnds, NamedEasingShapesTheWay) {
    GameObject& object = make("Button");
    tweens.moveXTo(object, 1.0F, 1.0F).setEase(Ease::Linear);
    // 15 of 60 frames, so a linear tween has gone exactly a quarter of the way.
    frames(15);
    EXPECT_NEAR(object.transform().worldPosition().x, 0.25F, 1e-4F);
}

TEST_F(TweenEnds, ZeroDurationLandsInItsFirstFrame) {
    GameObject& object = make("Ball", {0, 5, 0});
    bool completed = false;
    // With no duration there is no fraction of time to work out; the first advance has to write
    // the target and complete.
    tweens.moveTo(object, {0, 8, 0}, 0.0F).onComplete([&completed] { completed = true; });
    frame();
    EXPECT_TRUE(completed);
    expectNear(object.transform().worldPosition(), {0, 8, 0});
}

TEST_F(TweenEnds, GenericTweensDriveAnyPropertyThroughAccessors) {
    GameObject& sprite = make("Picture");
    // The accessors capture these locals by reference, so they must stay in scope for as long as
    // frames are run.
    Color colour = Color::white();
    float alpha = 1.0F;
    Vec2 anchored{0, 0};
    tweens
        .tweenColor(
            &sprite, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0, 0, 1}, 1.0F)
        .setEase(Ease::Linear);
    tweens
        .tweenFloat(
            &sprite, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0F, 1.0F)
        .setEase(Ease::Linear);
    tweens
        .tweenVec2(
            &sprite, [&] { return anchored; }, [&](Vec2 p) { anchored = p; }, Vec2{461, 73}, 2.0F)
        .setEase(Ease::Linear);
    // Half a second is half of the two one-second tweens but a quarter of the two-second one,
    // hence 461 / 4. Red is 1 at both ends and must not drift.
    frames(30);
    EXPECT_NEAR(colour.g, 0.5F, 1e-4F);
    EXPECT_NEAR(colour.r, 1.0F, 1e-6F);
    EXPECT_NEAR(alpha, 0.5F, 1e-4F);
    EXPECT_NEAR(anchored.x, 461.0F / 4, 1e-2F);
    // This brings the total to 120 frames. The shorter tweens finished at frame 60 and must have
    // left their targets exactly, so these are compared for equality.
    frames(90);
    EXPECT_EQ(colour, (Color{1, 0, 0, 1}));
    EXPECT_EQ(alpha, 0.0F);
    EXPECT_NEAR(anchored.y, 73.0F, 1e-4F);
}

TEST_F(TweenEnds, RelativeTargetIsAnOffsetFromTheStart) {
    GameObject& ball = make("Ball", {2, 1, 0});
    // The argument is read as a distance here: (2, 1, 0) + (0, 3, 0) = (2, 4, 0).
    tweens.moveTo(ball, {0, 3, 0}, 0.5F).setRelative();
    frames(30);
    expectNear(ball.transform().worldPosition(), {2, 4, 0});
}

using TweenTime = TweenFixture;

TEST_F(TweenTime, ScaledTweensStandStillAtTimeScaleZeroWhileRealTimeOnesFinish) {
    GameObject& map_piece = make("Map", {0, 0, 0});
    GameObject& panel = make("Panel", {0, 0, 0});
    bool scaled_done = false;
    bool real_done = false;
    tweens.moveXTo(map_piece, 5.0F, 1.0F).onComplete([&] { scaled_done = true; });
    tweens.moveXTo(panel, 5.0F, 1.0F).setUpdate(TweenClock::Real).onComplete([&] { real_done = true; });
    // The scale is changed after both tweens were made, so it has to be applied frame by frame,
    // not fixed when a tween starts.
    world.time().timeScale = 0.0F;
    // Two real seconds, twice what the panel's tween needs.
    frames(120);
    EXPECT_FALSE(scaled_done);
    EXPECT_EQ(map_piece.transform().worldPosition().x, 0.0F);
    EXPECT_TRUE(real_done);
    EXPECT_EQ(panel.transform().worldPosition().x, 5.0F);

    world.time().timeScale = 1.0F;
    // The scaled tween made no progress while time stood still, so it still needs its full second.
    frames(60);
    EXPECT_TRUE(scaled_done);
    EXPECT_NEAR(map_piece.transform().worldPosition().x, 5.0F, 1e-5F);
}

TEST_F(TweenTime, HalfTimeScaleTakesTwiceAsLong) {
    GameObject& object = make("Cart");
    bool done = false;
    tweens.moveXTo(object, 1.0F, 0.5F).onComplete([&] { done = true; });
    world.time().timeScale = 0.5F;
    // 0.5 s at half speed takes one real second, or 60 frames; after 59 it must not be done.
    frames(59);
    EXPECT_FALSE(done);
    frame();
    EXPECT_TRUE(done);
}

TEST_F(TweenTime, DelayWaitsAndTheStartIsReadWhenItEnds) {
    GameObject& pumpkin = make("Pumpkin", {0, 0, 0});
    // The delay lasts 30 frames and the move another 60. The start position is read when the delay
    // ends, not here.
    tweens.moveTo(pumpkin, {-4.759612F, -2.35F, 0}, 1.0F).setDelay(0.5F).setEase(Ease::Linear);
    frames(20);
    // Exact equality: a waiting tween writes nothing.
    EXPECT_EQ(pumpkin.transform().worldPosition(), (Vec3{0, 0, 0}));
    pumpkin.transform().setWorldPosition({1, 0, 0});  // moved by something else while the tween waits
    frames(10);                                       // the delay ends exactly here
    // Progress is 0 at this frame, so x is the new start of 1 and not the 0 it had when the tween
    // was made.
    expectNear(pumpkin.transform().worldPosition(), {1, 0, 0});
    frames(30);
    // Halfway between the start read late and the target: (1 - 4.759612) / 2 is about -1.88.
    expectNear(pumpkin.transform().worldPosition(), {(1 - 4.759612F) / 2, -2.35F / 2, 0});
    frames(30);
    expectNear(pumpkin.transform().worldPosition(), {-4.759612F, -2.35F, 0});
}

TEST_F(TweenTime, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    // A call without an owner is allowed. 0.1 s is 6 frames, so nothing may happen in the first 5.
    tweens.delayedCall(nullptr, 0.1F, [&calls] { ++calls; });
    frames(5);
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    frames(20);
    EXPECT_EQ(calls, 1);
}

using TweenControl = TweenFixture;

TEST_F(TweenControl, KillStopsWhereItIsWithoutCompletion) {
    GameObject& gate = make("Gate");
    bool completed = false;
    const TweenId id = tweens.moveLocalXTo(gate, 1.55F, 0.5F).onComplete([&] { completed = true; });
    frames(10);
    // Kept to compare exactly later: a killed tween neither finishes the move nor returns to the
    // start.
    const float where = gate.transform().localPosition().x;
    EXPECT_GT(where, 0.0F);
    tweens.kill(id);
    EXPECT_FALSE(tweens.isActive(id));
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(gate.transform().localPosition().x, where);
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheFinalValueAndCompletes) {
    GameObject& door = make("Door");
    int completed = 0;
    // The plays run 1 to 0, 0 to 1 and 1 to 0, so the final scale is 0. With an even count it
    // would be 1.
    const TweenId id =
        tweens.scaleXTo(door, 0.0F, 1.0F).setLoops(3, LoopType::Yoyo).onComplete([&] { ++completed; });
    frames(10);
    // The second argument asks for completion. Although just 10 frames of the first play have run,
    // this jumps past all the remaining loops and runs the callback before kill returns.
    tweens.kill(id, true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(door.transform().localScale().x, 0.0F);  // three plays there, back, there
    frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenControl, KillingAnObjectsTweensLeavesOthersRunning) {
    GameObject& button = make("Button");
    GameObject& other = make("Other");
    bool other_done = false;
    tweens
        .tweenColor(
            &button, [] { return Color::white(); }, [](Color) {}, Color{1, 0, 0, 1}, 1.0F)
        .setLoops(-1);
    tweens.moveXTo(button, 3, 1.0F);
    tweens.moveXTo(other, 3, 1.0F).onComplete([&] { other_done = true; });
    frames(5);
    // The result is the number of tweens stopped. The colour tween touches nothing on the button
    // and is found through the owner pointer it was given.
    EXPECT_EQ(tweens.killTweensOf(button), 2);
    EXPECT_FALSE(tweens.isTweening(button));
    EXPECT_TRUE(tweens.isTweening(other));
    frames(60);
    EXPECT_TRUE(other_done);
    // The endless colour tween would still be counted here if the kill had missed it.
    EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenControl, PausedTweensFreezeAndNeverCompleteUntilResumed) {
    GameObject& cup = make("Cup", {0, 0, 0});
    bool completed = false;
    // 0.25 s is 15 frames: 5 run before the pause and 10 remain after it.
    const TweenId move = tweens.moveLocalTo(cup, {2, 0, 0}, 0.25F).onComplete([&] { completed = true; });
    frames(5);
    EXPECT_EQ(tweens.pauseTweensOf(cup), 1);
    // A paused tween is still active and keeps its id; it merely does not count as playing.
    EXPECT_TRUE(tweens.isActive(move));
    EXPECT_FALSE(tweens.isPlaying(move));
    const Vec3 frozen = cup.transform().localPosition();
    cup.transform().setLocalPosition({0, 0, 0});  // what the release does right after pausing
    frames(120);
    EXPECT_FALSE(completed);
    // The position set by hand survives 120 frames, so a paused tween does not write its value
    // again.
    EXPECT_EQ(cup.transform().localPosition(), (Vec3{0, 0, 0}));

    cup.transform().setLocalPosition(frozen);
    EXPECT_EQ(tweens.resumeTweensOf(cup), 1);
    EXPECT_TRUE(tweens.isPlaying(move));
    // 5 + 9 = 14 of 15 frames, so the time spent paused does not count towards the duration.
    frames(9);
    EXPECT_FALSE(completed);
    frame();
    EXPECT_TRUE(completed);
    expectNear(cup.transform().localPosition(), {2, 0, 0});
}

TEST_F(TweenControl, PauseAndResumeById) {
    GameObject& cart = make("Cart");
    const TweenId id = tweens.moveXTo(cart, 1, 1.0F).setEase(Ease::Linear);
    frames(30);
    tweens.pause(id);
    // These 30 frames pass while paused, so x stays at the halfway value of 0.5.
    frames(30);
    EXPECT_NEAR(cart.transform().worldPosition().x, 0.5F, 1e-4F);
    tweens.resume(id);
    // The second half of the duration; with it the tween ends and its id goes inactive.
    frames(30);
    EXPECT_NEAR(cart.transform().worldPosition().x, 1.0F, 1e-4F);
    EXPECT_FALSE(tweens.isActive(id));
}

TEST_F(TweenControl, OldIdsStaySafeWhenTheirSlotIsReused) {
    GameObject& a = make("A");
    const TweenId old_id = tweens.moveXTo(a, 1, 0.1F);
    // The tween needs 6 frames, so it is finished and its slot is free before the next one is
    // made.
    frames(10);
    EXPECT_FALSE(tweens.isActive(old_id));
    const TweenId new_id = tweens.moveXTo(a, 5, 1.0F);
    EXPECT_EQ(new_id.slot, old_id.slot);  // the slot came back ...
    EXPECT_NE(new_id, old_id);            // ... under a new generation
    // Calls with an outdated id must do nothing. Matching by slot alone would stop the new tween
    // that now lives there.
    tweens.kill(old_id);
    tweens.pause(old_id);
    EXPECT_EQ(tweens.find(old_id), nullptr);
    EXPECT_TRUE(tweens.isPlaying(new_id));
}

TEST_F(TweenControl, CallbacksMayStartAndKillTweensAndNewOnesBeginNextFrame) {
    GameObject& ball = make("Ball");
    std::vector<std::string> steps;
    TweenId second;
    // The callback runs while the runner is advancing, so adding and killing tweens here must not
    // disturb the step in progress.
    tweens.moveXTo(ball, 1, 0.1F).onComplete([&] {
        steps.push_back("first done");
        second = tweens.moveXTo(ball, 0, 0.1F).onComplete([&] { steps.push_back("second done"); });
        tweens.killTweensOf(ball);  // kills the one just made
        second = tweens.moveXTo(ball, 2, 0.1F).setEase(Ease::Linear).onComplete([&] {
            steps.push_back("third done");
        });
    });
    // 0.1 s is 6 frames, so the first tween completes in the last of these and its callback starts
    // the others within that same advance.
    frames(6);
    EXPECT_EQ(steps, (std::vector<std::string>{"first done"}));
    EXPECT_NEAR(ball.transform().worldPosition().x, 1.0F, 1e-5F);  // the third has not stepped yet
    frame();
    // The first step of the surviving tween: it goes from 1 to 2 in 6 frames, so one frame adds a
    // sixth.
    EXPECT_NEAR(ball.transform().worldPosition().x, 1.0F + 1.0F / 6.0F, 1e-4F);
    frames(5);
    // The tween killed inside the callback never reports, so its text is missing from the list.
    EXPECT_EQ(steps, (std::vector<std::string>{"first done", "third done"}));
}

TEST_F(TweenControl, TweensOfFindsTheRegisteredRunner) {
    // Addresses are compared: the lookup must return the very runner the fixture registered with
    // the world, not a copy.
    EXPECT_EQ(&tweensOf(world), &tweens);
}

using TweenOwners = TweenFixture;

TEST_F(TweenOwners, DestroyedOwnerDropsItsTweensSilentlyInThatVeryFrame) {
    GameObject& bubble = make("Bubble");
    int writes_after_destroy = 0;
    bool destroyed = false;
    bool completed = false;
    tweens.moveTo(bubble, {3, 3, 0}, 0.5F).onComplete([&] { completed = true; });
    // The setter counts just the writes made after the flag below is set, so any write to a
    // destroyed owner shows up as a number above 0.
    tweens
        .tweenFloat(
            &bubble, [] { return 0.0F; }, [&](float) { writes_after_destroy += destroyed ? 1 : 0; }, 1.0F,
            0.5F)
        .onComplete([&] { completed = true; });
    // The delayed call is due at frame 18, well after the owner is destroyed at frame 5, so it
    // must be dropped along with the two tweens.
    tweens.delayedCall(&bubble, 0.3F, [&] { completed = true; });
    frames(5);
    world.destroy(bubble);
    destroyed = true;
    frame();  // destruction is pending during this frame's tween step, then flushed
    frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(writes_after_destroy, 0);
    // Dropped tweens must also leave the runner, not just fall silent.
    EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenOwners, ChildDestroyedWithItsParentIsDroppedToo) {
    GameObject& shelf = make("Shelf");
    GameObject& book = make("Book", {0, 0, 0}, &shelf.transform());
    bool completed = false;
    tweens.rotateTo(book, {0, 0, -8.5F}, 1.0F).onComplete([&] { completed = true; });
    frames(5);
    // Just the parent is destroyed by name; the tween belongs to the child, which goes with it.
    world.destroy(shelf);
    // The tween had 55 frames left, so 70 would be enough for it to complete if it were still
    // running.
    frames(70);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenOwners, InactiveOwnerKeepsTweening) {
    GameObject& hidden = make("Hidden");
    // Switching an object off is not the same as destroying it: its tweens go on and reach their
    // targets.
    hidden.setActive(false);
    tweens.moveXTo(hidden, 2, 0.5F);
    frames(30);
    EXPECT_NEAR(hidden.transform().worldPosition().x, 2.0F, 1e-5F);
}

TEST_F(TweenOwners, TheLaterTweenOnTheSamePropertyWinsEachFrame) {
    GameObject& ball = make("Ball");
    tweens.moveXTo(ball, 10, 1.0F).setEase(Ease::Linear);
    // Both tweens write x in every frame. They step in the order they were made, so this one
    // writes last and its value is what remains.
    tweens.moveXTo(ball, -10, 2.0F).setEase(Ease::Linear);
    // The second begins from what the first wrote just before it in the first frame.
    const float second_start = 10.0F / 60.0F;
    for (int i = 1; i <= 60; ++i) {
        frame();
        // The expected line depends on this tween's own start and time alone: about 0.167 at the
        // start, 0.082 after frame 1 and -4.917 after frame 60. What the first tween writes in
        // between must not leak in.
        ASSERT_NEAR(ball.transform().worldPosition().x, second_start + (-10.0F - second_start) * i / 120.0F,
                    1e-3F)
            << "frame " << i;
    }
    // Tweens on different axes of the same object do not disturb each other.
    GameObject& kite = make("Kite");
    // Each of the two may write its own axis only. If one wrote back a whole position remembered
    // from its start, it would undo the other's progress.
    tweens.moveXTo(kite, 1, 0.5F);
    tweens.moveYTo(kite, 2, 0.5F);
    frames(30);
    expectNear(kite.transform().worldPosition(), {1, 2, 0});
}

using TweenRotation = TweenFixture;

TEST_F(TweenRotation, ShortestWayFrom350To10GoesThroughZero) {
    GameObject& book = make("Book");
    book.transform().setWorldEulerAngles({0, 0, 350});
    // The short way from 350 to 10 is 20 degrees; the long way round would be 340.
    tweens.rotateTo(book, {0, 0, 10}, 1.0F).setEase(Ease::Linear);
    float widest = 0.0F;
    for (int i = 0; i < 60; ++i) {
        frame();
        // Measured as the angle away from upright, the turn starts near 10, falls to 0 and rises
        // to 10 again. The extra 0.01 in the limit below leaves room for rounding.
        widest = std::max(widest, angleBetween(book.transform().worldRotation(), Quat::identity()));
    }
    EXPECT_LE(widest, 10.01F);  // never further than 10 degrees from upright: it went through 0, not 180
    EXPECT_NEAR(book.transform().worldEulerAngles().z, 10.0F, 1e-2F);
}

TEST_F(TweenRotation, ShortestWayHalfwayIsUpright) {
    GameObject& book = make("Book");
    book.transform().setWorldEulerAngles({0, 0, 350});
    tweens.rotateTo(book, {0, 0, 10}, 1.0F).setEase(Ease::Linear);
    // Half of the 20 degrees added to 350 gives 360, which is upright. Averaging the two numbers
    // would give 180, upside down.
    frames(30);
    EXPECT_LT(angleBetween(book.transform().worldRotation(), Quat::identity()), 0.01F);
}

TEST_F(TweenRotation, FullAnglesSpinByTheNumbers) {
    GameObject& wheel = make("Wheel");
    // 0 and 360 are the same orientation, so the shortest way would not move at all. This mode
    // turns through the angles as written.
    tweens.rotateLocalTo(wheel, {0, 0, 360}, 1.0F, RotateMode::FullAngles).setEase(Ease::Linear);
    frames(30);
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 180.0F, 1e-2F);  // half a turn, not standing still
}

TEST_F(TweenRotation, WorldRotationUnderATurnedParent) {
    GameObject& parent = make("Parent");
    parent.transform().setWorldEulerAngles({0, 0, 45});
    GameObject& child = make("Child", {1, 0, 0}, &parent.transform());
    // The target is a world rotation, so the child has to turn against its parent.
    tweens.rotateTo(child, {0, 0, 0}, 0.5F);
    frames(30);
    EXPECT_LT(angleBetween(child.transform().worldRotation(), Quat::identity()), 0.01F);
    // The parent adds 45 degrees, so the local angle must be -45 for the child to stand upright,
    // which reads back as 315.
    EXPECT_NEAR(child.transform().localEulerAngles().z, 315.0F, 1e-2F);
}

}  // namespace
}  // namespace sprout
