// Sound in the scene: named clips as scene data, the sound source component, and the audio system
// service that owns the mixer, the library of clips and the output.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/core.h"

namespace sprout {

struct ClipKind {
    static constexpr const char* name = "clip";
};
// A clip of the sound library by name ("placed_wood", "music_home"); empty means none.
using AudioClipName = AssetName<ClipKind>;

class AudioSystem {
  public:
    // Headless runs and tests use the null device, which mixes only when advanced. With
    // `openDeviceLater` the sound device waits for openDevice(): opening one can take tens of
    // milliseconds, and the first frame need not wait for it (sounds asked for before then start
    // as the device opens).
    AudioSystem(const std::string& soundsFolder, bool useNullDevice,
                const audio::SoundLibraryDefinition& library = {}, bool openDeviceLater = false);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    audio::Mixer& mixer() { return mixer_; }
    audio::SoundLibrary& library() { return library_; }
    const audio::SoundLibrary& library() const { return library_; }
    const audio::Mixer& mixer() const { return mixer_; }
    // The null device when the system runs without sound hardware; nullptr otherwise.
    platform::NullAudioDevice* nullDevice() { return null_device_; }
    // Opens the device put off at construction; does nothing once one is open.
    void openDevice();
    // Once per frame: in a headless run the null device mixes the frame's worth of sound.
    void advance(const Time& time);
    audio::ClipPointer clip(const AudioClipName& name) const;

  private:
    audio::Mixer mixer_;
    audio::SoundLibrary library_;
    std::unique_ptr<platform::AudioOutput> output_;
    platform::NullAudioDevice* null_device_ = nullptr;
    bool use_null_device_ = false;
};

AudioSystem* audioOf(World& world);

// Plays clips at its object: one main clip (which may loop) and any number of one-shots over it.
// The source's volume applies to both, now and when it changes later.
class AudioSource : public Component {
  public:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    // Designer values.
    AudioClipName clip;
    float volume = 1.0F;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void play();
    void stop();
    // Plays `oneShot` once over whatever plays, at volume × `volumeScale`; it does not touch `clip`.
    void playOneShot(const AudioClipName& oneShot, float volumeScale = 1.0F);
    // True while the main clip plays (one-shots do not count).
    bool isPlaying() const;
    // Applies changes of `volume`, `mute` and `loop` made to the fields (setters for code).
    void setVolume(float newVolume);
    void setLoop(bool newLoop);
    void setClip(const AudioClipName& newClip) { clip = newClip; }

    static void describe(TypeBuilder<AudioSource>& type);

  private:
    AudioSystem* system() const;
    void applyVolume();

    audio::BusId bus_ = audio::kMainBus;
    bool has_bus_ = false;
    audio::VoiceId voice_;
    float applied_volume_ = -1.0F;
    bool applied_mute_ = false;
};

void registerAudioComponents(TypeRegistry& types);

}  // namespace sprout
