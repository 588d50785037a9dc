// Switches and state changers, tapped as a child would: lights flipped, effects started and stopped,
// their sounds, the looks stepped through, and the state they come back to when enabled again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/app/engine.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/mechanisms/state_changer_object.h"
#include "game/mechanisms/switcher_object.h"
#include "mechanism_fixture.h"

namespace sprout::test {
namespace {

// A lamp switch at the origin whose light is a separate object.
std::string lamp(const std::string& fields) {
    // The extra fields are pasted straight after the last field of the switch, so a caller's text
    // has to begin with a comma, as in `, "isAlreadyOn": true`; an empty string leaves the
    // defaults. The light is declared inactive, so a light seen active later was turned on by
    // something in the test.
    return R"({"name": "Lamp", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "SwitcherObject", "arrayOfToTurnOn": ["Light"], "tappingSound": "lamp_on")" +
           fields + R"(}]},
             {"name": "Light", "active": false, "position": [0, 2, 0]})";
}

// A tap with running water: the effect is a child of the tap.
std::string waterTap(const std::string& fields) {
    // The water neither loops nor plays on awake, so it runs only when something starts it. Its
    // 1.5 s duration is the length that the burst test below times the sound against.
    return R"({"name": "Tap", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "SwitcherObject", "isParticleSystemBased": true, "arrayOfParticleSystems": ["Tap/Water"],
                 "tappingSound": "tap_water")" +
           fields + R"(}],
              "children": [{"name": "Water", "components": [{"type": "ParticleSystem",
                 "main": {"duration": 1.5, "loop": false, "playOnAwake": false}}]}]})";
}

// Shared lookups for the tests below. Each one searches the scene again by path, so a test has to
// call `start` with its scene text first.
class SwitchTest : public MechanismFixture {
  protected:
    game::SwitcherObject& switcher(const std::string& path) { return component<game::SwitcherObject>(path); }
    // The scene texts declare no AudioSource on a switch or picture; the component under test adds
    // it at start, so this lookup works only once the scene runs.
    AudioSource& ownSource(const std::string& path) { return component<AudioSource>(path); }
    bool lightActive() { return find("Light")->activeSelf(); }
};

// With no extra fields the lamp takes the looping kind by default: one source is started by the
// first tap and stopped by the second, in step with the light and with `isOn`.
TEST_F(SwitchTest, ALoopingLampSwitchFlipsItsLightAndHumsWhileOn) {
    start(lamp(""));
    EXPECT_TRUE(component<Collider2D>("Lamp").isTrigger) << "the switch's box becomes a trigger";
    tap({0, 0});
    EXPECT_TRUE(lightActive());
    EXPECT_TRUE(switcher("Lamp").isOn());
    EXPECT_TRUE(ownSource("Lamp").isPlaying());
    EXPECT_TRUE(ownSource("Lamp").loop) << "the source added at start loops";

    tap({0, 0});
    EXPECT_FALSE(lightActive());
    EXPECT_FALSE(switcher("Lamp").isOn());
    EXPECT_FALSE(ownSource("Lamp").isPlaying());
}

TEST_F(SwitchTest, ASwitchAlreadyOnTurnsOffAtTheFirstTap) {
    start(lamp(R"(, "isAlreadyOn": true)"));
    // The scene text declares the light inactive, so it is lit by hand to match a switch that
    // counts itself as on. Without this the last check could pass on a light that had never been
    // lit.
    find("Light")->setActive(true);
    tap({0, 0});
    EXPECT_FALSE(switcher("Lamp").isOn());
    EXPECT_FALSE(lightActive());
}

// `expectedSounds` is the number of sounds the tap adds, not the total playing. With `storeMusic`
// false the key is never written, which stands for a store nobody has used yet.
struct MusicCase {
    const char* name;
    bool storeMusic;
    int expectedSounds;
};

class PlainSwitchMusicTest : public SwitchTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(PlainSwitchMusicTest, APlainSwitchSoundsOnlyWhenTheStoredMusicKeyIsOne) {
    start(lamp(R"(, "isParticleLoopBased": false)"));
    // The key is written after the scene has started, so the case that expects a sound also shows
    // that the switch notices a value stored later than its own start.
    if (GetParam().storeMusic) settingsOf(world())->setInt("Music", 1);
    // Counting the difference keeps sounds that were already playing out of the result.
    const int before = soundsPlaying();
    tap({0, 0});
    EXPECT_EQ(soundsPlaying() - before, GetParam().expectedSounds);
    EXPECT_TRUE(lightActive()) << "the light flips either way";
}

INSTANTIATE_TEST_SUITE_P(Music, PlainSwitchMusicTest,
                         ::testing::Values(MusicCase{"FreshStore", false, 0}, MusicCase{"MusicOne", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stop is checked with `isEmitting`, so the test asks only that no new water comes out and
// does not depend on particles that are already in the air.
TEST_F(SwitchTest, ATwoStateTapStartsAndStopsItsWater) {
    start(waterTap(""));
    tap({0, 0});
    EXPECT_TRUE(component<ParticleSystem>("Tap/Water").isPlaying());
    EXPECT_TRUE(ownSource("Tap").isPlaying());
    tap({0, 0});
    EXPECT_FALSE(component<ParticleSystem>("Tap/Water").isEmitting());
    EXPECT_FALSE(ownSource("Tap").isPlaying());
}

// The two waits fall on either side of the 1.5 s effect: after 1.0 s the sound must still play,
// and 0.6 s later, past 1.5 s, it must be over. Since the switch stays off, the next tap starts a
// fresh burst instead of acting as the "off" half of a pair.
TEST_F(SwitchTest, AOneOffBurstRestartsOnEveryTapAndItsSoundStopsAfterTheEffect) {
    start(waterTap(R"(, "isParticleLoopBased": false)"));
    tap({0, 0});
    EXPECT_TRUE(component<ParticleSystem>("Tap/Water").isPlaying());
    EXPECT_FALSE(switcher("Tap").isOn()) << "a burst never turns the switch on";
    stepSeconds(1.0F);
    EXPECT_TRUE(ownSource("Tap").isPlaying());
    stepSeconds(0.6F);
    EXPECT_FALSE(ownSource("Tap").isPlaying()) << "the sound lasts the effect's 1.5 s";
    tap({0, 0});
    EXPECT_TRUE(ownSource("Tap").isPlaying());
}

// No particle systems are listed, so there is no duration to end the sound by. The test asks only
// that the tap copes with the empty list and still starts the sound.
TEST_F(SwitchTest, ABurstWithoutEffectsPlaysWithNothingToTimeBy) {
    start(R"({"name": "Tap", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "SwitcherObject", "isParticleSystemBased": true, "isParticleLoopBased": false,
                 "tappingSound": "tap_water"}]})");
    tap({0, 0});
    EXPECT_TRUE(ownSource("Tap").isPlaying());
}

// `hold` is a plain function pointer, so the lambdas in the table cannot capture anything; they
// reach the game through its singletons and statics instead.
struct IgnoredTapCase {
    const char* name;
    Vec2 point;
    void (*hold)();
};

class IgnoredSwitchTapTest : public SwitchTest, public ::testing::WithParamInterface<IgnoredTapCase> {};

// The finger is pressed and not released before the checks, because a camera hold would show only
// while it is down; the state changer's camera test further on sees the flag drop after release.
TEST_P(IgnoredSwitchTapTest, TheTapDoesNothingAndHoldsNoCamera) {
    start(lamp("") + ", " + toy("Ball"));
    // The toy is moved eight units aside so that neither pressed point, x 0 or x 2, lands on it.
    find("Ball")->transform().setWorldPosition({8, 0, 0});
    GetParam().hold();
    press(GetParam().point);
    step();
    EXPECT_FALSE(lightActive());
    EXPECT_FALSE(game::CameraController::stop);
    // The selected item is a static that outlives the scene, so it is cleared here to keep it from
    // reaching the next test.
    game::ItemMover::selectedItem = nullptr;
}

// The first case misses by position: a box one unit wide around the origin reaches x 0.5, and the
// press is at x 2. The others press the centre of the box, so only the flag each one raises can
// explain why the light stays off.
INSTANTIATE_TEST_SUITE_P(
    Taps, IgnoredSwitchTapTest,
    ::testing::Values(
        IgnoredTapCase{"OutsideTheBox", {2, 0}, [] {}},
        IgnoredTapCase{"PanelUp", {0, 0}, [] { game::GameManager::Instance().ForUI = true; }},
        IgnoredTapCase{"DuringALiftRide", {0, 0}, [] { game::GameManager::Instance().ForMiniGame = true; }},
        IgnoredTapCase{
            "Paused", {0, 0}, [] { game::super_market_canvas_controller::check_pause_is_true = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The water does not play on awake, so activating the tap again would not restart it by itself.
// Seeing it play shows that the switch kept its "on" state while disabled and applied it again.
TEST_F(SwitchTest, ASwitchEnabledAgainShowsTheStateItWasLeftIn) {
    start(waterTap(""));
    tap({0, 0});
    find("Tap")->setActive(false);
    EXPECT_FALSE(component<ParticleSystem>("Tap/Water").isPlaying()) << "deactivating stops the effect";
    find("Tap")->setActive(true);
    step();
    EXPECT_TRUE(component<ParticleSystem>("Tap/Water").isPlaying());
    EXPECT_TRUE(ownSource("Tap").isPlaying());
}

// The light is checked between the tap and the call, so the change can only come from
// `CustomCallFromOthers`.
TEST_F(SwitchTest, ADrivenSwitchIgnoresTapsButAnswersItsCaller) {
    start(lamp(R"(, "isWorkingIndependently": false)"));
    tap({0, 0});
    EXPECT_FALSE(lightActive());
    switcher("Lamp").CustomCallFromOthers();
    EXPECT_TRUE(lightActive());
}

// ---- State changers.

std::string picture(int firstIndex, const std::string& extra = "") {
    // `firstIndex` is written as the saved `touchCount`, and `extra` needs a leading comma like
    // the lamp's fields. The picture starts as a ball, which is not in the list, so even the first
    // step is a visible change.
    return R"({"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "items/ball"},
                {"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "StateChangerObject", "isSpriteBased": true, "touchCount": )" +
           std::to_string(firstIndex) +
           R"(, "arrayOfSpritesToChangeWith": ["items/book_mint", "items/book_plum", "items/book_sky"])" +
           extra + "}]}";
}

// The length of `shown` also sets how many times the test taps.
struct StepCase {
    const char* name;
    int firstIndex;
    std::vector<std::string> shown;
};

class StateChangerStepTest : public SwitchTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StateChangerStepTest, EachTapShowsTheNextSpriteAndWrapsAround) {
    const StepCase& c = GetParam();
    start(picture(c.firstIndex));
    std::vector<std::string> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
        tap({0, 0});
        shown.push_back(component<SpriteRenderer>("Picture").sprite.name);
    }
    EXPECT_EQ(shown, c.shown);
}

// The starting count is the index shown by the first tap, so 1 gives plum, sky, then mint again. A
// count outside the list starts over at index 0 and is not wrapped: 7 modulo 3 would be 1 and show
// plum, yet mint is expected.
INSTANTIATE_TEST_SUITE_P(
    Steps, StateChangerStepTest,
    ::testing::Values(StepCase{"FromTheStart",
                               0,
                               {"items/book_mint", "items/book_plum", "items/book_sky", "items/book_mint",
                                "items/book_plum"}},
                      StepCase{"FromTheSecond", 1, {"items/book_plum", "items/book_sky", "items/book_mint"}},
                      StepCase{"FromBelowZero", -2, {"items/book_mint", "items/book_plum"}},
                      StepCase{"FromPastTheEnd", 7, {"items/book_mint", "items/book_plum"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sound and look advance separately. After two taps the sound has gone on and off, while the
// picture has moved from index 0 to index 1, which is plum.
TEST_F(SwitchTest, ALoopingStateChangerStartsAndStopsItsSoundWhileTheLookKeepsStepping) {
    start(picture(0, R"(, "tappingSound": "cooking_sizzle", "isLopping": true)"));
    auto& changer = component<game::StateChangerObject>("Picture");
    tap({0, 0});
    EXPECT_TRUE(changer.isPlaying());
    EXPECT_TRUE(ownSource("Picture").isPlaying());
    tap({0, 0});
    EXPECT_FALSE(changer.isPlaying());
    EXPECT_FALSE(ownSource("Picture").isPlaying());
    EXPECT_EQ(component<SpriteRenderer>("Picture").sprite.name, "items/book_plum");
}

// Three taps leave the look at index 2, sky, and the sound on, since odd taps start it and even
// taps stop it.
TEST_F(SwitchTest, AStateChangerEnabledAgainShowsItsLastLookAndSound) {
    start(picture(0, R"(, "tappingSound": "cooking_sizzle", "isLopping": true)"));
    tap({0, 0});
    tap({0, 0});
    tap({0, 0});
    find("Picture")->setActive(false);
    // Putting the ball back while the object is inactive means that sky can reappear only if the
    // state changer sets it again when enabled.
    component<SpriteRenderer>("Picture").sprite = SpriteName{"items/ball"};
    find("Picture")->setActive(true);
    EXPECT_EQ(component<SpriteRenderer>("Picture").sprite.name, "items/book_sky");
    EXPECT_TRUE(ownSource("Picture").isPlaying());
    tap({0, 0});
    EXPECT_EQ(component<SpriteRenderer>("Picture").sprite.name, "items/book_mint") << "the steps carry on";
}

// Without a sprite list there is no length to wrap by. The tap must leave the picture alone and
// still add exactly one sound.
TEST_F(SwitchTest, AStateChangerWithAnEmptyListOnlySounds) {
    start(R"({"name": "Picture", "components": [{"type": "SpriteRenderer", "sprite": "items/ball"},
                {"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "StateChangerObject", "isSpriteBased": true, "tappingSound": "switch_click"}]})");
    const int before = soundsPlaying();
    tap({0, 0});
    EXPECT_EQ(component<SpriteRenderer>("Picture").sprite.name, "items/ball");
    EXPECT_EQ(soundsPlaying(), before + 1);
}

// `isSpriteBased` is left out, which selects the clip list. The names are looked up as animator
// states, so each clip name has to match a state of the controller; the first tap plays the first
// entry.
TEST_F(SwitchTest, AnAnimatedStateChangerPlaysTheStateNamedLikeEachClip) {
    start(R"({"name": "Net", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
                {"type": "Animator", "controller": "mechanisms/lift_door"},
                {"type": "StateChangerObject", "arrayOfAnimatioinClips": ["lift_door_close", "lift_door_open"]}]})");
    tap({0, 0});
    EXPECT_EQ(component<Animator>("Net").currentStateName(), "lift_door_close");
    tap({0, 0});
    EXPECT_EQ(component<Animator>("Net").currentStateName(), "lift_door_open");
}

// The flag is checked once with the finger down and once after release, each after a step, so the
// hold has to last exactly as long as the touch.
TEST_F(SwitchTest, AStateChangerHoldsTheCameraFromPressToRelease) {
    start(picture(0));
    press({0, 0});
    step();
    EXPECT_TRUE(game::CameraController::stop);
    release();
    step();
    EXPECT_FALSE(game::CameraController::stop);
}

}  // namespace
}  // namespace sprout::test
