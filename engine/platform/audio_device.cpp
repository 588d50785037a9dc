// The sound output through SDL, the null output for headless runs, and audio file access.
#include "engine/platform/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "engine/log/log.h"

namespace sprout::platform {
namespace {

// Moves mixed sound from a producer to its destination, in stereo float throughout. With a real
// device SDL's audio thread calls back for each buffer and the frame count is shared under the
// device lock; with the null device the caller drives the same producer by asking for frames, on
// its own thread. openAudioOutput tries the first and falls back to the second. The producer is
// held by plain pointer, so it must stay alive until close. The remaining functions load files
// whole and convert between WAV data and that same sample layout.
constexpr int kChannels = 2;

// Shifts bytes out lowest first, so the result does not depend on the host's byte order: value 40
// with size 4 gives 28 00 00 00 in hex. Bits above `size` bytes are dropped.
void appendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int index = 0; index < size; ++index)
        bytes.push_back(static_cast<uint8_t>((value >> (8 * index)) & 0xFF));
}

void appendText(std::vector<uint8_t>& bytes, const char* text) {
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

// ALSA writes its own error lines straight to the terminal while SDL looks for a device (eight of them
// on a machine without a sound card). The game says in one line of its own log what it does instead,
// so ALSA's error report is turned off. SDL loads the same library, so this reaches the copy it uses.
#if defined(__linux__)
void ignoreSystemAudioError(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietenSystemAudioLibrary() {
#if defined(__linux__)
    static const bool quietened = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return false;
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(ErrorHandler);
        auto* set_handler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        if (set_handler == nullptr) return false;
        set_handler(&ignoreSystemAudioError);
        return true;
    }();
    static_cast<void>(quietened);
#endif
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(const AudioOutputDefinition& definition) : definition_(definition) {}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(AudioProducer& producer) {
    close();
    quietenSystemAudioLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no audio system: ") + SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    producer_ = &producer;
    SDL_AudioSpec wanted{};
    wanted.freq = definition_.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = static_cast<Uint16>(std::clamp(definition_.bufferFrames, 64, 8192));
    wanted.callback = &SdlAudioDevice::fillCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer's format holds.
    deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (deviceId_ == 0) {
        failure_ = std::string("cannot open a sound device: ") + SDL_GetError();
        // The audio system stays up: shutting it down waits for SDL's device watch to wake (up to
        // a tenth of a second), and a machine without a sound card has nothing to free.
        subsystemStarted_ = false;
        producer_ = nullptr;
        return false;
    }
    renderedFrames_ = 0;
    log::info("Audio: device open, " + std::to_string(obtained.freq) + " Hz, " +
              std::to_string(obtained.samples) + " frames a buffer");
    SDL_PauseAudioDevice(deviceId_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (deviceId_ != 0) {
        // Closing waits for a callback in progress, so the producer is not called after this.
        SDL_CloseAudioDevice(deviceId_);
        deviceId_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    producer_ = nullptr;
}

int64_t SdlAudioDevice::renderedFrames() const {
    // Without a device no audio thread is running, so no lock is needed. The last count stays
    // readable after close.
    if (deviceId_ == 0) return renderedFrames_;
    SDL_LockAudioDevice(deviceId_);
    const int64_t frames = renderedFrames_;
    SDL_UnlockAudioDevice(deviceId_);
    return frames;
}

// SDL holds the device lock around this call, which is what renderedFrames relies on. `length` is
// in bytes: 4096 bytes are 1024 floats, or 512 stereo frames.
void SdlAudioDevice::fillCallback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const auto sampleCount = static_cast<size_t>(length) / sizeof(float);
    const std::span<float> samples(reinterpret_cast<float*>(stream), sampleCount);
    device->producer_->produceAudio(samples);
    device->renderedFrames_ += static_cast<int64_t>(sampleCount / kChannels);
}

NullAudioDevice::NullAudioDevice(const AudioOutputDefinition& definition) : definition_(definition) {
    // The lower bound of 1 guarantees that each pass of render's loop makes progress.
    definition_.bufferFrames = std::clamp(definition_.bufferFrames, 1, 8192);
}

bool NullAudioDevice::open(AudioProducer& producer) {
    producer_ = &producer;
    renderedFrames_ = 0;
    recording_.clear();
    return true;
}

void NullAudioDevice::close() {
    producer_ = nullptr;
}

void NullAudioDevice::render(int64_t frames) {
    if (producer_ == nullptr) return;
    while (frames > 0) {
        const int64_t blockFrames = std::min<int64_t>(frames, definition_.bufferFrames);
        block_.assign(static_cast<size_t>(blockFrames) * kChannels, 0.0F);
        producer_->produceAudio(block_);
        if (recordingEnabled_) record();
        renderedFrames_ += blockFrames;
        frames -= blockFrames;
    }
}

void NullAudioDevice::record() {
    const auto kept = static_cast<size_t>(std::max(definition_.keptRecordingSeconds, 1)) *
                      static_cast<size_t>(definition_.sampleRate) * kChannels;
    // Trimmed in steps of a quarter of what is kept, so that the samples move now and then rather than
    // with every block, in room reserved once, so that the recording never grows past it.
    const size_t room = kept + kept / 4 + block_.size();
    if (recording_.capacity() < room) recording_.reserve(room);
    if (recording_.size() + block_.size() > room) {
        recording_.erase(recording_.begin(),
                         recording_.begin() + static_cast<std::ptrdiff_t>(recording_.size() - kept));
    }
    recording_.insert(recording_.end(), block_.begin(), block_.end());
}

void NullAudioDevice::renderSeconds(double seconds) {
    // Rounds to the nearest frame, so a product just under a whole number does not lose one.
    render(static_cast<int64_t>(std::llround(seconds * definition_.sampleRate)));
}

std::unique_ptr<AudioOutput> openAudioOutput(AudioProducer& producer,
                                             const AudioOutputDefinition& definition) {
    if (!definition.forceNull) {
        auto device = std::make_unique<SdlAudioDevice>(definition);
        if (device->open(producer)) return device;
        log::warning("Audio: " + device->failure() + "; the game carries on silently");
    } else {
        log::info("Audio: no sound device in use; sound is mixed silently");
    }
    auto device = std::make_unique<NullAudioDevice>(definition);
    device->open(producer);
    return device;
}

bool readAudioAsset(const std::string& path, std::string& contents, std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path + ": " + SDL_GetError();
        return false;
    }
    // Read at once into its full size (the sound files are read before the window opens); then whatever
    // a file without a known size, or one still growing, holds beyond it.
    contents.clear();
    if (const Sint64 size = SDL_RWsize(file); size > 0) {
        contents.resize(static_cast<size_t>(size));
        contents.resize(SDL_RWread(file, contents.data(), 1, contents.size()));
    }
    char buffer[16384];
    for (;;) {
        const size_t read = SDL_RWread(file, buffer, 1, sizeof(buffer));
        if (read == 0) break;
        contents.append(buffer, read);
    }
    SDL_RWclose(file);
    return true;
}

bool decodeWaveFile(const std::string& path, int sampleRate, std::vector<float>& interleavedStereo,
                    std::string& error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot open " + path + ": " + SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close `file`, on failure too, so no path here closes it again.
    if (SDL_LoadWAV_RW(file, 1, &spec, &data, &length) == nullptr) {
        error = "not a readable WAV file " + path + ": " + SDL_GetError();
        return false;
    }
    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels,
                          sampleRate) < 0) {
        error = "cannot convert the sound format of " + path + ": " + SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 16-bit
    // mono turned into float stereo, for example, grows from 2 to 8 bytes a frame.
    std::vector<uint8_t> work(static_cast<size_t>(length) *
                              static_cast<size_t>(std::max(conversion.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    size_t convertedBytes = length;
    // When nothing needs converting, `work` already holds float stereo at the wanted rate and
    // `length` stands.
    if (conversion.needed != 0) {
        conversion.buf = work.data();
        conversion.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&conversion) != 0) {
            error = "cannot convert the sound format of " + path + ": " + SDL_GetError();
            return false;
        }
        convertedBytes = static_cast<size_t>(conversion.len_cvt);
    }
    // Rounds down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept.
    const size_t sampleCount = convertedBytes / sizeof(float) / kChannels * kChannels;
    interleavedStereo.resize(sampleCount);
    std::memcpy(interleavedStereo.data(), work.data(), sampleCount * sizeof(float));
    return true;
}

bool writeWaveFile(const std::string& path, std::span<const float> interleavedStereo, int sampleRate,
                   std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(interleavedStereo.size() * sizeof(int16_t));
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    appendText(bytes, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. One stereo frame adds 4, giving 40.
    appendLittleEndian(bytes, 36 + dataBytes, 4);
    appendText(bytes, "WAVEfmt ");
    appendLittleEndian(bytes, 16, 4);
    appendLittleEndian(bytes, 1, 2);  // PCM
    appendLittleEndian(bytes, kChannels, 2);
    appendLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
    appendLittleEndian(bytes, static_cast<uint32_t>(sampleRate * kChannels * 2), 4);
    appendLittleEndian(bytes, kChannels * 2, 2);
    appendLittleEndian(bytes, 16, 2);
    appendText(bytes, "data");
    appendLittleEndian(bytes, dataBytes, 4);
    for (const float sample : interleavedStereo) {
        // Clamping first keeps loud samples from wrapping around. 0.5 becomes 16384 and -1 becomes
        // -32767, so both directions use the same scale.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767.0F));
        appendLittleEndian(bytes, static_cast<uint16_t>(value), 2);
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    const size_t written = SDL_RWwrite(file, bytes.data(), 1, bytes.size());
    SDL_RWclose(file);
    // A short write is reported as failure, but the partial file stays on disk.
    if (written != bytes.size()) {
        error = "cannot write all of " + path;
        return false;
    }
    return true;
}

}  // namespace sprout::platform
