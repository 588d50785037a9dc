// The mixer's insides: what the main thread knows of each voice slot, what the audio thread plays,
// and the little that passes between them (commands one way; end and position the other way).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/command_queue.h"

namespace sprout::audio {

enum class CommandType { Play, Stop, StopAll, SetVolume, SetLooping, SetBusVolume, StopBus };

struct MixerCommand {
    CommandType type = CommandType::Stop;
    uint32_t slot = 0;  // voice slot, or bus for the bus commands
    uint32_t generation = 0;
    const Clip* clip = nullptr;
    size_t startFrame = 0;
    float value = 0.0F;
    bool flag = false;
    BusId bus = kMainBus;
};

// Main thread only. Holds the voice's clip alive until the audio thread says it is done with it.
struct SlotRecord {
    ClipPointer clip;
    uint32_t generation = 0;
    BusId bus = kMainBus;
    bool stopRequested = false;
};

// Written by the audio thread, read by the main thread.
struct SlotReport {
    std::atomic<uint32_t> endedGeneration{0};
    std::atomic<uint64_t> position{0};
};

// Audio thread only.
struct PlayingVoice {
    const Clip* clip = nullptr;
    uint32_t generation = 0;
    size_t position = 0;
    float volume = 1.0F;
    float gain = 0.0F;  // the gain reached at the end of the last block, for gliding
    bool loop = false;
    BusId bus = kMainBus;
    int fadeIn = 0;    // frames into the fade-in; past its length there is none
    int fadeOut = -1;  // frames left of the fade-out; -1 when not stopping
};

struct MixerState {
    explicit MixerState(const MixerDefinition& definition);

    // Main thread.
    std::vector<SlotRecord> records;
    std::vector<bool> busOpen;
    std::atomic<float> masterVolume;
    std::atomic<bool> paused{false};  // the app is in the background: voices hold where they are
    bool warnedFull = false;
    bool post(const MixerCommand& command);
    bool isSlotFree(uint32_t slot) const;
    bool isRecordPlaying(uint32_t slot) const;

    // Shared.
    std::unique_ptr<SlotReport[]> reports;
    CommandQueue<MixerCommand> commands;

    // Audio thread.
    std::vector<PlayingVoice> voices;
    std::vector<float> busVolumes;
    float masterGain = 1.0F;
    void apply(const MixerCommand& command);
    void endVoice(uint32_t slot);
    void mixVoice(uint32_t slot, std::span<float> output);
};

}  // namespace sprout::audio
