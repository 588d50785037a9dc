// Oscillators for the synthesiser: sine, triangle, pulse, saw and three colours of noise.
#include "engine/audio/synth_oscillator.h"

namespace sprout::audio {
namespace {

// Everything below is written without branches so the compiler can work on several samples at once.

// The polyBLEP residual: smooths the step of a discontinuity spread over one sample either side.
inline float polyBlep(float phase, float increment, float inverseIncrement) {
    const float early = phase * inverseIncrement;
    const float late = (phase - 1.0F) * inverseIncrement;
    const float rising = phase < increment ? early + early - early * early - 1.0F : 0.0F;
    const float falling = phase > 1.0F - increment ? late * late + late + late + 1.0F : 0.0F;
    return rising + falling;
}

// The fractional part, for phases of either sign.
inline float wrapPhase(float phase) {
    const float fraction = phase - static_cast<float>(static_cast<int>(phase));
    return fraction < 0.0F ? fraction + 1.0F : fraction;
}

// sin(2 pi phase) for a phase in [0, 1): fold to [0, 1/4] around the quarter points, then an odd
// polynomial, then the sign back.
inline float sineOfWrappedPhase(float phase) {
    const float centred = 0.5F - phase;
    const float distance = std::fabs(centred);
    const float folded = std::min(distance, 0.5F - distance);
    const float y = folded * 6.28318530717958647692F;
    const float y2 = y * y;
    const float sine =
        y * (1.0F + y2 * (-1.0F / 6.0F + y2 * (1.0F / 120.0F + y2 * (-1.0F / 5040.0F + y2 / 362880.0F))));
    return std::copysign(sine, centred);
}

template <Waveform kind>
inline float shape(float phase, float increment, float pulseWidth) {
    if constexpr (kind == Waveform::Sine) {
        return sineOfWrappedPhase(phase);
    } else if constexpr (kind == Waveform::Triangle) {
        // The naive triangle's harmonics already fall 12 dB an octave: aliasing stays inaudible.
        return 1.0F - 4.0F * std::fabs(phase - 0.5F);
    } else if constexpr (kind == Waveform::Square) {
        const float inverse = 1.0F / increment;
        float value = phase < pulseWidth ? 1.0F : -1.0F;
        value += polyBlep(phase, increment, inverse);
        value -= polyBlep(wrapPhase(phase + 1.0F - pulseWidth), increment, inverse);
        // Remove the DC that an asymmetric pulse carries.
        return value - (2.0F * pulseWidth - 1.0F);
    } else {
        return 2.0F * phase - 1.0F - polyBlep(phase, increment, 1.0F / increment);
    }
}

}  // namespace

NoiseSource::NoiseSource(NoiseColor color, uint64_t seed) : color_(color), random_(seed) {}

float NoiseSource::next() {
    const float white = random_.nextSigned();
    switch (color_) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink: {
            // Paul Kellet's refined pink filter; the sum is scaled back to about unit peak.
            pink_[0] = 0.99886F * pink_[0] + white * 0.0555179F;
            pink_[1] = 0.99332F * pink_[1] + white * 0.0750759F;
            pink_[2] = 0.96900F * pink_[2] + white * 0.1538520F;
            pink_[3] = 0.86650F * pink_[3] + white * 0.3104856F;
            pink_[4] = 0.55000F * pink_[4] + white * 0.5329522F;
            pink_[5] = -0.7616F * pink_[5] - white * 0.0168980F;
            const float pink =
                pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + white * 0.5362F;
            pink_[6] = white * 0.115926F;
            return pink * 0.2F;
        }
        case NoiseColor::Brown:
            // Leaky integration keeps the walk from drifting away from zero.
            brown_ = 0.995F * brown_ + white * 0.1F;
            return std::clamp(brown_ * 3.0F, -1.0F, 1.0F);
    }
    return white;
}

Oscillator::Oscillator(Waveform waveform, float pulseWidth, uint64_t seed, float startPhase)
    : waveform_(waveform),
      pulseWidth_(std::clamp(pulseWidth, 0.05F, 0.95F)),
      phase_(wrapPhase(startPhase)),
      noise_(NoiseColor::White, seed) {}

float Oscillator::next(float frequency) {
    const float frequencies[1] = {frequency};
    float sample = 0.0F;
    addTo({&sample, 1}, frequencies, {}, 1.0F, 1.0F);
    return sample;
}

void Oscillator::addTo(std::span<float> output, std::span<const float> frequencies,
                       std::span<const float> phaseOffsets, float ratio, float gain) {
    switch (waveform_) {
        case Waveform::Sine:
            return addWave<Waveform::Sine>(output, frequencies, phaseOffsets, ratio, gain);
        case Waveform::Triangle:
            return addWave<Waveform::Triangle>(output, frequencies, phaseOffsets, ratio, gain);
        case Waveform::Square:
            return addWave<Waveform::Square>(output, frequencies, phaseOffsets, ratio, gain);
        case Waveform::Saw:
            return addWave<Waveform::Saw>(output, frequencies, phaseOffsets, ratio, gain);
        case Waveform::Noise:
            for (float& sample : output) sample += noise_.next() * gain;
            return;
    }
}

template <Waveform kind>
void Oscillator::addWave(std::span<float> output, std::span<const float> frequencies,
                         std::span<const float> phaseOffsets, float ratio, float gain) {
    // Two passes a block at a time: the phase is a running sum, one sample after another; the
    // shapes then work on a whole block of phases at once.
    constexpr size_t kBlock = 256;
    float phases[kBlock];
    float increments[kBlock];
    const float scale = ratio * kSamplePeriod;
    float phase = phase_;
    for (size_t start = 0; start < output.size(); start += kBlock) {
        const size_t length = std::min(kBlock, output.size() - start);
        for (size_t index = 0; index < length; ++index) {
            const float increment = std::clamp(frequencies[start + index] * scale, 1e-7F, 0.5F);
            phases[index] = phase;
            increments[index] = increment;
            phase += increment;
            phase = phase >= 1.0F ? phase - 1.0F : phase;
        }
        if (!phaseOffsets.empty()) {
            for (size_t index = 0; index < length; ++index) {
                phases[index] = wrapPhase(phases[index] + phaseOffsets[start + index]);
            }
        }
        float* const destination = output.data() + start;
        for (size_t index = 0; index < length; ++index) {
            destination[index] += shape<kind>(phases[index], increments[index], pulseWidth_) * gain;
        }
    }
    phase_ = phase;
}

}  // namespace sprout::audio
