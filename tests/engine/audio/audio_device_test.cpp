// The sound outputs and the audio files: the null device's timing and recording, the SDL device on
// SDL's dummy driver, WAV reading and writing, and what happens with missing or broken files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/log/log.h"
#include "engine/platform/audio_device.h"

namespace sprout::platform {
namespace {

// Writes each block's size into the block, so a test can see how it was asked for sound.
class CountingProducer final : public AudioProducer {
  public:
    // Two floats make one frame, hence the halved size. The size is stored before the fill, so
    // samples hold the number of their block counted from 1: the first block is full of 1.0, the
    // fourth of 4.0.
    void produceAudio(std::span<float> interleavedStereo) override {
        blockSizes.push_back(interleavedStereo.size() / 2);
        for (float& sample : interleavedStereo) sample = static_cast<float>(blockSizes.size());
    }
    // Frames per call, in call order. It has no lock, so with a device that pulls from its own
    // thread it may be read only after that device is closed.
    std::vector<size_t> blockSizes;
};

// The process id keeps test runs going on at the same time out of each other's files. This just
// builds the path; the test creates the file and removes it.
std::filesystem::path temporaryFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("sprout_audio_" + std::to_string(::getpid()) + "_" + name);
}

TEST(NullAudioDevice, PullsInBlocksAndRecordsWhatItPulled) {
    CountingProducer producer;
    NullAudioDevice device({.bufferFrames = 256});
    device.render(100);  // not open: nothing happens
    EXPECT_TRUE(producer.blockSizes.empty());
    ASSERT_TRUE(device.open(producer));
    device.render(1000);
    // 1000 frames are three blocks of 256 and a rest of 232: the last block is cut short, not
    // rounded up.
    EXPECT_EQ(producer.blockSizes, (std::vector<size_t>{256, 256, 256, 232}));
    EXPECT_EQ(device.renderedFrames(), 1000);
    ASSERT_EQ(device.recording().size(), 2000U);
    EXPECT_EQ(device.recording()[0], 1.0F);
    // The last of the 2000 samples belongs to the fourth block, so it carries 4.
    EXPECT_EQ(device.recording()[1999], 4.0F);
    device.renderSeconds(0.5);
    // Half a second at 48000 frames a second adds 24000.
    EXPECT_EQ(device.renderedFrames(), 1000 + 24000);
    device.clearRecording();
    device.setRecording(false);
    // Frames are still pulled and counted with recording off, and clearing the recording did not
    // reset the count: 25000 + 512 = 25512.
    device.render(512);
    EXPECT_TRUE(device.recording().empty());
    EXPECT_EQ(device.renderedFrames(), 25512);
    device.close();
    device.render(512);
    EXPECT_EQ(device.renderedFrames(), 25512);
}

TEST(NullAudioDevice, KeepsTheLastSecondsOfALongRun) {
    // An hour of headless play once kept 1.2 GB of samples; what a check reads is the recent sound.
    CountingProducer producer;
    // At 100 frames a second a block of 100 lasts one second, so a sample's value names the second
    // it was pulled in.
    NullAudioDevice device({.sampleRate = 100, .bufferFrames = 100, .keptRecordingSeconds = 10});
    ASSERT_TRUE(device.open(producer));
    device.renderSeconds(3600);
    constexpr size_t kKept = size_t{10} * 100 * 2;  // ten seconds of stereo samples
    EXPECT_GE(device.recording().size(), kKept);
    // Capacity is the memory really held. The bound is 2000 kept samples, a quarter more as slack,
    // and one block of 200: 2700 in total, against 720000 for the whole hour.
    EXPECT_LE(device.recording().capacity(), kKept * 5 / 4 + size_t{100} * 2);
    EXPECT_EQ(device.recording().back(), 3600.0F);  // the last block pulled, the 3600th
    // Ten blocks back from the end begins block 3600 - 10 + 1 = 3591, so the kept sound has no gap
    // and no reordering.
    EXPECT_EQ(device.recording()[device.recording().size() - kKept], 3591.0F);  // in order
    EXPECT_EQ(device.renderedFrames(), 3600 * 100);
}

TEST(NullAudioDevice, ShowsThatASoundPlayedHowLoudAndHowLong) {
    audio::Mixer mixer;
    // Declared after the mixer and so destroyed before it, while the mixer it pulls from still
    // exists.
    NullAudioDevice device;
    device.open(mixer);
    std::vector<float> mono(static_cast<size_t>(audio::kSampleRate / 4));
    for (size_t index = 0; index < mono.size(); ++index)
        mono[index] = 0.5F * std::sin(static_cast<float>(index) * 0.05F);
    // A tenth of a second of silence first, so that the report has a start to find, at frame 4800.
    device.renderSeconds(0.1);
    mixer.play(audio::makeClipFromMono("tone", mono));
    device.renderSeconds(0.5);
    const audio::LevelReport report = audio::measureLevels(device.recording());
    // Sine samples lie 0.05 radians apart, so one falls within 0.025 of a crest and reaches at
    // least 0.4998.
    EXPECT_NEAR(report.peak, 0.5F, 1e-3F);
    EXPECT_NEAR(report.firstSoundingFrame, audio::kSampleRate * 0.1, 2);
    EXPECT_NEAR(report.soundingSeconds(), 0.25, 0.002);
    EXPECT_NEAR(report.dcOffset, 0.0F, 1e-3F);
}

TEST(AudioOutput, FallsBackToTheNullDeviceWhenAsked) {
    // The captured log is shared between tests; a line left by an earlier one could satisfy the
    // check below.
    log::clearCapture();
    CountingProducer producer;
    const std::unique_ptr<AudioOutput> output = openAudioOutput(producer, {.forceNull = true});
    ASSERT_NE(dynamic_cast<NullAudioDevice*>(output.get()), nullptr);
    EXPECT_TRUE(output->isOpen());
    EXPECT_TRUE(log::captured("Audio: no sound device in use; sound is mixed silently"));
}

TEST(SdlAudioDevice, PullsFromItsOwnThreadOnTheDummyDriver) {
    // SDL reads this variable when its audio starts, so it has to be set before open; the 1
    // replaces a value already there.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    CountingProducer producer;
    SdlAudioDevice device({.bufferFrames = 512});
    if (!device.open(producer)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    // The device runs on its own clock, so the test polls for four blocks of 512. The deadline
    // turns a stalled driver into a failed check instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.renderedFrames() < 2048 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(device.renderedFrames(), 2048);
    device.close();
    // Taken after close, when the audio thread no longer appends to the vector.
    const size_t blocks = producer.blockSizes.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(producer.blockSizes.size(), blocks);  // closed: no more calls
    EXPECT_EQ(producer.blockSizes.front(), 512U);
}

TEST(WaveFiles, WrittenClipReadsBackAtTheEngineFormat) {
    std::vector<float> samples;
    // Different sound on the two sides, so swapped or merged channels would show.
    for (int frame = 0; frame < 4800; ++frame) {
        samples.push_back(0.5F * std::sin(static_cast<float>(frame) * 0.1F));
        samples.push_back(-0.25F);
    }
    const std::string path = temporaryFile("round_trip.wav").string();
    std::string error;
    ASSERT_TRUE(writeWaveFile(path, samples, audio::kSampleRate, error)) << error;
    const audio::ClipPointer clip = audio::loadClipFile(path);
    ASSERT_EQ(clip->frameCount(), 4800U);
    // An odd stride visits left and right samples in turn. The tolerance is about three 16-bit
    // steps of 1/32768.
    for (size_t index = 0; index < samples.size(); index += 37)
        EXPECT_NEAR(clip->sampleAt(index), samples[index], 1e-4F);
    std::filesystem::remove(path);
}

TEST(WaveFiles, MonoAtAnotherRateIsConvertedToStereoAtTheEngineRate) {
    // A 16-bit mono file at 24 kHz, written byte by byte as another tool would.
    const int rate = 24000;
    const int frames = 2400;
    std::string bytes = "RIFF";
    // Wave files store numbers with the low byte first: 24000 is 0x5DC0 and goes out as C0 5D 00
    // 00.
    const auto put = [&bytes](uint32_t value, int size) {
        for (int index = 0; index < size; ++index)
            bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    };
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers after it and 4800 of
    // samples.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // In order: length of the format block, 1 for plain PCM, one channel, frames per second, bytes
    // per second, bytes per frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    for (int frame = 0; frame < frames; ++frame) put(static_cast<uint16_t>(static_cast<int16_t>(8000)), 2);
    const std::filesystem::path path = temporaryFile("mono.wav");
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(path, std::ios::binary) << bytes;

    const audio::ClipPointer clip = audio::loadClipFile(path.string());
    EXPECT_NEAR(clip->durationSeconds(), 0.1, 0.002);
    // The middle lies away from both ends, where a rate conversion may blend with silence; there
    // the constant 8000 has to come out as 0.244.
    const size_t middle = clip->frameCount() / 2;
    EXPECT_NEAR(clip->sampleAt(middle * 2), 8000.0F / 32768.0F, 2e-3F);
    EXPECT_EQ(clip->samples[middle * 2], clip->samples[middle * 2 + 1]);
    std::filesystem::remove(path);
}

TEST(WaveFiles, MissingBrokenOrUnsupportedFileGivesSilenceAndOneClearLine) {
    const std::filesystem::path broken = temporaryFile("broken.wav");
    std::ofstream(broken, std::ios::binary) << "RIFF but not really a wave file";
    const std::string missing = temporaryFile("missing.wav").string();
    // This name and the missing one are never written to disk, so just the broken file needs
    // removing.
    const std::string ogg = temporaryFile("music.ogg").string();
    for (const std::string& path : {missing, broken.string(), ogg}) {
        // Cleared for each path, so the count of one line below belongs to this load alone.
        log::clearCapture();
        const audio::ClipPointer clip = audio::loadClipFile(path);
        ASSERT_NE(clip, nullptr);
        // A failed load still gives a clip with frames in it, which a caller can play without a
        // check of its own.
        EXPECT_GT(clip->frameCount(), 0U);
        EXPECT_EQ(audio::measureLevels(clip->floatSamples()).peak, 0.0F);
        ASSERT_EQ(log::capturedLines().size(), 1U) << path;
        EXPECT_EQ(log::capturedLines()[0].level, log::Level::Error);
        EXPECT_NE(log::capturedLines()[0].text.find(path), std::string::npos) << log::capturedLines()[0].text;
    }
    std::filesystem::remove(broken);
}

}  // namespace
// Clips keep 16-bit samples: the sound keeps its level to half a step, and loud sums cannot wrap.
TEST(StoredSamples, RoundToTheNearestStepAndClampAtFullScale) {
    struct Case {
        float sample;
        int16_t stored;
    };
    // Full scale is lopsided: 1.0 would be 32768, one more than 16 bits hold, and clamps to 32767,
    // while -1.0 fits. The 1.6 steps that become 2, on both sides of zero, rule out plain
    // truncation.
    for (const Case& item :
         {Case{0.0F, 0}, Case{0.5F, 16384}, Case{-0.5F, -16384}, Case{1.0F, 32767}, Case{-1.0F, -32768},
          Case{2.5F, 32767}, Case{-7.0F, -32768}, Case{0.4F / 32768.0F, 0}, Case{1.6F / 32768.0F, 2},
          Case{-1.6F / 32768.0F, -2}}) {
        EXPECT_EQ(audio::toStoredSample(item.sample), item.stored) << item.sample;
    }
    const audio::ClipPointer clip =
        audio::makeClipFromStereo("ramp", {-0.75F, 0.25F, 0.123456F, -0.9F, 0.7F});
    ASSERT_EQ(clip->samples.size(), 4U) << "a left sample without its right is dropped";
    const std::vector<float> heard = clip->floatSamples();
    const std::vector<float> made = {-0.75F, 0.25F, 0.123456F, -0.9F};
    // Rounding to the nearest step is off by half a step at most, which is the tolerance here.
    for (size_t index = 0; index < made.size(); ++index)
        EXPECT_NEAR(heard[index], made[index], 0.5F / audio::kStoredFullScale) << index;
}

}  // namespace sprout::platform
