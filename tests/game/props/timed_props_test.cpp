// Props that run for a while on a tap hold their tap collider off for exactly their time and free it
// after; a tap meanwhile is not delivered. The dart's flight, the log in the fire and the counters
// that unlock a further target.
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "game/props/shared_counters.h"
#include "tests/game/props/prop_fixture.h"

namespace sprout::game {
namespace {

using test::box;
using test::object;

// Each timed row gives one component, which TimedPropTest puts on a common object and follows
// frame by frame from the press until its collider has to be free. The other tests build their own
// scenes and either look at a prop at chosen moments or count taps on a raising and a lowering
// object. Time moves only when a test steps the world, and one tap costs two frames, one for the
// press and one for the release, which the time limits have to allow for.
struct TimedCase {
    const char* member;
    std::string component;
    float seconds;
};

class TimedPropTest : public test::PropFixture, public ::testing::WithParamInterface<TimedCase> {
  protected:
    // One object carries what all the rows need between them: a sprite, a collider, an Animator
    // and a child called Light. A row can then name "Prop" or "Prop/Light" without bringing any
    // objects along.
    void SetUp() override {
        scene(object("Prop", {0, 0},
                     R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(1.5F, 1.5F) +
                         R"(, {"type": "Animator", "controller": "activities/wiggle"}, )" +
                         GetParam().component,
                     object("Light", {3, 3}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})")));
    }
    Collider2D& collider() { return *find("Prop")->getComponent<Collider2D>(); }
};

TEST_P(TimedPropTest, HoldsItsColliderForItsTimeAndFreesItAfter) {
    // The press is handled in the next frame, so its time is one step ahead of now. When tap()
    // returns, the world is already one frame past this moment.
    const double pressedAt = world().time().time + world().time().fixedStep;
    tap({0, 0});
    EXPECT_FALSE(collider().enabled());
    // Within a frame of its time: tweens take the step of the frame they start in, timed calls do not.
    const double frame = world().time().fixedStep;
    // The loop stops while the collider must still be held, and the two steps after it reach the
    // full time. With a step of 1/60 s and a time of 1 s, the last check inside falls 58 frames
    // after the press and the check for a free collider at 60, so a release in frame 59 or 60
    // passes. The 1e-4 keeps rounding from adding a step when the time is a whole number of
    // frames.
    while (world().time().time + frame < pressedAt + GetParam().seconds - frame - 1e-4) {
        step();
        // An assertion that ends the test, so an early release is reported once, with its time,
        // and not again for each frame left.
        ASSERT_FALSE(collider().enabled()) << "free too soon, at " << world().time().time - pressedAt;
    }
    step(2);
    EXPECT_TRUE(collider().enabled()) << "still held at " << world().time().time - pressedAt;
    // The snapshot covers animator states, effects and playing voices too, so a sound or animation
    // that outlasts the collider's hold fails the comparison 30 frames later.
    const nlohmann::json rested = snapshot();
    step(30);
    EXPECT_TRUE(snapshot() == rested) << "nothing runs on once its time is over";
}

// The seconds are measured from the press, not from the release. They need not be whole frames:
// 1.48 s at 60 frames a second is 88.8, and the last held check then falls at frame 87 and the
// free one at 89.
INSTANTIATE_TEST_SUITE_P(
    Members, TimedPropTest,
    ::testing::Values(
        TimedCase{"guitar", R"({"type": "guitar_controller", "tabsound": "ui_click", "forloop": "tap_water",
                    "btn": "Prop", "guitarss": "Prop"})",
                  2.0F},
        TimedCase{"magic_box", R"({"type": "magic_box_controller", "btn": "Prop", "guitarss": "Prop"})",
                  1.6F},
        TimedCase{"new_animator",
                  R"({"type": "new_animator", "shake": "ui_click", "btn": "Prop", "guitarss": "Prop"})",
                  2.5F},
        TimedCase{"testtube",
                  R"({"type": "testtube_animation_controller", "btn": "Prop", "guitarss": "Prop"})", 4.0F},
        TimedCase{"skeleton", R"({"type": "sekeleton_animation", "sekeleton": "ui_click", "btn": "Prop",
                    "guitarss": "Prop"})",
                  1.48F},
        TimedCase{"cauldron", R"({"type": "clickcatal", "btn": "Prop"})", 3.0F},
        TimedCase{
            "lamp",
            R"({"type": "on_click_light", "clicksound": "ui_click", "btn": "Prop", "light": "Prop/Light"})",
            2.0F},
        TimedCase{"books", R"({"type": "books_animation_controller", "btn": "Prop"})", 1.0F},
        TimedCase{"picture", R"({"type": "photo1_change_efffect", "btn": "Prop"})", 1.0F}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.member); });

class PlayingPropTest : public test::PropFixture {};

TEST_F(PlayingPropTest, TheGuitarPlaysItsTuneWithNotesWhileItRocks) {
    scene(object("Guitar", {0, 0},
                 R"({"type": "SpriteRenderer", "sprite": "items/cup"}, )" + box(1.5F, 1.5F) +
                     R"(, {"type": "Animator", "controller": "activities/wiggle"},
                     {"type": "ParticleSystem"}, {"type": "guitar_controller", "tabsound": "ui_click",
                     "forloop": "guitar_tune", "beatparticle": "Guitar", "btn": "Guitar", "guitarss": "Guitar"})"));
    // The JSON lists no AudioSource, so this reference relies on one having been added to the
    // Guitar by the time the scene is up.
    auto& source = *find("Guitar")->getComponent<AudioSource>();
    auto& notes = *find("Guitar")->getComponent<ParticleSystem>();
    auto& rocking = *find("Guitar")->getComponent<Animator>();
    EXPECT_FALSE(notes.isEmitting());
    tap({0, 0});
    EXPECT_EQ(source.clip.name, "guitar_tune");
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(notes.isEmitting());
    EXPECT_TRUE(rocking.getBool("motion"));
    // The tap has already used one frame after the press, so this ends one frame beyond the two
    // seconds the guitar's row gives it.
    stepSeconds(2.0F);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(notes.isEmitting());
    EXPECT_FALSE(rocking.getBool("motion"));
}

// At 60 frames a second the landing is checked 69 frames after the first press, about 1.15 s, but
// only 37 frames, about 0.62 s, after the second. If the second tap had started a new flight, a
// dart needing longer than that would still be in the air.
TEST_F(PlayingPropTest, EachDartTapRestartsTheFlightAndATapInFlightIsIgnored) {
    scene(object("Darts", {0, 0}, box(1.5F, 1.5F) + R"(, {"type": "dart_through_minigame",
                     "dart_through": "Dart", "btn": "Darts"})") +
          object("Dart", {3, 3}, R"({"type": "SpriteRenderer", "sprite": "items/cup"})"));
    tap({0, 0});
    stepSeconds(0.5F);
    const Vec3 midway = find("Dart")->transform().worldPosition();
    // The bounds are the two ends of the flight in x. A dart that had not been thrown would still
    // be at x = 3 and fail the upper one.
    EXPECT_GT(midway.x, -19.61F);
    EXPECT_LT(midway.x, -18.08675F);
    tap({0, 0});
    stepSeconds(0.6F);
    test::expectNear(find("Dart")->transform().worldPosition(), {-18.08675F, 2.096127F, 0});
    test::expectNear(find("Dart")->transform().localScale(), {0.8F, 0.8F, 1});
    tap({0, 0});
    // Read one frame after the new press. A dart that had stayed where it landed would show x =
    // -18.08675 and a scale of 0.8, so both checks below tell a restart from a rest.
    const Vec3 restarted = find("Dart")->transform().worldPosition();
    EXPECT_LT(restarted.x, -19.3F) << "a new flight starts from the thrower's hand";
    EXPECT_GT(find("Dart")->transform().localScale().x, 0.95F);
}

// The two logs share one fire and one flame and take their turns in the loop, so the first has to
// be fully over, with the fire's motion off again, before the second is tried.
TEST_F(PlayingPropTest, ALogInTheFireBlazesItForASecondAndComesBackToItsPile) {
    const std::string log = R"({"type": "SpriteRenderer", "sprite": "items/cup", "sortingOrder": 1}, )" +
                            box(1.0F, 0.6F) + R"(, {"type": "Rigidbody2D", "bodyType": "Kinematic"})";
    scene(object("Fire", {4, 0},
                 box(1.5F, 1.5F, true) + R"(, {"type": "Animator", "controller": "activities/blaze"})") +
          object("Burning", {4, 1}, R"({"type": "SpriteRenderer", "sprite": "effects/flame"})") +
          object("Log 1", {-4, -3},
                 log + R"(, {"type": "wood_controller", "tapsound": "ui_click", "fire": "Fire",
                     "animateroll": "Burning", "bolw": "Log 1"})") +
          object("Log 3", {-2, -3},
                 log + R"(, {"type": "wood_controller3", "tapsound": "ui_click", "fire": "Fire",
                     "animateroll": "Burning", "bolw": "Log 3"})"));
    // The tag is given by code after loading, so it has to be in place before the first log is
    // dragged over the fire.
    find("Fire")->setTag("firebox");
    Animator& fire = *find("Fire")->getComponent<Animator>();
    for (const char* name : {"Log 1", "Log 3"}) {
        SCOPED_TRACE(name);
        const Vec3 pile = find(name)->transform().worldPosition();
        press(pile.xy());
        step();
        moveTo({1, 0});
        step();
        // The finger goes to the middle of the fire's trigger. Two frames follow, so that the
        // log's arrival can be acted on before the checks.
        moveTo({4, 0});
        step(2);
        auto& sprite = *find(name)->getComponent<SpriteRenderer>();
        EXPECT_FLOAT_EQ(sprite.color.a, 0.0F);
        EXPECT_TRUE(fire.getBool("motion"));
        EXPECT_TRUE(find("Burning")->activeSelf());
        // The finger is still down and moves four units away from the fire, so a log that was
        // still being dragged would be well below x = 3.
        moveTo({0, 2});
        step(3);
        EXPECT_TRUE(find(name)->transform().worldPosition().x > 3.0F) << "a burning log does not follow";
        stepSeconds(1.0F);
        EXPECT_FALSE(fire.getBool("motion"));
        test::expectNear(find(name)->transform().worldPosition(), pile);
        EXPECT_FLOAT_EQ(sprite.color.a, 1.0F);
        // The finger has not been lifted since it went down on the pile. Moving it again shows
        // that the old drag does not take hold of the log once it is back and visible.
        moveTo({-1, 2});
        step(3);
        test::expectNear(find(name)->transform().worldPosition(), pile);
        release();
        step();
    }
    // Both logs were loaded with a sorting order of 1, so the difference can only have come from
    // what happened to them in play.
    EXPECT_GT(find("Log 3")->getComponent<SpriteRenderer>()->sortingOrder,
              find("Log 1")->getComponent<SpriteRenderer>()->sortingOrder);
}

struct CounterCase {
    const char* name;
    // The test reads unlockedAfter by the index of each press, so both lists must have the same
    // length.
    std::vector<const char*> presses;  // the raising ("+") and lowering ("-") taps, in order
    std::vector<bool> unlockedAfter;   // the target's collider after each
};

class CounterTest : public test::PropFixture, public ::testing::WithParamInterface<CounterCase> {};

// Reaching two is not enough: the count has to arrive there by a raise. Going down from three to
// two leaves the target locked, and leaving two in either direction locks it again.
TEST_P(CounterTest, TheTargetUnlocksExactlyWhenARaiseBringsTheCountToTwo) {
    // The fixture does not reset this count, so each case relies on the newly loaded scene to
    // start it at zero. TwoRaises, for one, ends with it at two.
    scene(object("Raise", {-3, 0}, box() + R"(, {"type": "jokercolider_on"})") +
          object("Lower", {3, 0}, box() + R"(, {"type": "jokercolider_off"})") +
          object("Joker", {0, 3}, box() + R"(, {"type": "jokercolider_state", "offjoker": "Joker"})"));
    const Collider2D& joker = *find("Joker")->getComponent<Collider2D>();
    EXPECT_FALSE(joker.enabled());
    for (size_t i = 0; i < GetParam().presses.size(); ++i) {
        // The three unit boxes lie apart, so a tap on either counter cannot also land on the
        // joker.
        tap(std::string(GetParam().presses[i]) == "+" ? Vec2{-3, 0} : Vec2{3, 0});
        EXPECT_EQ(joker.enabled(), GetParam().unlockedAfter[i]) << "after tap " << i + 1;
    }
}

// The last case counts -1, 0, 1, 2 and unlocks at its fourth tap. A count that stopped at zero
// would run 0, 1, 2, 3 and unlock one tap too early, so the case shows that negative counts are
// kept.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CounterTest,
    ::testing::Values(CounterCase{"TwoRaises", {"+", "+"}, {false, true}},
                      CounterCase{"RaiseLowerRaise", {"+", "+", "-", "+"}, {false, true, false, true}},
                      CounterCase{"DownToTwoFromAbove", {"+", "+", "+", "-"}, {false, true, false, false}},
                      CounterCase{"BelowZeroAndBack", {"-", "+", "+", "+"}, {false, false, false, true}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

// The old values are written before loading and differ from the expected ones, so a scene that
// reset nothing would show 5 and 7. The recipe step begins at 1 while the stage count begins at 0.
TEST_F(PlayingPropTest, TheRecipeStepAndTheCountersStartAfreshWithTheirScene) {
    state::update = 5;
    c1_stage::i = 7;
    c1_stage::chk = true;
    scene(object("Recipe", {0, 0}, R"({"type": "state"}, {"type": "c1_stage"})") +
          object("Open", {0, 0}, box() + R"(, {"type": "c1_open"})"));
    EXPECT_EQ(state::update, 1);
    EXPECT_EQ(c1_stage::i, 0);
    // Both objects stand at the origin, but only Open has a collider, so it takes the tap. The
    // raise must then show in the shared count and in the component's own show field.
    tap({0, 0});
    EXPECT_EQ(c1_stage::i, 1);
    EXPECT_EQ(find("Recipe")->getComponent<c1_stage>()->show, 1);
}

}  // namespace
}  // namespace sprout::game
