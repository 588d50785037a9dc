// Turns a clip recipe into samples.
//
// Each layer expands into instances (one per repeat and per note), each rendered on its own into a
// mono buffer and mixed at its start with its pan. A loop is mixed circularly: whatever rings past
// the end wraps into the start, and the echo and reverb run over the loop once to warm up before
// the pass that is kept, so the last sample leads into the first as if the music never stopped.
#include "engine/audio/synth_render.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/audio/synth_pluck.h"
#include "engine/audio/synth_random.h"

namespace sprout::audio {
namespace {

constexpr int kControlInterval = 32;  // samples between updates of filter sweeps

struct Instance {
    const LayerDefinition* layer = nullptr;
    float start = 0.0F;      // seconds into the clip
    float hold = 0.0F;       // seconds held before the release
    float frequency = 0.0F;  // hertz
    float volume = 1.0F;
    uint64_t seed = 1;
};

float semitoneRatio(float semitones) { return std::exp2(semitones / 12.0F); }

float holdTime(const LayerDefinition& layer) {
    return layer.kind == LayerKind::Babble ? babbleDuration(layer.babble) : layer.duration;
}

// Expands a layer into the instances it plays; `offset`, `pitch` and `volume` come from the layer
// that holds it (a notes layer for an instrument).
void expandLayer(const LayerDefinition& layer, const ClipDefinition& clip, RandomSource& random,
                 std::vector<Instance>& instances) {
    const float secondsPerBeat = 60.0F / clip.tempo;
    for (int repeat = 0; repeat < layer.repeat.count; ++repeat) {
        const float start = layer.start + layer.repeat.interval * static_cast<float>(repeat) +
                            layer.repeat.timeJitter * random.nextUnit();
        const float volume = layer.volume * (1.0F - layer.repeat.volumeJitter * random.nextUnit());
        const float pitch = semitoneRatio(layer.repeat.pitchJitter * random.nextSigned());
        if (layer.kind != LayerKind::Notes) {
            instances.push_back({&layer, start, holdTime(layer), layer.frequency * pitch, volume, random.nextBits()});
            continue;
        }
        const LayerDefinition& instrument = layer.instrument.front();
        const float transpose = semitoneRatio(layer.transpose) * pitch;
        for (const NoteEvent& event : layer.notes.events) {
            const float noteStart = start + instrument.start + event.beat * secondsPerBeat;
            const float hold = event.beats * secondsPerBeat * layer.gate;
            const float noteVolume = volume * instrument.volume * event.velocity;
            if (event.frequencies.empty()) {
                instances.push_back({&instrument, noteStart, hold, instrument.frequency * pitch, noteVolume,
                                     random.nextBits()});
            }
            for (size_t index = 0; index < event.frequencies.size(); ++index) {
                const float strummed = noteStart + layer.strum * static_cast<float>(index);
                instances.push_back({&instrument, strummed, hold, event.frequencies[index] * transpose, noteVolume,
                                     random.nextBits()});
            }
        }
    }
}

float releaseTime(const LayerDefinition& layer) {
    // A string rings on after it is released only as long as its own decay lets it.
    return layer.envelope.release;
}

// The changing settings of a layer at a moment of its instance.
float sweptFrequency(const Instance& instance, float time) {
    const LayerDefinition& layer = *instance.layer;
    float frequency = instance.frequency;
    if (layer.frequencyEnd > 0.0F) {
        const float sweepTime = layer.sweepTime > 0.0F ? layer.sweepTime : std::max(instance.hold, 1e-3F);
        const float progress = std::min(time / sweepTime, 1.0F);
        const float ratio = layer.frequencyEnd / layer.frequency;
        frequency *= std::pow(ratio, progress);
    }
    if (layer.vibrato.rate > 0.0F && time > layer.vibrato.delay) {
        const float fadeIn = std::min((time - layer.vibrato.delay) / 0.2F, 1.0F);
        frequency *= semitoneRatio(layer.vibrato.depth * fadeIn * sineOfPhase(layer.vibrato.rate * time));
    }
    return frequency;
}

void renderSource(const Instance& instance, std::vector<float>& output) {
    const LayerDefinition& layer = *instance.layer;
    const size_t count = output.size();
    switch (layer.kind) {
        case LayerKind::Noise: {
            NoiseSource noise(layer.noiseColor, instance.seed);
            for (float& sample : output) sample = noise.next();
            return;
        }
        case LayerKind::Pluck: {
            PluckedString string(instance.frequency, layer.brightness, layer.ringTime, instance.seed);
            for (float& sample : output) sample = string.next();
            return;
        }
        case LayerKind::Babble: {
            std::vector<float> babble;
            renderBabble(layer.babble, instance.seed, babble);
            std::copy_n(babble.begin(), std::min(babble.size(), count), output.begin());
            std::fill(output.begin() + static_cast<long>(std::min(babble.size(), count)), output.end(), 0.0F);
            return;
        }
        default:
            break;
    }
    // A tone: unison copies of the waveform, partials and frequency modulation.
    RandomSource random(instance.seed);
    std::vector<Oscillator> voices;
    std::vector<float> detuneRatios;
    for (int voice = 0; voice < layer.unison; ++voice) {
        const float spread = layer.unison > 1 ? static_cast<float>(voice) / static_cast<float>(layer.unison - 1) - 0.5F : 0.0F;
        detuneRatios.push_back(semitoneRatio(spread * layer.detune / 100.0F));
        voices.emplace_back(layer.waveform, layer.pulseWidth, random.nextBits(), layer.unison > 1 ? random.nextUnit() : 0.0F);
    }
    const float unisonGain = 1.0F / std::sqrt(static_cast<float>(layer.unison));
    std::vector<Oscillator> partials;
    std::vector<float> partialDecay;
    for (const PartialDefinition& partial : layer.partials) {
        partials.emplace_back(Waveform::Sine, 0.5F, 1, 0.0F);
        partialDecay.push_back(partial.decay > 0.0F ? std::exp(-kSamplePeriod / partial.decay) : 1.0F);
    }
    std::vector<float> partialLevel(layer.partials.size(), 1.0F);
    Oscillator modulator(Waveform::Sine, 0.5F, 1, 0.0F);
    const bool modulated = layer.modulation.ratio > 0.0F && layer.modulation.index > 0.0F;
    const float indexEnd = layer.modulation.indexEnd >= 0.0F ? layer.modulation.indexEnd : layer.modulation.index;
    const float hold = std::max(instance.hold, 1e-3F);
    const bool constantFrequency = layer.frequencyEnd <= 0.0F && layer.vibrato.rate <= 0.0F;
    float frequency = instance.frequency;
    for (size_t index = 0; index < count; ++index) {
        const float time = static_cast<float>(index) * kSamplePeriod;
        if (!constantFrequency) frequency = sweptFrequency(instance, time);
        float phaseOffset = 0.0F;
        if (modulated) {
            const float depth = layer.modulation.index + (indexEnd - layer.modulation.index) * std::min(time / hold, 1.0F);
            // Depth is in radians of the carrier; the oscillator takes cycles.
            phaseOffset = depth * modulator.next(frequency * layer.modulation.ratio) * (1.0F / 6.2831853F);
        }
        float sample = 0.0F;
        for (size_t voice = 0; voice < voices.size(); ++voice) {
            sample += voices[voice].nextModulated(frequency * detuneRatios[voice], phaseOffset);
        }
        sample *= unisonGain;
        for (size_t partial = 0; partial < partials.size(); ++partial) {
            sample += partials[partial].next(frequency * layer.partials[partial].ratio) * layer.partials[partial].gain *
                      partialLevel[partial];
            partialLevel[partial] *= partialDecay[partial];
        }
        output[index] = sample;
    }
}

void applyFilters(const Instance& instance, std::vector<float>& samples) {
    const LayerDefinition& layer = *instance.layer;
    for (const FilterDefinition& definition : layer.filters) {
        Filter filter(definition.type, definition.cutoff, definition.quality);
        const bool sweeps = definition.cutoffEnd > 0.0F;
        const float sweepTime = definition.sweepTime > 0.0F ? definition.sweepTime : std::max(instance.hold, 1e-3F);
        const float ratio = sweeps ? definition.cutoffEnd / definition.cutoff : 1.0F;
        for (size_t index = 0; index < samples.size(); ++index) {
            if (sweeps && index % kControlInterval == 0) {
                const float progress = std::min(static_cast<float>(index) * kSamplePeriod / sweepTime, 1.0F);
                filter.setCutoff(definition.cutoff * std::pow(ratio, progress));
            }
            samples[index] = filter.process(samples[index]);
        }
    }
}

void applyEnvelope(const Instance& instance, std::vector<float>& samples) {
    const LayerDefinition& layer = *instance.layer;
    const bool trembles = layer.tremolo.rate > 0.0F && layer.tremolo.depth > 0.0F;
    for (size_t index = 0; index < samples.size(); ++index) {
        const float time = static_cast<float>(index) * kSamplePeriod;
        float level = envelopeLevel(layer.envelope, time, instance.hold) * instance.volume;
        if (trembles) level *= 1.0F - layer.tremolo.depth * (0.5F + 0.5F * sineOfPhase(layer.tremolo.rate * time));
        samples[index] *= level;
    }
}

void renderInstance(const Instance& instance, std::vector<float>& samples) {
    const float seconds = instance.hold + releaseTime(*instance.layer);
    samples.assign(static_cast<size_t>(std::ceil(seconds * kSampleRate)) + 1, 0.0F);
    renderSource(instance, samples);
    // Filters before the envelope so that a resonant filter's ringing is still shaped to silence.
    applyFilters(instance, samples);
    applyEnvelope(instance, samples);
}

void mixInstance(const Instance& instance, const std::vector<float>& samples, bool loop, std::vector<float>& mix) {
    const float angle = (std::clamp(instance.layer->pan, -1.0F, 1.0F) + 1.0F) * 0.25F;  // quarter turns
    const float leftGain = sineOfPhase(angle + 0.25F) * 1.41421356F;  // cos, 1 at the centre
    const float rightGain = sineOfPhase(angle) * 1.41421356F;
    const size_t frames = mix.size() / kChannelCount;
    auto frame = static_cast<size_t>(std::lround(instance.start * kSampleRate));
    if (loop) frame %= frames;
    for (const float sample : samples) {
        if (frame >= frames) {
            if (!loop) break;
            frame = 0;
        }
        mix[frame * 2] += sample * leftGain;
        mix[frame * 2 + 1] += sample * rightGain;
        ++frame;
    }
}

// Runs a stateful effect over a loop so that its state at the start is the state it reaches at the
// end: first over the loop's last `warmUp` seconds (output thrown away), then over the whole loop.
template <typename Effect>
void processEffect(Effect& effect, std::vector<float>& mix, bool loop, float warmUp) {
    if (loop) {
        const size_t frames = mix.size() / kChannelCount;
        const size_t warmFrames = std::min(frames, static_cast<size_t>(warmUp * kSampleRate));
        std::vector<float> tail(mix.end() - static_cast<long>(warmFrames * kChannelCount), mix.end());
        effect.process(tail);
    }
    effect.process(mix);
}

// Removes any DC the layers left: a slow drift would thump when the clip starts and stops.
class DcBlocker {
public:
    void process(std::span<float> interleaved) {
        for (size_t index = 0; index + 1 < interleaved.size(); index += 2) {
            interleaved[index] = left_.highpass(interleaved[index]);
            interleaved[index + 1] = right_.highpass(interleaved[index + 1]);
        }
    }
    DcBlocker() {
        left_.setCutoff(12.0F);
        right_.setCutoff(12.0F);
    }

private:
    OnePoleFilter left_;
    OnePoleFilter right_;
};

float contentEnd(const std::vector<Instance>& instances) {
    float end = 0.0F;
    for (const Instance& instance : instances) {
        end = std::max(end, instance.start + instance.hold + releaseTime(*instance.layer));
    }
    return end;
}

void fadeEnds(std::vector<float>& mix) {
    const size_t frames = mix.size() / kChannelCount;
    const size_t fadeIn = std::min<size_t>(48, frames / 2);
    const size_t fadeOut = std::min<size_t>(240, frames / 2);
    for (size_t frame = 0; frame < fadeIn; ++frame) {
        const float gain = static_cast<float>(frame) / static_cast<float>(fadeIn);
        mix[frame * 2] *= gain;
        mix[frame * 2 + 1] *= gain;
    }
    for (size_t frame = 0; frame < fadeOut; ++frame) {
        const float gain = static_cast<float>(frame) / static_cast<float>(fadeOut);
        const size_t index = (frames - 1 - frame) * 2;
        mix[index] *= gain;
        mix[index + 1] *= gain;
    }
}

void trimSilence(std::vector<float>& mix, float threshold) {
    size_t last = mix.size();
    while (last > kChannelCount && std::fabs(mix[last - 1]) < threshold && std::fabs(mix[last - 2]) < threshold) {
        last -= kChannelCount;
    }
    // Keep a few milliseconds of the quiet tail for the fade to work on.
    mix.resize(std::min(mix.size(), last + 480 * kChannelCount));
}

}  // namespace

std::vector<float> renderClipSamples(const ClipDefinition& clip) {
    RandomSource random(clip.seed != 0 ? clip.seed : seedFromName(clip.name));
    std::vector<Instance> instances;
    for (const LayerDefinition& layer : clip.layers) expandLayer(layer, clip, random, instances);

    const float tail = echoTail(clip.echo) + reverbTail(clip.reverb);
    const float seconds = clip.loop || clip.length > 0.0F ? clip.length : contentEnd(instances) + tail;
    const auto frames = std::max<size_t>(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 1);
    std::vector<float> mix(frames * kChannelCount, 0.0F);
    std::vector<float> samples;
    for (const Instance& instance : instances) {
        renderInstance(instance, samples);
        mixInstance(instance, samples, clip.loop, mix);
    }

    DcBlocker dcBlocker;
    processEffect(dcBlocker, mix, clip.loop, 0.5F);
    if (clip.echo.delay > 0.0F && clip.echo.mix > 0.0F) {
        Echo echo(clip.echo);
        processEffect(echo, mix, clip.loop, echoTail(clip.echo));
    }
    if (clip.reverb.mix > 0.0F) {
        Reverb reverb(clip.reverb);
        processEffect(reverb, mix, clip.loop, reverbTail(clip.reverb));
    }

    float peak = 0.0F;
    for (const float sample : mix) peak = std::max(peak, std::fabs(sample));
    if (peak > 0.0F) {
        const float gain = clip.peak / peak;
        for (float& sample : mix) sample *= gain;
    }
    if (!clip.loop) {
        if (clip.length <= 0.0F) trimSilence(mix, 1e-4F);
        fadeEnds(mix);
    }
    return mix;
}

}  // namespace sprout::audio
