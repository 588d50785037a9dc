// The sound source component and the audio system service.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/log/log.h"

namespace sprout {

// Ties scene objects to the mixer. AudioSystem owns the mixer, the clip library and the output,
// and each AudioSource finds it through the world's services. A source opens a bus in awake() and
// gives it back in onDestroy(); its main clip and one-shots both play on that bus, so one bus
// volume governs them together. Only the main clip's voice is remembered. Without an audio system
// or a bus the playing calls do nothing.
AudioSystem::AudioSystem(const std::string& soundsFolder, bool useNullDevice,
                         const audio::SoundLibraryDefinition& library, bool openDeviceLater)
    : use_null_device_(useNullDevice) {
    library_.load(soundsFolder, library);
    if (!openDeviceLater) openDevice();
}

void AudioSystem::openDevice() {
    if (output_) return;
    platform::AudioOutputDefinition definition;
    definition.forceNull = use_null_device_;
    output_ = platform::openAudioOutput(mixer_, definition);
    // The cast looks at what was really opened, which can be the null device even when none was
    // asked for; advance() relies on this pointer.
    null_device_ = dynamic_cast<platform::NullAudioDevice*>(output_.get());
    // A long run without a sound card would otherwise keep every sample it ever mixed.
    if (null_device_ != nullptr && !use_null_device_) null_device_->setRecording(false);
}

AudioSystem::~AudioSystem() {
    // Closed while mixer_ is still alive, because the output was opened on it.
    if (output_) output_->close();
}

void AudioSystem::advance(const Time& time) {
    if (null_device_ != nullptr) null_device_->renderSeconds(time.unscaledDeltaTime);
}

audio::ClipPointer AudioSystem::clip(const AudioClipName& name) const {
    if (name.name.empty()) return nullptr;
    return library_.find(name.name);
}

AudioSystem* audioOf(World& world) {
    return world.findService<AudioSystem>();
}

AudioSystem* AudioSource::system() const {
    return audioOf(world());
}

void AudioSource::awake() {
    if (AudioSystem* audio = system()) {
        bus_ = audio->mixer().openBus();
        has_bus_ = true;
        applyVolume();
    }
}

// Needs awake() to have run, since play() returns early without a bus. Enabling again starts the
// clip from its beginning.
void AudioSource::onEnable() {
    if (playOnAwake && !clip.isNone()) play();
}

void AudioSource::onDisable() {
    // Stopping the whole bus also ends one-shots, whose voice ids are not kept.
    if (AudioSystem* audio = system(); audio != nullptr && has_bus_) audio->mixer().stopBus(bus_);
    voice_ = {};
}

void AudioSource::onDestroy() {
    if (AudioSystem* audio = system(); audio != nullptr && has_bus_) audio->mixer().closeBus(bus_);
    has_bus_ = false;
}

void AudioSource::update() {
    // Code may write `volume` or `mute` directly, as scene scripts always have; follow it here.
    if (volume != applied_volume_ || mute != applied_mute_) applyVolume();
}

void AudioSource::applyVolume() {
    // The raw value is remembered, not the clamped one: a volume of 1.5 sends 1.0 once, and
    // update() then sees no difference instead of posting every frame.
    applied_volume_ = volume;
    applied_mute_ = mute;
    if (AudioSystem* audio = system(); audio != nullptr && has_bus_) {
        audio->mixer().setBusVolume(bus_, mute ? 0.0F : std::clamp(volume, 0.0F, 1.0F));
    }
}

void AudioSource::play() {
    AudioSystem* audio = system();
    if (audio == nullptr || !has_bus_) return;
    if (voice_.isValid()) audio->mixer().stop(voice_);
    voice_ = {};
    if (clip.isNone()) return;
    // Must come before the mixer's play(): a new voice takes its starting gain from the bus volume
    // known at that moment.
    applyVolume();
    voice_ = audio->mixer().play(audio->clip(clip), {.volume = 1.0F, .loop = loop, .bus = bus_});
}

void AudioSource::stop() {
    AudioSystem* audio = system();
    if (audio != nullptr && voice_.isValid()) audio->mixer().stop(voice_);
    voice_ = {};
}

// The scale is the voice's own volume and multiplies the bus volume: 0.5 on a source at 0.8 sounds
// at 0.4.
void AudioSource::playOneShot(const AudioClipName& oneShot, float volumeScale) {
    AudioSystem* audio = system();
    if (audio == nullptr || !has_bus_ || oneShot.isNone()) return;
    applyVolume();
    audio->mixer().play(audio->clip(oneShot), {.volume = volumeScale, .loop = false, .bus = bus_});
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = audioOf(world());
    return audio != nullptr && voice_.isValid() && audio->mixer().isPlaying(voice_);
}

void AudioSource::setVolume(float newVolume) {
    volume = newVolume;
    applyVolume();
}

// The playing voice holds its own copy of the flag and update() does not watch `loop`, so a plain
// write to the field waits for the next play().
void AudioSource::setLoop(bool newLoop) {
    loop = newLoop;
    AudioSystem* audio = system();
    if (audio != nullptr && voice_.isValid()) audio->mixer().setLooping(voice_, loop);
}

void AudioSource::describe(TypeBuilder<AudioSource>& type) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop);
}

void registerAudioComponents(TypeRegistry& types) {
    types.add<AudioSource>("AudioSource");
}

}  // namespace sprout
