// Tween loops: restart, back-and-forth and incremental counts, end values, per-loop callbacks and
// endless loops.
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace sprout {
namespace {

using TweenLoops = testing::TweenFixture;

// A linear 0 -> 1 move on x over 0.5 s with a loop count and type.
TEST_F(TweenLoops, CountsAndEndValues) {
    // Each row gives x at the end of all loops and x after 1.2 loops, the point where the loop
    // types first differ.
    struct Case {
        const char* name;
        int count;
        LoopType type;
        float end_x;
        float x_after_one_point_two_loops;
    };
    // At 1.2 loops the second play is 0.2 done. Restart reads 0.2, Yoyo is on its way back at 1 -
    // 0.2 = 0.8, and Incremental adds the finished loop for 1.2. An even Yoyo count ends at 0, an
    // odd one at 1.
    const Case cases[] = {
        {"restart x3", 3, LoopType::Restart, 1.0F, 0.2F},
        {"yoyo x2 returns", 2, LoopType::Yoyo, 0.0F, 0.8F},
        {"yoyo x3 ends there", 3, LoopType::Yoyo, 1.0F, 0.8F},
        {"incremental x3", 3, LoopType::Incremental, 3.0F, 1.2F},
        {"restart x2", 2, LoopType::Restart, 1.0F, 0.2F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = world.createObject("Pulse");
        int loops_seen = 0;
        int completions = 0;
        // The chained setters end in a conversion to TweenId, which can still be asked about after
        // the tween has finished.
        const TweenId id = tweens.moveXTo(object, 1, 0.5F)
                               .setEase(Ease::Linear)
                               .setLoops(c.count, c.type)
                               .onLoop([&] { ++loops_seen; })
                               .onComplete([&] {
                                   ++completions;
                                   EXPECT_EQ(loops_seen, c.count);  // the last loop's callback comes first
                               });
        frames(36);  // a loop is 30 frames: this is a fifth into the second
        EXPECT_NEAR(object.transform().worldPosition().x, c.x_after_one_point_two_loops, 1e-4F);
        EXPECT_EQ(loops_seen, 1);
        // Together with the 36 frames already run this makes 30 * count - 1, one frame short of
        // the end. For three loops that is 36 + 53 = 89 of 90.
        frames(30 * c.count - 37);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tweens.isActive(id));
        frame();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(loops_seen, c.count);
        EXPECT_NEAR(object.transform().worldPosition().x, c.end_x, 1e-4F);
        EXPECT_FALSE(tweens.isActive(id));
        // The object is removed and flushed so that the next row starts without leftovers from
        // this one.
        world.destroy(object);
        frame();
    }
}

TEST_F(TweenLoops, EndlessYoyoPulseKeepsGoingAndNeverCompletes) {
    GameObject& button = world.createObject("FloorButton");
    int loops_seen = 0;
    bool completed = false;
    const TweenId pulse = tweens.scaleTo(button, 1.1F, 0.5F)
                              .setEase(Ease::Linear)
                              .setLoops(-1, LoopType::Yoyo)
                              .onLoop([&] { ++loops_seen; })
                              .onComplete([&] { completed = true; });
    // The starting values lie outside the range of the pulse, so the first frame replaces both.
    float smallest = 2.0F;
    float largest = 0.0F;
    // 1200 frames at 30 frames a play make 40 plays, which is the number of loop callbacks
    // expected below.
    for (int i = 0; i < 60 * 20; ++i) {  // twenty seconds
        frame();
        smallest = std::min(smallest, button.transform().localScale().x);
        largest = std::max(largest, button.transform().localScale().x);
    }
    EXPECT_TRUE(tweens.isPlaying(pulse));
    EXPECT_FALSE(completed);
    EXPECT_EQ(loops_seen, 40);
    EXPECT_NEAR(smallest, 1.0F, 1e-3F);
    EXPECT_NEAR(largest, 1.1F, 1e-3F);
    EXPECT_NEAR(button.transform().localScale().x, 1.0F, 1e-3F);  // an even number of halves: back at 1
}

TEST_F(TweenLoops, EndlessRestartColourFlashRepeatsFromItsStart) {
    GameObject& sprite = world.createObject("Button");
    Color colour = Color::white();
    tweens
        .tweenColor(
            &sprite, [&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0, 0, 1}, 1.0F)
        .setEase(Ease::Linear)
        .setLoops(-1);
    // 210 frames are three and a half loops, so green is halfway from 1 to 0. If each loop read
    // its start afresh, it would begin at the red already reached and green would stay 0.
    frames(60 * 3 + 30);
    EXPECT_NEAR(colour.g, 0.5F, 1e-3F);
    EXPECT_NEAR(colour.b, 0.5F, 1e-3F);
}

TEST_F(TweenLoops, OneLongFrameCrossesSeveralLoops) {
    GameObject& spinner = world.createObject("Spinner");
    int loops_seen = 0;
    bool completed = false;
    tweens.moveXTo(spinner, 1, 0.1F)
        .setEase(Ease::Linear)
        .setLoops(5, LoopType::Incremental)
        .onLoop([&] { ++loops_seen; })
        .onComplete([&] { completed = true; });
    // 0.35 s covers three and a half loops of 0.1 s, so one advance must run three loop callbacks
    // and leave x at 3 + 0.5.
    frame(0.35F);
    EXPECT_EQ(loops_seen, 3);
    EXPECT_NEAR(spinner.transform().worldPosition().x, 3.5F, 1e-4F);
    // Just 0.15 s of the tween is left. The rest of this long frame is dropped: x stops at 5 and
    // no sixth loop is counted.
    frame(1.0F);
    EXPECT_EQ(loops_seen, 5);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(spinner.transform().worldPosition().x, 5.0F, 1e-4F);
}

TEST_F(TweenLoops, IncrementalRotationKeepsTurning) {
    GameObject& wheel = world.createObject("Wheel");
    tweens.rotateLocalTo(wheel, {0, 0, 90}, 0.5F).setEase(Ease::Linear).setLoops(3, LoopType::Incremental);
    // Three loops of 30 frames add 90 degrees each, giving 270 instead of returning to 0 after
    // each loop.
    frames(90);
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270.0F, 1e-2F);
}

TEST_F(TweenLoops, KillingItselfFromItsLoopCallbackStops) {
    GameObject& object = world.createObject("Blink");
    // Declared before the tween because the callback captures it by reference; it is filled in by
    // the assignment below, before any frame runs the callback.
    TweenId id;
    int loops_seen = 0;
    id = tweens.moveXTo(object, 1, 0.1F).setLoops(-1).onLoop([&] {
        if (++loops_seen == 2) tweens.kill(id);
    });
    // A loop takes 6 frames, so ten would fit in here. The count staying at 2 shows that the kill
    // takes effect from inside the callback.
    frames(60);
    EXPECT_EQ(loops_seen, 2);
    EXPECT_FALSE(tweens.isActive(id));
}

}  // namespace
}  // namespace sprout
