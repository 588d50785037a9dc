// Turns a clip recipe into samples.
//
// Each layer expands into instances (one per repeat and per note), each rendered on its own into a
// mono buffer and mixed at its start with its pan. A loop is mixed circularly: whatever rings past
// the end wraps into the start, and the echo and reverb run over the loop once to warm up before
// the pass that is kept, so the last sample leads into the first as if the music never stopped.
#include "engine/audio/synth_render.h"

#include <algorithm>
#include <cmath>
#include <map>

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

float semitoneRatio(float semitones) {
    return std::exp2(semitones / 12.0F);
}

// The attack always completes, and a struck sound (no sustain) rings through its whole decay,
// however short the note it plays.
float effectiveHold(const LayerDefinition& layer, float hold) {
    const EnvelopeDefinition& envelope = layer.envelope;
    return std::max(hold, envelope.sustain <= 0.0F ? envelope.attack + envelope.decay : envelope.attack);
}

float holdTime(const LayerDefinition& layer) {
    return layer.kind == LayerKind::Babble ? babbleDuration(layer.babble)
                                           : effectiveHold(layer, layer.duration);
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
            instances.push_back(
                {&layer, start, holdTime(layer), layer.frequency * pitch, volume, random.nextBits()});
            continue;
        }
        const LayerDefinition& instrument = layer.instrument.front();
        const float transpose = semitoneRatio(layer.transpose) * pitch;
        for (const NoteEvent& event : layer.notes.events) {
            const float noteStart = start + instrument.start + event.beat * secondsPerBeat;
            const float hold = effectiveHold(instrument, event.beats * secondsPerBeat * layer.gate);
            const float noteVolume = volume * instrument.volume * event.velocity;
            if (event.frequencies.empty()) {
                instances.push_back({&instrument, noteStart, hold, instrument.frequency * pitch, noteVolume,
                                     random.nextBits()});
            }
            for (size_t index = 0; index < event.frequencies.size(); ++index) {
                const float strummed = noteStart + layer.strum * static_cast<float>(index);
                instances.push_back({&instrument, strummed, hold, event.frequencies[index] * transpose,
                                     noteVolume, random.nextBits()});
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
    // A tone: unison copies of the waveform, partials and frequency modulation, each rendered a
    // whole note at a time over the note's frequency curve.
    const float highest = 0.42F * kSampleRate;  // what the sample rate holds, with a margin
    std::vector<float> frequencies(count, instance.frequency);
    if (layer.frequencyEnd > 0.0F || layer.vibrato.rate > 0.0F) {
        for (size_t index = 0; index < count; ++index) {
            frequencies[index] = sweptFrequency(instance, static_cast<float>(index) * kSamplePeriod);
        }
    }
    std::vector<float> phaseOffsets;
    if (layer.modulation.ratio > 0.0F && layer.modulation.index > 0.0F) {
        // Sidebands above the highest frequency fold back as harsh whistles; a high note gets only
        // as much modulation as stays below it.
        const float modulatorFrequency = instance.frequency * layer.modulation.ratio;
        const float indexLimit = std::max((highest - instance.frequency) / modulatorFrequency - 1.0F, 0.0F);
        const float indexStart = std::min(layer.modulation.index, indexLimit);
        const float indexEnd =
            std::min(layer.modulation.indexEnd >= 0.0F ? layer.modulation.indexEnd : layer.modulation.index,
                     indexLimit);
        phaseOffsets.assign(count, 0.0F);
        Oscillator modulator(Waveform::Sine, 0.5F, 1, 0.0F);
        modulator.addTo(phaseOffsets, frequencies, {}, layer.modulation.ratio, 1.0F);
        // Depth is in radians of the carrier; the oscillator takes cycles.
        const float holdSamples = std::max(instance.hold, 1e-3F) * kSampleRate;
        for (size_t index = 0; index < count; ++index) {
            const float progress = std::min(static_cast<float>(index) / holdSamples, 1.0F);
            phaseOffsets[index] *= (indexStart + (indexEnd - indexStart) * progress) * (1.0F / 6.2831853F);
        }
    }
    std::fill(output.begin(), output.end(), 0.0F);
    RandomSource random(instance.seed);
    const float unisonGain = 1.0F / std::sqrt(static_cast<float>(layer.unison));
    for (int voice = 0; voice < layer.unison; ++voice) {
        const float spread =
            layer.unison > 1 ? static_cast<float>(voice) / static_cast<float>(layer.unison - 1) - 0.5F : 0.0F;
        Oscillator oscillator(layer.waveform, layer.pulseWidth, random.nextBits(),
                              layer.unison > 1 ? random.nextUnit() : 0.0F);
        oscillator.addTo(output, frequencies, phaseOffsets, semitoneRatio(spread * layer.detune / 100.0F),
                         unisonGain);
    }
    std::vector<float> partialSamples;
    for (const PartialDefinition& partial : layer.partials) {
        // A partial that would fold back above the highest frequency is left out.
        if (instance.frequency * partial.ratio > highest) continue;
        partialSamples.assign(count, 0.0F);
        Oscillator oscillator(Waveform::Sine, 0.5F, 1, 0.0F);
        oscillator.addTo(partialSamples, frequencies, {}, partial.ratio, partial.gain);
        const float decay = partial.decay > 0.0F ? std::exp(-kSamplePeriod / partial.decay) : 1.0F;
        float level = 1.0F;
        for (size_t index = 0; index < count; ++index) {
            output[index] += partialSamples[index] * level;
            level *= decay;
        }
    }
}

void applyFilters(const Instance& instance, std::vector<float>& samples) {
    const LayerDefinition& layer = *instance.layer;
    for (const FilterDefinition& definition : layer.filters) {
        Filter filter(definition.type, definition.cutoff, definition.quality);
        if (definition.cutoffEnd <= 0.0F) {
            filter.process(samples);
            continue;
        }
        // A sweep moves the cutoff every few samples: smooth to the ear, cheap to compute.
        const float sweepTime =
            definition.sweepTime > 0.0F ? definition.sweepTime : std::max(instance.hold, 1e-3F);
        const float ratio = definition.cutoffEnd / definition.cutoff;
        for (size_t start = 0; start < samples.size(); start += kControlInterval) {
            const float progress = std::min(static_cast<float>(start) * kSamplePeriod / sweepTime, 1.0F);
            filter.setCutoff(definition.cutoff * std::pow(ratio, progress));
            const size_t length = std::min<size_t>(kControlInterval, samples.size() - start);
            filter.process(std::span<float>(samples).subspan(start, length));
        }
    }
}

// The level is applied at unit volume: an instance's own volume comes in when it is mixed, so one
// rendering serves every note that differs only in how loud it is.
void applyLevel(const Instance& instance, std::vector<float>& samples) {
    const LayerDefinition& layer = *instance.layer;
    applyEnvelope(layer.envelope, instance.hold, 1.0F, samples);
    if (layer.tremolo.rate > 0.0F && layer.tremolo.depth > 0.0F) {
        for (size_t index = 0; index < samples.size(); ++index) {
            const float wave = sineOfPhase(layer.tremolo.rate * static_cast<float>(index) * kSamplePeriod);
            samples[index] *= 1.0F - layer.tremolo.depth * (0.5F + 0.5F * wave);
        }
    }
}

void renderInstance(const Instance& instance, std::vector<float>& samples) {
    const float seconds = instance.hold + releaseTime(*instance.layer);
    samples.assign(static_cast<size_t>(std::ceil(seconds * kSampleRate)) + 1, 0.0F);
    renderSource(instance, samples);
    // Filters before the envelope so that a resonant filter's ringing is still shaped to silence.
    applyFilters(instance, samples);
    applyLevel(instance, samples);
}

// The mix is kept as two plain channels while instances are added (simple loops the compiler runs
// several samples at a time), and interleaved once at the end.
struct PlanarMix {
    std::vector<float> left;
    std::vector<float> right;
};

void mixInstance(const Instance& instance, const std::vector<float>& samples, bool loop, PlanarMix& mix) {
    // Equal-power pan: a quarter turn of phase from hard left to hard right.
    const float angle = (std::clamp(instance.layer->pan, -1.0F, 1.0F) + 1.0F) * 0.125F;
    const float leftGain =
        sineOfPhase(angle + 0.25F) * 1.41421356F * instance.volume;  // cos, 1 at the centre
    const float rightGain = sineOfPhase(angle) * 1.41421356F * instance.volume;
    const size_t frames = mix.left.size();
    auto frame = static_cast<size_t>(std::lround(instance.start * kSampleRate));
    if (loop) frame %= frames;
    size_t done = 0;
    while (done < samples.size() && frame < frames) {
        // A contiguous run up to the end of the clip; a loop then carries on from its start.
        const size_t length = std::min(samples.size() - done, frames - frame);
        float* const left = mix.left.data() + frame;
        float* const right = mix.right.data() + frame;
        const float* const source = samples.data() + done;
        for (size_t index = 0; index < length; ++index) left[index] += source[index] * leftGain;
        for (size_t index = 0; index < length; ++index) right[index] += source[index] * rightGain;
        done += length;
        frame += length;
        if (!loop) break;
        frame = 0;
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
    DcBlocker() { coefficient_ = 1.0F - std::exp(-2.0F * 3.14159265F * 12.0F * kSamplePeriod); }

    void process(std::span<float> interleaved) {
        float left = left_;
        float right = right_;
        const float coefficient = coefficient_;
        for (size_t index = 0; index + 1 < interleaved.size(); index += 2) {
            left += coefficient * (interleaved[index] - left);
            right += coefficient * (interleaved[index + 1] - right);
            interleaved[index] -= left;
            interleaved[index + 1] -= right;
        }
        left_ = left;
        right_ = right;
    }

  private:
    float coefficient_;
    float left_ = 0.0F;
    float right_ = 0.0F;
};

// Music repeats itself: the same chord on every beat, the same bass note each bar. Renderings are
// kept by what makes them differ (instrument, pitch, length and, for noisy sounds, one of three
// variants taken in turn, as a sampler would), so each is computed once.
class RenderCache {
  public:
    explicit RenderCache(uint64_t seed) : seed_(seed) {}

    const std::vector<float>& render(const Instance& instance) {
        const LayerDefinition& layer = *instance.layer;
        // Only noise and plucked strings are heard to differ between hits; a tone's random unison
        // phases are not.
        const bool random = layer.kind == LayerKind::Noise || layer.kind == LayerKind::Pluck ||
                            layer.waveform == Waveform::Noise;
        const Key key{&layer, instance.frequency, instance.hold,
                      random ? static_cast<uint32_t>(instance.seed % kVariants) : 0U};
        const auto found = renderings_.find(key);
        if (found != renderings_.end()) return found->second;
        Instance variant = instance;
        variant.seed = seed_ ^ (0x9E3779B97F4A7C15ULL * (key.variant + 1)) ^
                       static_cast<uint64_t>(instance.frequency * 1000.0F);
        std::vector<float>& samples = renderings_[key];
        renderInstance(variant, samples);
        return samples;
    }

  private:
    static constexpr uint64_t kVariants = 3;
    struct Key {
        const LayerDefinition* layer;
        float frequency;
        float hold;
        uint32_t variant;
        bool operator<(const Key& other) const {
            if (layer != other.layer) return layer < other.layer;
            if (frequency != other.frequency) return frequency < other.frequency;
            if (hold != other.hold) return hold < other.hold;
            return variant < other.variant;
        }
    };
    uint64_t seed_;
    std::map<Key, std::vector<float>> renderings_;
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
    while (last > kChannelCount && std::fabs(mix[last - 1]) < threshold &&
           std::fabs(mix[last - 2]) < threshold) {
        last -= kChannelCount;
    }
    // Keep a few milliseconds of the quiet tail for the fade to work on.
    mix.resize(std::min(mix.size(), last + size_t{480} * kChannelCount));
}

}  // namespace

std::vector<float> renderClipSamples(const ClipDefinition& clip) {
    const uint64_t seed = clip.seed != 0 ? clip.seed : seedFromName(clip.name);
    RandomSource random(seed);
    std::vector<Instance> instances;
    for (const LayerDefinition& layer : clip.layers) expandLayer(layer, clip, random, instances);

    const float tail = echoTail(clip.echo) + reverbTail(clip.reverb);
    const float seconds = clip.loop || clip.length > 0.0F ? clip.length : contentEnd(instances) + tail;
    const auto frames = std::max<size_t>(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 1);
    PlanarMix planar{std::vector<float>(frames, 0.0F), std::vector<float>(frames, 0.0F)};
    {
        RenderCache cache(seed);
        for (const Instance& instance : instances)
            mixInstance(instance, cache.render(instance), clip.loop, planar);
    }
    std::vector<float> mix(frames * kChannelCount);
    for (size_t frame = 0; frame < frames; ++frame) {
        mix[frame * 2] = planar.left[frame];
        mix[frame * 2 + 1] = planar.right[frame];
    }
    planar = {};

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
