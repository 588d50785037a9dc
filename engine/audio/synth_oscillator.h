// Oscillators for the synthesiser: sine, triangle, pulse, saw and three colours of noise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/audio/audio_format.h"
#include "engine/audio/synth_random.h"

namespace sprout::audio {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class NoiseColor { White, Pink, Brown };

// sin(2 pi phase) for any phase, accurate to a few millionths; much cheaper than std::sin per sample.
inline float sineOfPhase(float phase) {
    // Fold the phase into a quarter wave and use an odd polynomial there.
    float t = phase - std::floor(phase) - 0.5F;  // sin(2 pi phase) == -sin(2 pi t)
    if (t > 0.25F) t = 0.5F - t;
    if (t < -0.25F) t = -0.5F - t;
    const float y = t * 6.28318530717958647692F;
    const float y2 = y * y;
    return -y * (1.0F + y2 * (-1.0F / 6.0F + y2 * (1.0F / 120.0F + y2 * (-1.0F / 5040.0F + y2 / 362880.0F))));
}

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

    // Adds `gain` times the wave to `output`, sample by sample at `frequencies[i] * ratio` hertz,
    // with the phase offset by `phaseOffsets[i]` cycles when given (frequency modulation).
    void addTo(std::span<float> output, std::span<const float> frequencies,
               std::span<const float> phaseOffsets, float ratio, float gain);

  private:
    template <Waveform kind>
    void addWave(std::span<float> output, std::span<const float> frequencies,
                 std::span<const float> phaseOffsets, float ratio, float gain);

    Waveform waveform_;
    float pulseWidth_;
    float phase_;
    NoiseSource noise_;
};

}  // namespace sprout::audio
