// Clips in memory: building them from samples, the silent stand-in, and WAV files in and out.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/log/log.h"

namespace sprout::audio {
namespace {

// Converts between float samples and the 16-bit interleaved stereo that clips store. The make
// functions fill a Clip and hand it out as a shared pointer to const. Loading passes decoded
// floats through makeClipFromStereo(), or logs the error and falls back to a silent clip, so
// callers get a clip either way. measureLevels() stands apart and works on float buffers directly.
bool endsWith(std::string_view text, std::string_view ending) {
    // std::equal reads as many characters of `text` as `ending` has, so a shorter text must be
    // turned away first.
    if (text.size() < ending.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

int16_t toStoredSample(float sample) {
    const long stored = std::lround(std::clamp(sample, -1.0F, 1.0F) * kStoredFullScale);
    // int16_t ends at 32767, one short of its negative reach, so positive full scale is capped
    // before the cast.
    return static_cast<int16_t>(std::min(stored, 32767L));
}

std::vector<int16_t> toStoredSamples(std::span<const float> samples) {
    std::vector<int16_t> stored(samples.size());
    std::transform(samples.begin(), samples.end(), stored.begin(), toStoredSample);
    return stored;
}

std::vector<float> Clip::floatSamples() const {
    std::vector<float> values(samples.size());
    for (size_t index = 0; index < samples.size(); ++index) values[index] = sampleAt(index);
    return values;
}

ClipPointer makeClipFromMono(std::string name, std::span<const float> mono) {
    Clip clip;
    clip.name = std::move(name);
    clip.samples.resize(mono.size() * kChannelCount);
    for (size_t index = 0; index < mono.size(); ++index) {
        clip.samples[index * 2] = toStoredSample(mono[index]);
        clip.samples[index * 2 + 1] = clip.samples[index * 2];
    }
    return std::make_shared<const Clip>(std::move(clip));
}

ClipPointer makeClipFromStereo(std::string name, std::vector<float> interleavedStereo) {
    Clip clip;
    clip.name = std::move(name);
    // Drops a last sample without a partner, so that the clip holds whole frames: 7 values become
    // 6.
    interleavedStereo.resize(interleavedStereo.size() / kChannelCount * kChannelCount);
    clip.samples = toStoredSamples(interleavedStereo);
    return std::make_shared<const Clip>(std::move(clip));
}

ClipPointer makeSilentClip(std::string name) {
    Clip clip;
    clip.name = std::move(name);
    // 48000 / 20 is 2400 frames, or 4800 samples over both channels.
    clip.samples.assign(static_cast<size_t>(kSampleRate / 20) * kChannelCount, int16_t{0});  // 50 ms
    return std::make_shared<const Clip>(std::move(clip));
}

ClipPointer loadClipFile(const std::string& path) {
    if (!endsWith(path, ".wav")) {
        log::error("Audio: cannot load " + path + ": only WAV files are supported; using silence");
        return makeSilentClip(path);
    }
    std::vector<float> samples;
    std::string error;
    // The mixer steps one clip frame per output frame, so samples are requested at the mixer's own
    // rate.
    if (!platform::decodeWaveFile(path, kSampleRate, samples, error)) {
        log::error("Audio: " + error + "; using silence");
        return makeSilentClip(path);
    }
    return makeClipFromStereo(path, std::move(samples));
}

bool saveClipFile(const Clip& clip, const std::string& path) {
    std::string error;
    if (!platform::writeWaveFile(path, clip.floatSamples(), kSampleRate, error)) {
        log::error("Audio: " + error);
        return false;
    }
    return true;
}

double LevelReport::soundingSeconds() const {
    if (firstSoundingFrame < 0) return 0.0;
    // Both end frames count, hence the + 1: frames 0 to 47999 give exactly 1.0 second.
    return static_cast<double>(lastSoundingFrame - firstSoundingFrame + 1) / kSampleRate;
}

LevelReport measureLevels(std::span<const float> interleavedStereo, float silenceThreshold) {
    LevelReport report;
    // Doubles keep small samples from being lost in the sums of a long buffer.
    double sum = 0.0;
    double squares = 0.0;
    for (size_t index = 0; index < interleavedStereo.size(); ++index) {
        const float sample = interleavedStereo[index];
        const float magnitude = std::fabs(sample);
        report.peak = std::max(report.peak, magnitude);
        sum += sample;
        squares += static_cast<double>(sample) * sample;
        if (magnitude > silenceThreshold) {
            // Either channel can mark a frame as sounding: indexes 6 and 7 both belong to frame 3.
            const auto frame = static_cast<int64_t>(index / kChannelCount);
            if (report.firstSoundingFrame < 0) report.firstSoundingFrame = frame;
            report.lastSoundingFrame = frame;
        }
    }
    // An empty buffer would divide by zero, so its report keeps the default values.
    if (!interleavedStereo.empty()) {
        const auto count = static_cast<double>(interleavedStereo.size());
        report.dcOffset = static_cast<float>(sum / count);
        report.rms = static_cast<float>(std::sqrt(squares / count));
    }
    return report;
}

}  // namespace sprout::audio
