// Filters for the synthesiser: gentle one-pole low and high cuts, and a resonant state-variable
// filter for steeper low-pass, high-pass and band-pass shapes (vowel formants, whooshes, knocks).
#pragma once

#include <span>

namespace sprout::audio {

enum class FilterType { Lowpass, Highpass, Bandpass, OnePoleLowpass, OnePoleHighpass };

// A one-pole filter: 6 dB an octave, no resonance, never rings.
class OnePoleFilter {
  public:
    void setCutoff(float hertz);
    float lowpass(float input) { return state_ += coefficient_ * (input - state_); }
    float highpass(float input) { return input - lowpass(input); }
    void lowpass(std::span<float> samples);
    void highpass(std::span<float> samples);

  private:
    float coefficient_ = 1.0F;
    float state_ = 0.0F;
};

// The topology-preserving state-variable filter: stable while its cutoff moves, 12 dB an octave.
class StateVariableFilter {
  public:
    void setCutoff(float hertz, float quality);
    // Returns the chosen response; all three are computed at once.
    float process(float input, FilterType type) {
        const float v3 = input - state2_;
        const float band = gain1_ * state1_ + gain2_ * v3;
        const float low = state2_ + gain2_ * state1_ + gain3_ * v3;
        state1_ = 2.0F * band - state1_;
        state2_ = 2.0F * low - state2_;
        if (type == FilterType::Highpass) return input - damping_ * band - low;
        // The band is scaled so its peak passes at unit gain whatever the quality.
        if (type == FilterType::Bandpass) return band * damping_;
        return low;
    }
    // Filters a block in place (much faster than sample by sample: the state stays in registers).
    void process(std::span<float> samples, FilterType type);

  private:
    float damping_ = 1.4142F;
    float gain1_ = 0.0F;
    float gain2_ = 0.0F;
    float gain3_ = 0.0F;
    float state1_ = 0.0F;
    float state2_ = 0.0F;
};

// One filter of any type, so a recipe can chain them without caring which kind each is.
class Filter {
  public:
    Filter(FilterType type, float cutoff, float quality);
    void setCutoff(float hertz);
    float process(float input);
    // Filters a block in place.
    void process(std::span<float> samples);

  private:
    FilterType type_;
    float quality_;
    OnePoleFilter onePole_;
    StateVariableFilter stateVariable_;
};

}  // namespace sprout::audio
