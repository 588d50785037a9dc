// The sound output: an SDL audio device that pulls mixed sound at low latency, or a null device
// that mixes only when the caller advances time and records what it heard (headless runs, tests).
// Also the audio file access: sound library files, WAV decoding and WAV writing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sprout::platform {

// Whatever makes the sound (the mixer). The output calls it, on the audio thread for a real device,
// to fill interleaved stereo float samples; it must fill every sample it is given.
class AudioProducer {
  public:
    virtual ~AudioProducer() = default;
    virtual void produceAudio(std::span<float> interleavedStereo) = 0;
};

struct AudioOutputDefinition {
    int sampleRate = 48000;
    int bufferFrames = 512;  // about 11 ms at 48 kHz: a tap sounds with the touch
    // Use the null device even when a real one exists (tests, servers, "--mute").
    bool forceNull = false;
    // The null device keeps this much of the latest sound for checks to read (a check listens to a
    // few seconds; a minute took 23 MB of a headless run).
    int keptRecordingSeconds = 10;
};

// A place the mixed sound goes. Open it with a producer, close it before the producer goes away.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual bool open(AudioProducer& producer) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual int sampleRate() const = 0;
    virtual int bufferFrames() const = 0;
    // Frames handed to the producer since the output was opened.
    virtual int64_t renderedFrames() const = 0;
};

// The system's sound device through SDL, always 32-bit float stereo (SDL converts for hardware
// that wants something else).
class SdlAudioDevice final : public AudioOutput {
  public:
    explicit SdlAudioDevice(const AudioOutputDefinition& definition = {});
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Returns false, saying why in failure(), when there is no audio device to be had.
    bool open(AudioProducer& producer) override;
    void close() override;
    bool isOpen() const override { return deviceId_ != 0; }
    int sampleRate() const override { return definition_.sampleRate; }
    int bufferFrames() const override { return definition_.bufferFrames; }
    int64_t renderedFrames() const override;
    // Why the last open failed.
    const std::string& failure() const { return failure_; }

  private:
    static void fillCallback(void* self, uint8_t* stream, int length);

    AudioOutputDefinition definition_;
    AudioProducer* producer_ = nullptr;
    uint32_t deviceId_ = 0;
    bool subsystemStarted_ = false;
    int64_t renderedFrames_ = 0;  // written on the audio thread, read under the device lock
    std::string failure_;
};

// No sound leaves the process. `render` pulls the given number of frames from the producer, as the
// audio thread would, and keeps them so that a test can see what played, how loud and how long.
class NullAudioDevice final : public AudioOutput {
  public:
    explicit NullAudioDevice(const AudioOutputDefinition& definition = {});

    bool open(AudioProducer& producer) override;
    void close() override;
    bool isOpen() const override { return producer_ != nullptr; }
    int sampleRate() const override { return definition_.sampleRate; }
    int bufferFrames() const override { return definition_.bufferFrames; }
    int64_t renderedFrames() const override { return renderedFrames_; }

    // Pulls `frames` frames in blocks of at most `bufferFrames`, like the real device.
    void render(int64_t frames);
    void renderSeconds(double seconds);

    // What was rendered since the last clear, interleaved stereo: the last `keptRecordingSeconds` (up to a
    // quarter more), so that a long headless run does not keep every sample it ever mixed.
    const std::vector<float>& recording() const { return recording_; }
    void clearRecording() { recording_.clear(); }
    // Off keeps headless runs from growing the recording for hours.
    void setRecording(bool enabled) { recordingEnabled_ = enabled; }

  private:
    void record();

    AudioOutputDefinition definition_;
    AudioProducer* producer_ = nullptr;
    int64_t renderedFrames_ = 0;
    bool recordingEnabled_ = true;
    std::vector<float> recording_;
    std::vector<float> block_;
};

// Opens the SDL device, or, when that is impossible or `forceNull` is set, a null device (logging
// which one it is). Never returns null.
std::unique_ptr<AudioOutput> openAudioOutput(AudioProducer& producer,
                                             const AudioOutputDefinition& definition = {});

// Reads a whole audio asset (a sound library file, a WAV) through SDL's file layer, which also
// reaches the packaged assets of a phone build.
bool readAudioAsset(const std::string& path, std::string& contents, std::string& error);

// Decodes a WAV file of any common format into interleaved stereo float at `sampleRate`; mono is
// copied to both sides. On failure returns false with the reason in `error`.
bool decodeWaveFile(const std::string& path, int sampleRate, std::vector<float>& interleavedStereo,
                    std::string& error);

// Writes interleaved stereo float samples as a 16-bit PCM WAV file.
bool writeWaveFile(const std::string& path, std::span<const float> interleavedStereo, int sampleRate,
                   std::string& error);

}  // namespace sprout::platform
