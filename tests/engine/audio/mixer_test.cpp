// The mixer heard through the null device: levels, loops, stops, overlays, buses, limiting and the
// hand-off between the game's thread and the audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/log/log.h"

namespace sprout::audio {
namespace {

// Plays clips through a Mixer whose output goes to a NullAudioDevice, which pulls sound only when
// a test renders, so calls fall at exact frames. Tests on the fixture post plays, stops and
// volumes, render some frames, then look up levels in the recording by frame number. Clips of one
// constant value make the expected level simple arithmetic, checked after the fade-in this
// constant measures. The thread test does without the device and mixes on a second thread, so that
// posting and mixing truly overlap.
constexpr int kFadeInFrames = 96;

// Clips keep 16-bit samples: a level that is no multiple of 1/32768 is heard within this of it.
constexpr float kStoredStep = 1.0F / kStoredFullScale;

// A clip holding one value on both sides, so the output level is easy to predict.
ClipPointer constantClip(float value, double seconds, std::string name = "constant") {
    // The cast drops a part of a frame. At 48000 frames a second, 0.1 seconds is 4800 frames and
    // so 9600 samples.
    const auto frames = static_cast<size_t>(seconds * kSampleRate);
    return makeClipFromStereo(std::move(name), std::vector<float>(frames * kChannelCount, value));
}

class MixerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log::clearCapture();
        device.open(mixer);
    }
    void TearDown() override { device.close(); }

    // The left samples of what was rendered since the last clear.
    std::vector<float> left() const {
        // Copies half the recording on each call, so loops over many frames keep the result
        // instead of calling again.
        std::vector<float> samples;
        for (size_t index = 0; index < device.recording().size(); index += 2)
            samples.push_back(device.recording()[index]);
        return samples;
    }
    // Counts from the last clearRecording, not from the start of the test, and does not check the
    // range: the frame must have been rendered.
    float leftAt(size_t frame) const { return device.recording()[frame * 2]; }

    Mixer mixer;
    // Declared after the mixer so that it goes first. Volume changes glide over one block, so the
    // tests that time a glide depend on these 256 frames.
    platform::NullAudioDevice device{{.bufferFrames = 256}};
};

// Expected is the product of the other three, as in 0.6 * 0.5 * 0.5 = 0.15.
struct LevelCase {
    float value;
    float volume;
    float master;
    float expected;
};

class MixerLevelTest : public MixerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MixerLevelTest, PlayedClipReachesTheOutputAtItsVolume) {
    const LevelCase& level = GetParam();
    mixer.setMasterVolume(level.master);
    device.render(256);  // lets the master volume settle before the clip starts
    device.clearRecording();
    mixer.play(constantClip(level.value, 0.5), {.volume = level.volume});
    device.render(2048);
    // A stride of 97 shares no factor with the block size, so the checks fall at different places
    // within the blocks.
    for (size_t frame = kFadeInFrames; frame < 2048; frame += 97) {
        EXPECT_NEAR(leftAt(frame), level.expected, 1e-5F) << "frame " << frame;
        EXPECT_NEAR(device.recording()[frame * 2 + 1], level.expected, 1e-5F);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MixerLevelTest,
                         ::testing::Values(LevelCase{0.5F, 1.0F, 1.0F, 0.5F},
                                           LevelCase{0.5F, 0.5F, 1.0F, 0.25F},
                                           LevelCase{0.6F, 0.5F, 0.5F, 0.15F},
                                           LevelCase{-0.4F, 1.0F, 1.0F, -0.4F},
                                           LevelCase{0.5F, 0.0F, 1.0F, 0.0F}));

TEST_F(MixerTest, StartFadesInWithoutAStep) {
    mixer.play(constantClip(0.5F, 0.5));
    device.render(256);
    EXPECT_EQ(leftAt(0), 0.0F);
    // A rise to 0.5 over 96 frames is about 0.0052 a frame; a clip starting at full level would
    // jump by 0.5 at once, heard as a click.
    for (size_t frame = 1; frame < 256; ++frame)
        EXPECT_LE(std::fabs(leftAt(frame) - leftAt(frame - 1)), 0.5F / kFadeInFrames + 1e-6F);
    EXPECT_NEAR(leftAt(200), 0.5F, 1e-6F);
}

TEST_F(MixerTest, OneShotEndsWithItsClip) {
    const VoiceId voice = mixer.play(constantClip(0.5F, 0.1));  // 4800 frames
    EXPECT_TRUE(mixer.isPlaying(voice));
    device.render(9600);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // The clip's own last frame is still at full level and the next is exactly zero: a one-shot
    // that runs out gets no fade from the mixer.
    EXPECT_NEAR(leftAt(4799), 0.5F, 1e-6F);
    EXPECT_EQ(leftAt(4800), 0.0F);
    const LevelReport report = measureLevels(device.recording());
    EXPECT_NEAR(report.soundingSeconds(), 0.1, 1.0 / kSampleRate * 2);
}

TEST_F(MixerTest, LoopKeepsPlayingPastItsLength) {
    const VoiceId voice = mixer.play(constantClip(0.5F, 0.1), {.loop = true});
    device.renderSeconds(1.05);
    EXPECT_TRUE(mixer.isPlaying(voice));
    const std::vector<float> samples = left();
    // The fade-in must not come back at each wrap. Frame 9695, for one, is 95 frames into the
    // third pass and has to be at full level.
    for (size_t frame = kFadeInFrames; frame < samples.size(); frame += 331)
        EXPECT_NEAR(samples[frame], 0.5F, 1e-6F);
    EXPECT_NEAR(mixer.positionSeconds(voice), 0.05, 1e-3);  // wrapped ten times, half way through again
}

TEST_F(MixerTest, LoopTurnedOffFinishesItsPass) {
    const VoiceId voice = mixer.play(constantClip(0.5F, 0.1), {.loop = true});
    device.render(7200);  // one and a half passes
    // Turned off half way through the second pass, the voice plays the 2400 frames left of it and
    // ends at frame 9600, neither at once nor a pass later.
    mixer.setLooping(voice, false);
    device.render(4800);
    EXPECT_FALSE(mixer.isPlaying(voice));
    EXPECT_NEAR(leftAt(9599), 0.5F, 1e-6F);
    EXPECT_EQ(leftAt(9600), 0.0F);
}

TEST_F(MixerTest, StoppedVoiceFallsSilentSmoothly) {
    const VoiceId voice = mixer.play(constantClip(0.5F, 2.0), {.loop = true});
    device.render(1024);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));  // at once, before the audio thread has seen it
    device.clearRecording();
    device.render(1024);
    const std::vector<float> samples = left();
    // A drop of 0.01 a frame at most means the fall from 0.5 takes at least 50 frames; by frame
    // 300 it has to be over.
    for (size_t frame = 1; frame < samples.size(); ++frame)
        EXPECT_LE(std::fabs(samples[frame] - samples[frame - 1]), 0.01F);
    for (size_t frame = 300; frame < samples.size(); ++frame) ASSERT_EQ(samples[frame], 0.0F);
    EXPECT_EQ(mixer.playingCount(), 0);
}

TEST_F(MixerTest, OneShotsOverlayInsteadOfCutting) {
    const ClipPointer clip = constantClip(0.2F, 0.5);
    const VoiceId first = mixer.play(clip);
    device.render(1000);
    const VoiceId second = mixer.play(clip);
    device.render(1000);
    EXPECT_TRUE(mixer.isPlaying(first));
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_EQ(mixer.playingCount(), 2);
    EXPECT_NEAR(leftAt(500), 0.2F, kStoredStep);
    // Frame 1900 is 900 frames into the second voice, past its fade-in. 0.2 is stored as
    // 6554/32768, 0.4 of a step too high, so two voices together stay within one step.
    EXPECT_NEAR(leftAt(1900), 0.4F, kStoredStep);
}

TEST_F(MixerTest, StaleIdCannotTouchTheVoiceThatReusedItsSlot) {
    const VoiceId old = mixer.play(constantClip(0.3F, 0.01));
    device.render(1024);  // the first voice has ended and its slot is free again
    const VoiceId fresh = mixer.play(constantClip(0.3F, 1.0));
    // Without a reused slot the rest would prove nothing: the old id must be turned away although
    // its slot is in use again.
    ASSERT_EQ(fresh.slot, old.slot);
    mixer.stop(old);
    mixer.setVolume(old, 0.0F);
    device.clearRecording();
    device.render(1024);
    EXPECT_TRUE(mixer.isPlaying(fresh));
    EXPECT_FALSE(mixer.isPlaying(old));
    EXPECT_NEAR(leftAt(1000), 0.3F, kStoredStep);
}

TEST_F(MixerTest, VolumeChangeGlidesOverOneBlock) {
    const VoiceId voice = mixer.play(constantClip(0.5F, 2.0));
    device.render(512);
    mixer.setVolume(voice, 0.2F);
    device.clearRecording();
    device.render(512);
    const std::vector<float> samples = left();
    // Gliding from 0.5 to 0.1 over 256 frames is about 0.0016 a frame, under the bound; an
    // immediate change would be a step of 0.4.
    for (size_t frame = 1; frame < samples.size(); ++frame)
        EXPECT_LE(std::fabs(samples[frame] - samples[frame - 1]), 0.002F);
    EXPECT_NEAR(samples[255], 0.1F, 1e-4F);  // the end of the first block: the glide is complete
    EXPECT_NEAR(samples[511], 0.1F, 1e-6F);
}

TEST_F(MixerTest, PlayFromAPointInTheClip) {
    std::vector<float> ramp;
    // The left side rises with the frame number, so the level heard tells which point of the clip
    // is playing.
    for (int frame = 0; frame < kSampleRate; ++frame) {
        ramp.push_back(static_cast<float>(frame) / kSampleRate);
        ramp.push_back(0.0F);
    }
    const VoiceId voice = mixer.play(makeClipFromStereo("ramp", ramp), {.startSeconds = 0.5F});
    device.render(256);
    EXPECT_NEAR(leftAt(200), 0.5F + 200.0F / kSampleRate, kStoredStep);
    // The position moves by the whole block rendered, 256 frames, not by the frame looked at
    // above.
    EXPECT_NEAR(mixer.positionSeconds(voice), 0.5 + 256.0 / kSampleRate, 1e-9);
}

TEST_F(MixerTest, BusVolumeAndStopReachOnlyTheirVoices) {
    const BusId effects = mixer.openBus();
    ASSERT_NE(effects, kMainBus);
    const VoiceId onBus = mixer.play(constantClip(0.4F, 2.0), {.bus = effects});
    const VoiceId onMain = mixer.play(constantClip(0.1F, 2.0));
    mixer.setBusVolume(effects, 0.5F);
    device.render(1024);
    // The bus volume scales its own voice alone: 0.4 * 0.5 + 0.1 = 0.3.
    EXPECT_NEAR(leftAt(1000), 0.4F * 0.5F + 0.1F, 1e-5F);
    mixer.stopBus(effects);
    EXPECT_FALSE(mixer.isPlaying(onBus));
    EXPECT_TRUE(mixer.isPlaying(onMain));
    device.clearRecording();
    device.render(1024);
    EXPECT_NEAR(leftAt(1000), 0.1F, kStoredStep);
    mixer.closeBus(effects);
    EXPECT_EQ(mixer.openBus(), effects);  // freed for the next source
}

TEST_F(MixerTest, StopAllSilencesEverything) {
    mixer.play(constantClip(0.2F, 2.0), {.loop = true});
    mixer.play(constantClip(0.2F, 2.0));
    device.render(512);
    mixer.stopAll();
    EXPECT_EQ(mixer.playingCount(), 0);
    device.clearRecording();
    device.render(1024);
    // The span counts samples, so 600 skips 300 frames, time for the stopped voices to fade out.
    EXPECT_EQ(measureLevels(std::span(device.recording()).subspan(600)).peak, 0.0F);
}

TEST_F(MixerTest, LoudSumIsLimitedSmoothlyAndQuietOneUntouched) {
    const ClipPointer loud = constantClip(0.7F, 1.0);
    mixer.play(loud);
    mixer.play(loud);  // 1.4 before the limiter
    device.render(1024);
    EXPECT_GT(leftAt(1000), 0.8F);
    // A sum of 1.4 has to stay below full scale, yet still be louder than a single clip at 0.7.
    EXPECT_LT(leftAt(1000), 1.0F);
    mixer.stopAll();
    // Gives the stopped voices time to fade, so that the next clip is measured alone.
    device.render(1024);
    mixer.play(constantClip(0.79F, 1.0));
    device.clearRecording();
    device.render(1024);
    // Just under the level where limiting may show, and right after a loud passage: no lowered
    // gain may linger.
    EXPECT_NEAR(leftAt(1000), 0.79F, kStoredStep);
}

TEST_F(MixerTest, RefusalsAreLoggedAndHarmless) {
    EXPECT_FALSE(mixer.play(nullptr).isValid());
    EXPECT_TRUE(log::captured("Audio: asked to play no clip"));

    // With two voices and nothing rendered, both stay busy, so the third play is refused and does
    // not cut off an older one.
    Mixer small({.voiceCount = 2});
    platform::NullAudioDevice output;
    output.open(small);
    const ClipPointer clip = constantClip(0.1F, 1.0, "busy");
    EXPECT_TRUE(small.play(clip).isValid());
    EXPECT_TRUE(small.play(clip).isValid());
    EXPECT_FALSE(small.play(clip).isValid());
    EXPECT_TRUE(log::captured("Audio: every voice is busy; \"busy\" was not played"));
    // An empty id and ids this mixer did not hand out have to be ignored, even with numbers beyond
    // its two voices.
    small.stop({});
    small.setVolume({7, 3}, 1.0F);
    EXPECT_FALSE(small.isPlaying({99, 1}));
}

TEST(MixerThreads, MixingWhileTheGamePostsNeverLosesAClip) {
    // The audio thread mixes without pause while the game plays, stops and drops its clips as fast
    // as it can; a clip freed while still mixed shows up under the address sanitizer.
    Mixer mixer;
    std::atomic<bool> running{true};
    // Counts mixed blocks, so the test fails if the audio thread did no work at all.
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        std::vector<float> block(512);
        while (running.load()) {
            mixer.produceAudio(block);
            blocks.fetch_add(1);
        }
    });
    std::vector<VoiceId> voices;
    for (int round = 0; round < 20000; ++round) {
        const VoiceId voice =
            mixer.play(constantClip(0.01F, 0.002 + 0.001 * (round % 7)), {.loop = round % 3 == 0});
        if (voice.isValid()) voices.push_back(voice);
        // Loops do not end by themselves; stopping the oldest beyond twenty keeps them from taking
        // up every voice.
        if (voices.size() > 20) {
            mixer.stop(voices.front());
            voices.erase(voices.begin());
        }
        if (round % 1000 == 0) std::this_thread::yield();
    }
    mixer.stopAll();
    running.store(false);
    // The thread uses the mixer and the counters by reference, so it must have ended before they
    // are read for the last time and destroyed.
    audio.join();
    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(mixer.playingCount(), 0);
}

}  // namespace
}  // namespace sprout::audio

namespace sprout::audio {
namespace {

// A tune handed out while a background thread still renders it waits, silent, at its start.
TEST_F(MixerTest, ClipStillRenderingWaitsSilentlyAndStartsFromItsBeginningWhenWhole) {
    // Kept here as a changeable clip, so the test can fill in the samples later, as a renderer
    // would.
    auto clip = std::make_shared<Clip>();
    clip->name = "tune";
    clip->loops = true;
    // Full length from the start, so that filling it later writes in place and does not move the
    // samples.
    clip->samples.assign(size_t{4800} * kChannelCount, int16_t{0});
    clip->rendering = std::make_shared<std::atomic<bool>>(true);
    const VoiceId voice = mixer.play(clip, {.loop = true});
    device.render(2400);
    EXPECT_EQ(measureLevels(device.recording()).peak, 0.0F);
    EXPECT_TRUE(mixer.isPlaying(voice));
    // The voice stays alive but does not advance: 2400 frames have gone by and it is still at the
    // start.
    EXPECT_EQ(mixer.positionSeconds(voice), 0.0);

    std::fill(clip->samples.begin(), clip->samples.end(), toStoredSample(0.5F));
    // Cleared after the samples are written; the other way round, a mixer on another thread could
    // read a clip filled in part.
    clip->rendering->store(false);
    device.clearRecording();
    device.render(2400);
    EXPECT_NEAR(leftAt(2000), 0.5F, 1e-6F) << "past the fade-in, at full level";
    EXPECT_NEAR(mixer.positionSeconds(voice), 0.05, 0.01);
}

}  // namespace
}  // namespace sprout::audio
