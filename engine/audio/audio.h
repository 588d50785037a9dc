// Sound for the game: clips in memory, the mixer that plays them on the sound device, and the
// library of named clips rendered from the recipes in assets/sounds/ when the game starts.
//
//   audio::SoundLibrary library;
//   library.load(assetFolder + "/sounds");
//   audio::Mixer mixer;
//   auto output = platform::openAudioOutput(mixer);          // output closes before the mixer goes
//   const audio::BusId effects = mixer.openBus();
//   mixer.play(library.find("ui_click"), {.volume = 0.8F, .bus = effects});
//   const audio::VoiceId music = mixer.play(library.find("music_home"), {.loop = true});
//
// The mixer's play/stop/volume calls belong to the main thread; the sound device's thread pulls the
// mix. Every call returns at once: commands reach the mix at the start of its next block.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/platform/audio_device.h"

namespace sprout::audio {

// Samples are kept as 16-bit integers, half the memory of floats and as fine as a sound card plays:
// a tune takes 7 MB, not 14. A stored s stands for s / kStoredFullScale, as in a 16-bit WAV file.
inline constexpr float kStoredFullScale = 32768.0F;
int16_t toStoredSample(float sample);  // rounded, and clamped to the 16 bits
std::vector<int16_t> toStoredSamples(std::span<const float> samples);

// A sound in memory: interleaved stereo samples at kSampleRate.
struct Clip {
    std::string name;
    std::vector<int16_t> samples;  // left, right, left, right, ...; see kStoredFullScale
    bool loops = false;            // made to loop seamlessly (music, running water); a hint for players
    // Set while a background thread still makes `samples`, which nothing may read until the clip is
    // ready; the mixer plays such a clip from its start once it is. Null for a clip whole when made.
    std::shared_ptr<std::atomic<bool>> rendering;

    bool isReady() const { return !rendering || !rendering->load(std::memory_order_acquire); }

    float sampleAt(size_t index) const { return static_cast<float>(samples[index]) / kStoredFullScale; }
    // Every sample as a float in [-1, 1] (checks, saving a file).
    std::vector<float> floatSamples() const;

    size_t frameCount() const { return samples.size() / kChannelCount; }
    double durationSeconds() const { return static_cast<double>(frameCount()) / kSampleRate; }
};
// Clips are shared: the library, the sound sources and the voices playing them all hold one.
using ClipPointer = std::shared_ptr<const Clip>;

// Mono samples are copied to both sides.
ClipPointer makeClipFromMono(std::string name, std::span<const float> mono);
ClipPointer makeClipFromStereo(std::string name, std::vector<float> interleavedStereo);
// The stand-in for a clip that could not be had: a short silence, so callers never hold null.
ClipPointer makeSilentClip(std::string name);

// Loads a WAV file (any common format, converted to the engine's). A missing or broken file, or a
// format the engine cannot read (OGG), logs one error line naming the file and gives a silent clip.
ClipPointer loadClipFile(const std::string& path);
// Writes a clip as a 16-bit WAV file, for listening to what the synthesiser made.
bool saveClipFile(const Clip& clip, const std::string& path);

// How loud some sound is; used by tests and by the level checks of the library.
struct LevelReport {
    float peak = 0.0F;                // largest absolute sample
    float rms = 0.0F;                 // root mean square over all samples
    float dcOffset = 0.0F;            // mean sample value (should be about 0)
    int64_t firstSoundingFrame = -1;  // first frame above the silence threshold, or -1
    int64_t lastSoundingFrame = -1;
    double soundingSeconds() const;  // from the first to the last sounding frame
};
LevelReport measureLevels(std::span<const float> interleavedStereo, float silenceThreshold = 1e-3F);

// A voice is one playing of a clip. Ids of finished voices stay safe to use: they just do nothing.
struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 means "no voice"
    bool isValid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

// A bus groups voices under one volume (a sound source, the music, the effects); bus 0 is always
// open and is the default.
using BusId = uint32_t;
inline constexpr BusId kMainBus = 0;

struct PlayDefinition {
    float volume = 1.0F;
    bool loop = false;
    BusId bus = kMainBus;
    float startSeconds = 0.0F;  // where in the clip to begin
};

struct MixerDefinition {
    int voiceCount = 128;        // voices that can sound at once; more plays steal nothing and fail
    int busCount = 512;          // a bus for every sound source of a busy scene
    int commandCapacity = 4096;  // commands waiting for the audio thread
    float masterVolume = 1.0F;
};

struct MixerState;

// Mixes any number of voices into the output. Voices start with a 2 ms fade-in and stop with a
// 5 ms fade-out, and volume changes glide over one block, so nothing the game does can click.
// The sum goes through a soft limiter: below 0.8 it is untouched, above it bends smoothly to 1.
class Mixer final : public platform::AudioProducer {
  public:
    explicit Mixer(const MixerDefinition& definition = {});
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Playing. A new voice never cuts another: plays of one-shots overlay. Returns an invalid id
    // (after a warning) for a null clip or when every voice is busy.
    VoiceId play(ClipPointer clip, const PlayDefinition& definition = {});
    void stop(VoiceId voice);
    void stopAll();
    // True from `play` until the clip ends (never, for a loop) or `stop`.
    bool isPlaying(VoiceId voice) const;
    // Seconds into the clip the voice has reached, as of the last mixed block.
    double positionSeconds(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);
    void setLooping(VoiceId voice, bool loop);
    int playingCount() const;

    // Buses.
    BusId openBus();
    // Stops the bus's voices and frees it.
    void closeBus(BusId bus);
    void setBusVolume(BusId bus, float volume);
    void stopBus(BusId bus);

    void setMasterVolume(float volume);
    float masterVolume() const;
    // While paused the output is silent and every voice holds its place, to carry on when resumed
    // (the app in the background).
    void setPaused(bool paused);
    bool isPaused() const;

    // The audio thread's side: mixes the next block. Called by the output, not by the game.
    void produceAudio(std::span<float> interleavedStereo) override;

  private:
    std::unique_ptr<MixerState> state_;
};

struct ClipDefinition;

struct SoundLibraryDefinition {
    // The library files in the sounds folder, read in this order; a later clip of the same name wins.
    std::vector<std::string> files = {
        "effects.json",    "voices.json", "music.json", "shell.json",  "mechanisms.json",
        "activities.json", "home.json",   "town.json",  "family.json", "kitchen.json",
    };
    // Threads that render the clips; 0 takes up to four of the machine's. The clips are the same
    // whatever the number.
    int threadCount = 0;
    // Loops at least this many seconds long (the music) are rendered when first asked for, not at
    // load: a tune takes about 80 ms and 14 MB, and a scene needs one. 0 renders everything at load.
    float renderOnFirstUseFrom = 0.0F;
    // Those loops render on a background thread: `find` hands out the clip at once, silent until
    // it is whole (a tune then starts a few frames late rather than stalling a frame). The other
    // clips render in the background from load on, each playable once it is whole.
    bool renderLaterInBackground = false;
    // With the above: that background rendering waits for startBackgroundRendering() (or the first
    // find of a clip that is not whole yet), so it does not take the processor from the first
    // frame's pictures.
    bool holdBackgroundRendering = false;
    // Parse the files on a thread of their own: load returns once they are read (false when one is
    // missing) and every other call waits for the parsing to end, so a window opens meanwhile.
    bool loadInBackground = false;
    // Every clip waits until it is first asked for: a run that plays a few sounds renders only those.
    bool renderEveryClipOnFirstUse = false;
};

// The game's named clips, rendered from recipes (see assets/sounds/README.md for the format).
class SoundLibrary {
  public:
    // Reads and renders every clip. A file or clip with an error is logged (file, clip, field) and
    // left out; returns false when anything was left out. Loading again replaces what was loaded.
    bool load(const std::string& soundsFolder, const SoundLibraryDefinition& definition = {});
    // Same, from JSON text already in memory (tests, tools).
    bool loadText(std::string_view jsonText, std::string_view fileName);
    void unload();

    // The clip of that name; an unknown name logs one error line (once per name) and gives silence.
    // A clip left for first use is rendered now (main thread), or in the background (see above).
    ClipPointer find(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;
    // Starts rendering a clip left for first use on a thread of its own, so that the find that asks
    // for it later only waits for what is left (a loading screen readies the next scene's tune).
    void renderAhead(std::string_view name);
    // Forgets the samples of a clip left for first use (the tune of a scene left behind); voices
    // still playing it keep them until they stop, and the next find renders it again.
    void release(std::string_view name);
    // Forgets the samples of every clip left for first use that no source or voice holds (the tunes
    // of scenes left behind), so a round of the town keeps one or two tunes in memory, not all.
    void releaseUnused();
    // Starts the background rendering that load held back; nothing when none is held.
    void startBackgroundRendering() const;
    // Starts it when held, and waits until every clip it fills is whole.
    void finishRendering() const;
    // The error lines of the last load.
    const std::vector<std::string>& errors() const {
        awaitLoad();
        return errors_;
    }

    SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;
    ~SoundLibrary();

  private:
    struct BackgroundRenderer;
    bool readBook(std::string_view jsonText, std::string_view fileName,
                  std::vector<ClipDefinition>& definitions);
    void addClips(std::vector<ClipDefinition>& definitions, const SoundLibraryDefinition& definition);
    // Parses the books (path, text) read by load and adds their clips.
    bool readAndAdd(const std::vector<std::pair<std::string, std::string>>& books,
                    const SoundLibraryDefinition& definition);
    // Waits for a background load to end.
    void awaitLoad() const;
    void beginHeldRendering() const;
    void logErrors() const;

    mutable std::unordered_map<std::string, ClipPointer> clips_;
    std::unordered_map<std::string, std::shared_ptr<const ClipDefinition>> deferred_;
    std::vector<std::string> errors_;
    mutable std::unordered_map<std::string, ClipPointer> missing_;

    bool render_in_background_ = false;
    // The background run that fills the clips handed out at load; waited for before they go.
    mutable std::future<void> rendering_;
    // Clips held back from rendering until startBackgroundRendering() (handed out already and not
    // ready), with the threads to use.
    mutable std::vector<ClipDefinition> held_;
    mutable std::vector<std::shared_ptr<Clip>> held_shells_;
    int held_threads_ = 1;
    mutable std::unique_ptr<BackgroundRenderer> background_;
    // Clips asked for ahead of time (the loading scene prepares the next scene's tune).
    mutable std::unordered_map<std::string, std::shared_future<ClipPointer>> rendering_ahead_;
    // The files being read in the background, when the load asked for that.
    mutable std::future<void> loading_;
};

}  // namespace sprout::audio
