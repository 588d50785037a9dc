// Oscillators for the synthesiser: sine, triangle, pulse, saw and three colours of noise.
#pragma once

#include <cstdint>

#include "engine/audio/synth_random.h"

namespace sprout::audio {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class NoiseColor { White, Pink, Brown };

// sin(2 pi phase) for any phase, accurate to a few millionths; much cheaper than std::sin per sample.
float sineOfPhase(float phase);

// Coloured noise in about [-1, 1]: white is flat, pink falls 3 dB an octave (rain, breath), brown
// 6 dB (rumble, fire).
class NoiseSource {
public:
    explicit NoiseSource(NoiseColor color = NoiseColor::White, uint64_t seed = 1);
    float next();

private:
    NoiseColor color_;
    RandomSource random_;
    float pink_[7] = {};
    float brown_ = 0.0F;
};

// One band-limited oscillator. Square and saw use polyBLEP corrections so high notes do not alias
// into harsh whistles.
class Oscillator {
public:
    Oscillator(Waveform waveform, float pulseWidth, uint64_t seed, float startPhase = 0.0F);
    // Returns the current sample and advances by one sample period at `frequency` hertz.
    float next(float frequency);
    // Same, with the phase offset by `phaseOffset` cycles (for frequency modulation).
    float nextModulated(float frequency, float phaseOffset);

private:
    float shape(float phase, float increment) const;

    Waveform waveform_;
    float pulseWidth_;
    float phase_;
    NoiseSource noise_;
};

}  // namespace sprout::audio
