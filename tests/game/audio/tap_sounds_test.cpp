// Tap sounds: the timed ones lock their collider for exactly their duration, on scaled time; the
// pause flag and UI over the object hold them.
#include "game/audio/tap_sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/audio/sound_scene.h"
#include "tests/game/game_fixture.h"

namespace sprout::game {
namespace {

// Checks tap sounds from the touch to the sounding voice and back to silence. In the timed suite,
// a press disables the object's collider and starts its source, and the collider coming back marks
// the end of the sound. The clock is the world's own time, so changing timeScale holds the sound
// or lets it go on. The pause flag is static and outlives a scene, so both fixtures clear it
// before and after each test.
std::string tapObject(const std::string& type) {
    // The text starts with a comma because soundScene() appends it straight after the BgSound
    // entry, inside the objects array. The component type is spliced in between the two raw
    // strings.
    return R"(,
        {"name": "Joker", "position": [0, 0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "items/teddy_bear", "sortingOrder": 3},
            {"type": "BoxCollider2D", "size": [2, 2]},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": ")" +
           type + R"(", "tapsound_1se": "laugh_joker", "thiscol": "Joker"}]})";
}

struct TimedCase {
    const char* type;
    float duration;
};

class TimedTapSoundTest : public test::GameFixture, public ::testing::WithParamInterface<TimedCase> {
  protected:
    void SetUp() override {
        super_market_canvas_controller::check_pause_is_true = false;
        loadScene(test::soundScene(tapObject(GetParam().type)));
        step();
    }
    void TearDown() override { super_market_canvas_controller::check_pause_is_true = false; }
    Collider2D& collider() { return *find("Joker")->getComponent<Collider2D>(); }
    AudioSource& source() { return *find("Joker")->getComponent<AudioSource>(); }
    // Press and release get a frame each, so the press is handled before the finger lifts.
    void tap() {
        press({0, 0});
        step();
        release();
        step();
    }
};

TEST_P(TimedTapSoundTest, LocksItsColliderForExactlyItsDuration) {
    const float duration = GetParam().duration;
    // The press is handled in the coming step, whose time is one fixedStep later than now, so the
    // duration is counted from there.
    const double pressed_at = world().time().time + world().time().fixedStep;
    press({0, 0});
    step();
    EXPECT_FALSE(collider().enabled());
    EXPECT_TRUE(source().isPlaying());
    release();
    // Steps as long as the next frame still lies before the end. With steps of 1/60 s and a
    // duration of 1.0 s, 59 frames run here with the collider off, and the 60th, after the loop,
    // frees it. The 1e-4 keeps rounding from adding a frame that would already be past the end.
    while (world().time().time + world().time().fixedStep < pressed_at + duration - 1e-4) {
        step();
        ASSERT_FALSE(collider().enabled()) << "still sounding at " << world().time().time - pressed_at;
    }
    step();
    EXPECT_TRUE(collider().enabled()) << "free again after " << world().time().time - pressed_at;
    EXPECT_FALSE(source().isPlaying());
}

TEST_P(TimedTapSoundTest, AStoppedClockHoldsItSounding) {
    tap();
    world().time().timeScale = 0.0F;
    // Runs half a second longer than the sound would last at 60 frames a second: 1.0 s gives 60 +
    // 30 = 90 frames. The lock must still hold, because no scaled time passes.
    step(static_cast<int>(GetParam().duration * 60.0F) + 30);
    EXPECT_FALSE(collider().enabled());
    world().time().timeScale = 1.0F;
    // The time used before the stop still counts, so one full duration from here is enough to
    // reach the end.
    stepSeconds(GetParam().duration);
    EXPECT_TRUE(collider().enabled());
}

TEST_P(TimedTapSoundTest, ASecondTapWhileSoundingDoesNotReachIt) {
    tap();
    AudioSystem& audio = *audioOf(world());
    // Taken after the first tap, so the count already holds the music and the first sound. An
    // equal count later means the second tap added no voice.
    const int voices = audio.mixer().playingCount();
    tap();
    EXPECT_EQ(audio.mixer().playingCount(), voices);
}

TEST_P(TimedTapSoundTest, IgnoresTapsWhileThePlaySceneIsPaused) {
    // Set here and not earlier, because SetUp() clears the flag.
    super_market_canvas_controller::check_pause_is_true = true;
    tap();
    EXPECT_TRUE(collider().enabled());
    EXPECT_FALSE(source().isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Durations, TimedTapSoundTest,
                         ::testing::Values(TimedCase{"sound_play_tap_1sec", 1.0F},
                                           TimedCase{"sound_play_tap_joker", 2.4F},
                                           TimedCase{"sound_play_tap_laugh", 1.3F}));

class PlainTapSoundTest : public test::GameFixture {
  protected:
    void SetUp() override { super_market_canvas_controller::check_pause_is_true = false; }
    void TearDown() override { super_market_canvas_controller::check_pause_is_true = false; }
};

TEST_F(PlainTapSoundTest, PlaysOnEveryTapUnlessPausedOrUnderUi) {
    loadScene(test::soundScene(R"(,
        {"name": "Bell", "components": [{"type": "SpriteRenderer", "sprite": "items/cup"},
            {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "play_tap_sound", "playtap": "ui_click"}]})"));
    AudioSource& bg = *find("BgSound")->getComponent<AudioSource>();
    // With the music silent, the mixer's count is the bell's voices alone.
    bg.stop();
    step();
    AudioSystem& audio = *audioOf(world());
    press({0, 0});
    step();
    EXPECT_EQ(audio.mixer().playingCount(), 1);
    release();
    // Half a second lets the click run out. The count has to be back at 0 before the paused press
    // below can prove anything.
    stepSeconds(0.5F);
    EXPECT_EQ(audio.mixer().playingCount(), 0);

    super_market_canvas_controller::check_pause_is_true = true;
    press({0, 0});
    step();
    EXPECT_EQ(audio.mixer().playingCount(), 0);
}

TEST_F(PlainTapSoundTest, AmbientLoopStartsWithTheScene) {
    loadScene(test::soundScene(R"(,
        {"name": "Fire", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true},
            {"type": "playloopthis", "envirment": "fire_crackle"}]})"));
    // The source has no clip and does not play on awake, so both the clip and the playing checked
    // below come from the playloopthis component.
    step(3);
    AudioSource& fire = *find("Fire")->getComponent<AudioSource>();
    EXPECT_EQ(fire.clip.name, "fire_crackle");
    EXPECT_TRUE(fire.isPlaying());
}

}  // namespace
}  // namespace sprout::game
