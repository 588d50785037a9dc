// Oscillators for the synthesiser: sine, triangle, pulse, saw and three colours of noise.
#include "engine/audio/synth_oscillator.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace sprout::audio {
namespace {

constexpr float kTwoPi = 6.28318530717958647692F;

// The polyBLEP residual: smooths the step of a discontinuity spread over one sample either side.
float polyBlep(float phase, float increment) {
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0F;
    }
    if (phase > 1.0F - increment) {
        const float t = (phase - 1.0F) / increment;
        return t * t + t + t + 1.0F;
    }
    return 0.0F;
}

float wrapPhase(float phase) { return phase - std::floor(phase); }

}  // namespace

float sineOfPhase(float phase) {
    // Fold the phase into a quarter wave and use an odd polynomial there.
    float t = wrapPhase(phase) - 0.5F;  // sin(2 pi phase) == -sin(2 pi t)
    if (t > 0.25F) t = 0.5F - t;
    if (t < -0.25F) t = -0.5F - t;
    const float y = t * kTwoPi;
    const float y2 = y * y;
    const float sine = y * (1.0F + y2 * (-1.0F / 6.0F + y2 * (1.0F / 120.0F + y2 * (-1.0F / 5040.0F +
                                                                                      y2 / 362880.0F))));
    return -sine;
}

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
            const float pink = pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] +
                               white * 0.5362F;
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

float Oscillator::next(float frequency) { return nextModulated(frequency, 0.0F); }

float Oscillator::nextModulated(float frequency, float phaseOffset) {
    const float increment = std::clamp(frequency * kSamplePeriod, 0.0F, 0.5F);
    const float phase = phaseOffset == 0.0F ? phase_ : wrapPhase(phase_ + phaseOffset);
    const float sample = waveform_ == Waveform::Noise ? noise_.next() : shape(phase, increment);
    phase_ += increment;
    if (phase_ >= 1.0F) phase_ -= 1.0F;
    return sample;
}

float Oscillator::shape(float phase, float increment) const {
    switch (waveform_) {
        case Waveform::Sine:
            return sineOfPhase(phase);
        case Waveform::Triangle:
            // The naive triangle's harmonics already fall 12 dB an octave: aliasing stays inaudible.
            return 1.0F - 4.0F * std::fabs(phase - 0.5F);
        case Waveform::Square: {
            float value = phase < pulseWidth_ ? 1.0F : -1.0F;
            value += polyBlep(phase, increment);
            value -= polyBlep(wrapPhase(phase + 1.0F - pulseWidth_), increment);
            // Remove the DC that an asymmetric pulse carries.
            return value - (2.0F * pulseWidth_ - 1.0F);
        }
        case Waveform::Saw:
            return 2.0F * phase - 1.0F - polyBlep(phase, increment);
        case Waveform::Noise:
            break;
    }
    return 0.0F;
}

}  // namespace sprout::audio
