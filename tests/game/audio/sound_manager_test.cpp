// The sound manager's effects and loop, the music keeper across scenes, and sound that really plays.
#include "game/audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "game/audio/bg_sound_controller.h"
#include "tests/game/audio/sound_scene.h"
#include "tests/game/game_fixture.h"

namespace sprout::game {
namespace {

// Exercises one-shot effects, the loop source and the lasting music object against the null audio
// device. The tests play through the static SoundManager::instance, step the world, then read
// source state, the mixer's voice count or the device's recording. The scene's music starts by
// itself, so tests that measure loudness or count effect voices stop it first and let a frame
// pass.
class SoundManagerTest : public test::GameFixture {
  protected:
    void SetUp() override { loadScene(test::soundScene()); }
    AudioSource& source(const std::string& path) { return *find(path)->getComponent<AudioSource>(); }
    platform::NullAudioDevice& device() { return *audioOf(world())->nullDevice(); }
};

TEST_F(SoundManagerTest, TheLatestSoundManagerToWakeIsTheOneThatPlays) {
    SoundManager* first = SoundManager::instance;
    ASSERT_EQ(first, find("Sounds")->getComponent<SoundManager>());
    GameObject& other = world().createObject("Other Sounds");
    SoundManager& second = other.addComponent<SoundManager>();
    // No step is needed before this check: adding the component wakes it and moves the static
    // instance at once.
    EXPECT_EQ(SoundManager::instance, &second);
}

TEST_F(SoundManagerTest, PlayLoopReplacesTheLoopAndStopLoopClearsIt) {
    SoundManager& sounds = *SoundManager::instance;
    sounds.PlayLoop(AudioClipName{"fire_crackle"});
    step();
    EXPECT_TRUE(source("Sounds/Loop").isPlaying());
    EXPECT_EQ(source("Sounds/Loop").clip.name, "fire_crackle");
    // The first loop is still running here. PlayLoop() has to swap the clip on the same source
    // without a StopLoop() in between.
    sounds.PlayLoop(AudioClipName{"tap_water"});
    step();
    EXPECT_EQ(source("Sounds/Loop").clip.name, "tap_water");
    EXPECT_TRUE(source("Sounds/Loop").isPlaying());
    sounds.StopLoop();
    step();
    EXPECT_FALSE(source("Sounds/Loop").isPlaying());
    EXPECT_TRUE(source("Sounds/Loop").clip.isNone());
}

TEST_F(SoundManagerTest, APlayedEffectReallySoundsAtTheSourceVolume) {
    // Returns the levels of half a second of output holding one effect. The order matters: the
    // music is stopped and a frame runs before the recording is cleared, so what was sounding
    // earlier stays out of the measurement.
    auto loudness = [this](float volume) {
        source("BgSound").stop();
        source("Sounds/Effects").setVolume(volume);
        step();
        device().clearRecording();
        SoundManager::instance->PlayEffect(AudioClipName{"placed_wood"});
        stepSeconds(0.5F);
        return audio::measureLevels(device().recording());
    };
    const audio::LevelReport full = loudness(1.0F);
    const audio::LevelReport half = loudness(0.5F);
    ASSERT_GT(full.rms, 0.001F) << "the effect reached the output";
    // Comparing two runs of the same clip cancels out the clip's own level, so volume 0.5 must
    // give between 0.45 and 0.55 of the full rms. The assertion above keeps the divisor away from
    // zero.
    EXPECT_NEAR(half.rms / full.rms, 0.5F, 0.05F);
    EXPECT_GT(full.soundingSeconds(), 0.05);
    const audio::LevelReport silent = loudness(0.0F);
    EXPECT_LT(silent.peak, 1e-4F);
}

TEST_F(SoundManagerTest, EffectsOverlapInsteadOfCuttingEachOther) {
    source("BgSound").stop();
    step();
    AudioSystem& audio = *audioOf(world());
    const int before = audio.mixer().playingCount();
    SoundManager::instance->PlayEffect(AudioClipName{"placed_wood"});
    SoundManager::instance->PlayEffect(AudioClipName{"placed_glass"});
    step();
    EXPECT_EQ(audio.mixer().playingCount(), before + 2);
}

TEST_F(SoundManagerTest, PlayCherUpPlaysACheerAndTheHitTogether) {
    source("BgSound").stop();
    step();
    AudioSystem& audio = *audioOf(world());
    SoundManager::instance->PlayCherUp();
    step();
    // An absolute count works because the music was stopped and neither child source plays on
    // awake: one voice is the cheer, the other the hit.
    EXPECT_EQ(audio.mixer().playingCount(), 2);
    SoundManager::instance->arrayOfCheerUps.clear();
    SoundManager::instance->PlayCherUp();  // nothing to pick from: nothing plays, nothing breaks
    step();
}

TEST_F(SoundManagerTest, TheMusicKeeperSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    GameObject* music = find("BgSound");
    const ObjectRef keeper(music);
    step(30);
    // This reference is used again after the scene change, which is valid only because the keeper
    // and its source outlive the unload.
    AudioSource& playing = source("BgSound");
    ASSERT_TRUE(playing.isPlaying());
    AudioSystem& audio = *audioOf(world());
    const int voices_before = audio.mixer().playingCount();

    // The reloaded scene brings a BgSound of its own, and the two steps below give that copy time
    // to remove itself.
    world().unloadScene();
    loadScene(test::soundScene());
    step(2);
    EXPECT_EQ(find("BgSound"), keeper.get()) << "the first keeper stays, the new copy is gone";
    size_t keepers = 0;
    // find() yields a single object and could hide a duplicate, so the roots are counted by name.
    for (GameObject* root : world().roots()) keepers += root->name() == "BgSound" ? 1 : 0;
    EXPECT_EQ(keepers, 1U);
    EXPECT_EQ(BgSoundController::Instance(), keeper->getComponent<BgSoundController>());
    EXPECT_TRUE(playing.isPlaying()) << "the music plays on without a restart";
    // The copy's source is set to play on awake too, so an equal count shows that it left no
    // second voice behind.
    EXPECT_EQ(audio.mixer().playingCount(), voices_before);
}

}  // namespace
}  // namespace sprout::game
