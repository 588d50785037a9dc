// The mixer: voices posted by the main thread, mixed by the audio thread.
//
// Ownership across threads: the main thread keeps each voice's clip alive in its slot record and
// lets go of it only after the audio thread has reported that generation of the slot ended, so the
// audio thread can use a plain pointer and never frees memory.
#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_state.h"
#include "engine/core/assert.h"
#include "engine/log/log.h"

namespace sprout::audio {
namespace {

// Mixes many clips into one stereo stream while two threads cooperate without locks. Mixer's calls
// consult the main thread's own books (records, busOpen) and post commands; produceAudio() applies
// them in order to the audio thread's voices and bus volumes, then mixes. News travels back
// through reports, which hold the last ended generation and the position of each slot. A slot and
// a generation together name one playing of a clip, so a late call with an old VoiceId does not
// reach the slot's next sound.
constexpr int kFadeInFrames = 96;    // 2 ms
constexpr int kFadeOutFrames = 240;  // 5 ms
constexpr float kLimiterThreshold = 0.8F;
constexpr float kFromStored = 1.0F / kStoredFullScale;  // a power of two: exact

// Leaves samples up to the threshold untouched and bends louder ones toward 1.0. The tanh curve
// starts with slope 1, so there is no kink at the threshold: 1.0 becomes 0.8 + 0.2 * tanh(1),
// about 0.952.
float softLimit(float sample) {
    const float magnitude = std::fabs(sample);
    if (magnitude <= kLimiterThreshold) return sample;
    constexpr float kRoom = 1.0F - kLimiterThreshold;
    const float limited = kLimiterThreshold + kRoom * std::tanh((magnitude - kLimiterThreshold) / kRoom);
    return sample < 0.0F ? -limited : limited;
}

}  // namespace

// Each size has a lower bound, so there is at least one voice and one bus. Several members are
// sized or set from records, busOpen and masterVolume, which must therefore be declared before
// them.
MixerState::MixerState(const MixerDefinition& definition)
    : records(static_cast<size_t>(std::max(definition.voiceCount, 1))),
      busOpen(static_cast<size_t>(std::max(definition.busCount, 1)), false),
      masterVolume(std::max(definition.masterVolume, 0.0F)),
      reports(std::make_unique<SlotReport[]>(records.size())),
      commands(static_cast<size_t>(std::max(definition.commandCapacity, 16))),
      voices(records.size()),
      busVolumes(busOpen.size(), 1.0F),
      masterGain(masterVolume.load()) {
    busOpen[kMainBus] = true;
}

// The queue allows a single producer, so the Mixer calls that post must all come from one thread.
bool MixerState::post(const MixerCommand& command) {
    if (commands.push(command)) return true;
    log::warning(
        "Audio: the mixer's command queue is full (is an output pulling sound?); a command was dropped");
    return false;
}

// Generation 0 means the slot has never played. The acquire load pairs with the release store in
// endVoice(): once the match is seen, the audio thread has dropped its clip pointer and the record
// may be overwritten.
bool MixerState::isSlotFree(uint32_t slot) const {
    const SlotRecord& record = records[slot];
    return record.generation == 0 ||
           reports[slot].endedGeneration.load(std::memory_order_acquire) == record.generation;
}

// A requested stop counts at once, though the slot stays taken until the fade-out has finished and
// been reported.
bool MixerState::isRecordPlaying(uint32_t slot) const {
    const SlotRecord& record = records[slot];
    return record.generation != 0 && !record.stopRequested &&
           reports[slot].endedGeneration.load(std::memory_order_acquire) != record.generation;
}

void MixerState::apply(const MixerCommand& command) {
    switch (command.type) {
        case CommandType::Play: {
            PlayingVoice& voice = voices[command.slot];
            voice = {};
            voice.clip = command.clip;
            voice.generation = command.generation;
            voice.position = command.startFrame;
            voice.volume = command.value;
            voice.loop = command.flag;
            voice.bus = command.bus;
            // The fade-in softens the start; the gain itself starts where it belongs.
            voice.gain = command.value * busVolumes[command.bus];
            return;
        }
        case CommandType::Stop: {
            PlayingVoice& voice = voices[command.slot];
            // A fade already under way is left alone; restarting it would make the sound jump back
            // up.
            if (voice.clip != nullptr && voice.generation == command.generation && voice.fadeOut < 0) {
                voice.fadeOut = kFadeOutFrames;
            }
            return;
        }
        case CommandType::SetVolume:
            // The slot may have been given to a newer sound since the command's id was handed out;
            // the generation check drops such late changes.
            if (voices[command.slot].generation == command.generation)
                voices[command.slot].volume = command.value;
            return;
        case CommandType::SetLooping:
            if (voices[command.slot].generation == command.generation)
                voices[command.slot].loop = command.flag;
            return;
        case CommandType::SetBusVolume:
            busVolumes[command.slot] = command.value;
            return;
        case CommandType::StopAll:
        case CommandType::StopBus:
            for (PlayingVoice& voice : voices) {
                // For bus commands the slot field carries the bus number.
                const bool onBus = command.type == CommandType::StopAll || voice.bus == command.slot;
                if (voice.clip != nullptr && onBus && voice.fadeOut < 0) voice.fadeOut = kFadeOutFrames;
            }
            return;
    }
}

// The pointer is cleared before the release store, because from that store on the main thread may
// reuse the slot and free the clip.
void MixerState::endVoice(uint32_t slot) {
    PlayingVoice& voice = voices[slot];
    voice.clip = nullptr;
    reports[slot].endedGeneration.store(voice.generation, std::memory_order_release);
}

void MixerState::mixVoice(uint32_t slot, std::span<float> output) {
    PlayingVoice& voice = voices[slot];
    // A tune still being rendered waits at its start, silent, and begins once it is whole.
    if (!voice.clip->isReady()) return;
    const std::vector<int16_t>& samples = voice.clip->samples;
    const size_t clipFrames = samples.size() / kChannelCount;
    const size_t frames = output.size() / kChannelCount;
    // Glide from the gain of the last block to this block's, so volume changes never step.
    const float targetGain = voice.volume * busVolumes[voice.bus];
    // Going from gain 1.0 to 0.5 over 480 frames lowers it by about 0.00104 per frame. The step is
    // added before use, so the last frame lands on the target.
    const float gainStep = (targetGain - voice.gain) / static_cast<float>(std::max<size_t>(frames, 1));
    float gain = voice.gain;
    // An empty clip ends here; a looping one would otherwise wrap to frame 0 and read samples that
    // do not exist.
    bool ended = clipFrames == 0;
    for (size_t frame = 0; frame < frames && !ended; ++frame) {
        // Tested before reading, which also covers a start frame past the end: a looping voice
        // wraps to 0, any other ends.
        if (voice.position >= clipFrames) {
            if (!voice.loop) {
                ended = true;
                break;
            }
            voice.position = 0;
        }
        gain += gainStep;
        float level = gain;
        if (voice.fadeIn < kFadeInFrames) {
            level *= static_cast<float>(voice.fadeIn) / kFadeInFrames;
            ++voice.fadeIn;
        }
        if (voice.fadeOut >= 0) {
            if (voice.fadeOut == 0) {
                ended = true;
                break;
            }
            // Counts from 240 / 240 down to 1 / 240; the voice ends on the frame that finds 0.
            level *= static_cast<float>(voice.fadeOut) / kFadeOutFrames;
            --voice.fadeOut;
        }
        level *= kFromStored;
        output[frame * 2] += static_cast<float>(samples[voice.position * 2]) * level;
        output[frame * 2 + 1] += static_cast<float>(samples[voice.position * 2 + 1]) * level;
        ++voice.position;
    }
    // Set outright so that rounding in the added steps does not carry over into the next block.
    voice.gain = targetGain;
    // A clip whose last frame falls on the block's edge is reported now, not one block later.
    if (voice.position >= clipFrames && !voice.loop) ended = true;
    reports[slot].position.store(voice.position, std::memory_order_relaxed);
    if (ended) endVoice(slot);
}

Mixer::Mixer(const MixerDefinition& definition) : state_(std::make_unique<MixerState>(definition)) {}

// Defined here, where MixerState is a complete type, as unique_ptr needs to delete it.
Mixer::~Mixer() = default;

// Takes the first free slot and returns its id, or an invalid id when there is no clip, no free
// slot or no room in the queue.
VoiceId Mixer::play(ClipPointer clip, const PlayDefinition& definition) {
    if (clip == nullptr) {
        log::warning("Audio: asked to play no clip");
        return {};
    }
    MixerState& state = *state_;
    SPROUT_ASSERT(definition.bus < state.busOpen.size() && state.busOpen[definition.bus],
                  "play on a closed bus");
    // The bus number later indexes busVolumes on the audio thread, so one that is closed or out of
    // range is replaced by the main bus.
    const BusId bus =
        definition.bus < state.busOpen.size() && state.busOpen[definition.bus] ? definition.bus : kMainBus;
    for (uint32_t slot = 0; slot < state.records.size(); ++slot) {
        if (!state.isSlotFree(slot)) continue;
        SlotRecord& record = state.records[slot];
        uint32_t generation = record.generation + 1;
        // When the 32-bit counter wraps, 0 is skipped because it marks an unused slot.
        if (generation == 0) generation = 1;
        // Negative starts become 0, as a negative value cannot be cast to size_t; 0.5 seconds
        // gives frame 24000.
        const double startFrame = std::max(0.0, static_cast<double>(definition.startSeconds) * kSampleRate);
        MixerCommand command;
        command.type = CommandType::Play;
        command.slot = slot;
        command.generation = generation;
        command.clip = clip.get();
        command.startFrame = static_cast<size_t>(startFrame);
        command.value = std::max(definition.volume, 0.0F);
        command.flag = definition.loop;
        command.bus = bus;
        // The record changes only once the command is queued. If posting fails, the slot stays
        // free and `clip` has not been moved from. Assigning record.clip below releases the slot's
        // previous clip on this thread.
        if (!state.post(command)) return {};
        record.clip = std::move(clip);
        record.generation = generation;
        record.bus = bus;
        record.stopRequested = false;
        state.warnedFull = false;
        return {slot, generation};
    }
    // One warning covers a run of refused sounds; the next successful play rearms it.
    if (!state.warnedFull) {
        log::warning("Audio: every voice is busy; \"" + clip->name + "\" was not played");
        state.warnedFull = true;
    }
    return {};
}

void Mixer::stop(VoiceId voice) {
    MixerState& state = *state_;
    if (!voice.isValid() || voice.slot >= state.records.size()) return;
    SlotRecord& record = state.records[voice.slot];
    if (record.generation != voice.generation || record.stopRequested) return;
    record.stopRequested = true;
    state.post({CommandType::Stop, voice.slot, voice.generation});
}

void Mixer::stopAll() {
    // Marks unused records too, which does no harm: play() clears the flag when it takes a slot.
    for (SlotRecord& record : state_->records) record.stopRequested = true;
    state_->post({CommandType::StopAll});
}

bool Mixer::isPlaying(VoiceId voice) const {
    const MixerState& state = *state_;
    if (!voice.isValid() || voice.slot >= state.records.size()) return false;
    return state.records[voice.slot].generation == voice.generation && state.isRecordPlaying(voice.slot);
}

double Mixer::positionSeconds(VoiceId voice) const {
    const MixerState& state = *state_;
    if (!voice.isValid() || voice.slot >= state.records.size()) return 0.0;
    if (state.records[voice.slot].generation != voice.generation) return 0.0;
    // The audio thread reports once per mixed block, so the position advances in block-sized
    // steps.
    return static_cast<double>(state.reports[voice.slot].position.load(std::memory_order_relaxed)) /
           kSampleRate;
}

// The generation is not compared here; apply() does that on the audio thread.
void Mixer::setVolume(VoiceId voice, float volume) {
    if (!voice.isValid() || voice.slot >= state_->records.size()) return;
    MixerCommand command{CommandType::SetVolume, voice.slot, voice.generation};
    command.value = std::max(volume, 0.0F);
    state_->post(command);
}

void Mixer::setLooping(VoiceId voice, bool loop) {
    if (!voice.isValid() || voice.slot >= state_->records.size()) return;
    MixerCommand command{CommandType::SetLooping, voice.slot, voice.generation};
    command.flag = loop;
    state_->post(command);
}

int Mixer::playingCount() const {
    int count = 0;
    for (uint32_t slot = 0; slot < state_->records.size(); ++slot)
        count += state_->isRecordPlaying(slot) ? 1 : 0;
    return count;
}

BusId Mixer::openBus() {
    MixerState& state = *state_;
    for (BusId bus = 1; bus < state.busOpen.size(); ++bus) {
        if (state.busOpen[bus]) continue;
        state.busOpen[bus] = true;
        // A reused bus still has its last owner's volume, so it is set back to 1.0 ahead of the
        // new owner's commands.
        MixerCommand command{CommandType::SetBusVolume, bus};
        command.value = 1.0F;
        state.post(command);
        return bus;
    }
    log::warning("Audio: every bus is open; using the main bus");
    return kMainBus;
}

void Mixer::closeBus(BusId bus) {
    if (bus == kMainBus || bus >= state_->busOpen.size()) return;
    // Posted before the bus can be opened again, so in the queue it precedes the next owner's
    // sounds and does not stop them.
    stopBus(bus);
    state_->busOpen[bus] = false;
}

void Mixer::setBusVolume(BusId bus, float volume) {
    if (bus >= state_->busOpen.size()) return;
    MixerCommand command{CommandType::SetBusVolume, bus};
    command.value = std::max(volume, 0.0F);
    state_->post(command);
}

void Mixer::stopBus(BusId bus) {
    MixerState& state = *state_;
    if (bus >= state.busOpen.size()) return;
    for (SlotRecord& record : state.records) {
        if (record.bus == bus) record.stopRequested = true;
    }
    state.post({CommandType::StopBus, bus});
}

void Mixer::setMasterVolume(float volume) {
    state_->masterVolume.store(std::max(volume, 0.0F));
}

float Mixer::masterVolume() const {
    return state_->masterVolume.load();
}

// While paused, produceAudio() still takes commands but mixes nothing: voices keep their
// positions, and fades wait for the resume.
void Mixer::setPaused(bool paused) {
    state_->paused.store(paused);
}

bool Mixer::isPaused() const {
    return state_->paused.load();
}

void Mixer::produceAudio(std::span<float> interleavedStereo) {
    MixerState& state = *state_;
    MixerCommand command;
    while (state.commands.pop(command)) state.apply(command);
    // Voices add into the buffer, so it must start at zero; when paused, this is the silence that
    // goes out.
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0F);
    if (state.paused.load(std::memory_order_relaxed)) return;
    bool mixed = false;
    for (uint32_t slot = 0; slot < state.voices.size(); ++slot) {
        if (state.voices[slot].clip == nullptr) continue;
        state.mixVoice(slot, interleavedStereo);
        mixed = true;
    }
    const float target = state.masterVolume.load(std::memory_order_relaxed);
    // Silence stays silence at any gain: with no voice playing the block is left as filled.
    if (!mixed) {
        // With nothing audible the gain can jump, so the next sound does not begin with a leftover
        // ramp.
        state.masterGain = target;
        return;
    }
    const size_t frames = interleavedStereo.size() / kChannelCount;
    const float step = (target - state.masterGain) / static_cast<float>(std::max<size_t>(frames, 1));
    float gain = state.masterGain;
    for (size_t frame = 0; frame < frames; ++frame) {
        gain += step;
        // Limiting comes after the sum and the master gain, where overlaps show: two voices at 0.6
        // make 1.2, which becomes about 0.993.
        interleavedStereo[frame * 2] = softLimit(interleavedStereo[frame * 2] * gain);
        interleavedStereo[frame * 2 + 1] = softLimit(interleavedStereo[frame * 2 + 1] * gain);
    }
    state.masterGain = target;
}

}  // namespace sprout::audio
