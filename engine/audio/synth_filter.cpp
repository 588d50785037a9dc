// Filters for the synthesiser: one-pole low and high cuts and a resonant state-variable filter.
#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace sprout::audio {
namespace {

// Shapes the spectrum of a signal sample by sample or a block at a time. The one-pole filter moves
// its state a fixed fraction towards each input, and its high cut is what remains after
// subtracting that state. The state-variable filter solves band and low together and derives the
// high-pass from them. Filter holds one of each and forwards every call to the one its type
// selects. State carries over between calls, so a long signal can be fed in consecutive blocks.
constexpr float kPi = 3.14159265358979323846F;
// Keep cutoffs inside the band the filters can represent.
float clampCutoff(float hertz) {
    // The upper limit stays below half the sample rate, where the tangent in the state-variable
    // filter would run to infinity.
    return std::clamp(hertz, 10.0F, static_cast<float>(kSampleRate) * 0.45F);
}

}  // namespace

void OnePoleFilter::setCutoff(float hertz) {
    // The fraction of the remaining distance covered per sample. At the highest cutoff it is 1 -
    // exp(-2.83), about 0.94, so it stays below 1 and the state cannot overshoot its input.
    coefficient_ = 1.0F - std::exp(-2.0F * kPi * clampCutoff(hertz) * kSamplePeriod);
}

void StateVariableFilter::setCutoff(float hertz, float quality) {
    // The tangent makes up for the frequency warping of the discrete integrators, so the cutoff
    // lands where it was asked for.
    const float g = std::tan(kPi * clampCutoff(hertz) * kSamplePeriod);
    // Quality is floored at 0.1, which caps the damping at 10; a quality of 2 gives 0.5. The gains
    // start at zero, so a cutoff must be set before the low-pass or band-pass gives any output.
    damping_ = 1.0F / std::max(quality, 0.1F);
    gain1_ = 1.0F / (1.0F + g * (g + damping_));
    gain2_ = g * gain1_;
    gain3_ = g * gain2_;
}

void OnePoleFilter::lowpass(std::span<float> samples) {
    float state = state_;
    const float coefficient = coefficient_;
    for (float& sample : samples) sample = state += coefficient * (sample - state);
    state_ = state;
}

void OnePoleFilter::highpass(std::span<float> samples) {
    float state = state_;
    const float coefficient = coefficient_;
    for (float& sample : samples) {
        state += coefficient * (sample - state);
        sample -= state;
    }
    state_ = state;
}

// The response is a template parameter, so it is chosen once outside the loop. The arithmetic
// mirrors the single-sample process in the header, and the two must change together.
template <FilterType type>
static void processStateVariable(std::span<float> samples, float gain1, float gain2, float gain3,
                                 float damping, float& state1, float& state2) {
    float s1 = state1;
    float s2 = state2;
    for (float& sample : samples) {
        const float v3 = sample - s2;
        const float band = gain1 * s1 + gain2 * v3;
        const float low = s2 + gain2 * s1 + gain3 * v3;
        // Trapezoidal integration: each state is reflected about the new output, ready for the
        // next sample.
        s1 = 2.0F * band - s1;
        s2 = 2.0F * low - s2;
        if constexpr (type == FilterType::Highpass) {
            sample = sample - damping * band - low;
        } else if constexpr (type == FilterType::Bandpass) {
            sample = band * damping;
        } else {
            sample = low;
        }
    }
    state1 = s1;
    state2 = s2;
}

void StateVariableFilter::process(std::span<float> samples, FilterType type) {
    switch (type) {
        case FilterType::Highpass:
            return processStateVariable<FilterType::Highpass>(samples, gain1_, gain2_, gain3_, damping_,
                                                              state1_, state2_);
        case FilterType::Bandpass:
            return processStateVariable<FilterType::Bandpass>(samples, gain1_, gain2_, gain3_, damping_,
                                                              state1_, state2_);
        default:
            return processStateVariable<FilterType::Lowpass>(samples, gain1_, gain2_, gain3_, damping_,
                                                             state1_, state2_);
    }
}

// The type and quality must be in place before setCutoff runs, because it reads both.
Filter::Filter(FilterType type, float cutoff, float quality) : type_(type), quality_(quality) {
    setCutoff(cutoff);
}

void Filter::setCutoff(float hertz) {
    if (type_ == FilterType::OnePoleLowpass || type_ == FilterType::OnePoleHighpass) {
        onePole_.setCutoff(hertz);
    } else {
        stateVariable_.setCutoff(hertz, quality_);
    }
}

float Filter::process(float input) {
    switch (type_) {
        case FilterType::OnePoleLowpass:
            return onePole_.lowpass(input);
        case FilterType::OnePoleHighpass:
            return onePole_.highpass(input);
        default:
            return stateVariable_.process(input, type_);
    }
}

void Filter::process(std::span<float> samples) {
    switch (type_) {
        case FilterType::OnePoleLowpass:
            return onePole_.lowpass(samples);
        case FilterType::OnePoleHighpass:
            return onePole_.highpass(samples);
        default:
            return stateVariable_.process(samples, type_);
    }
}

}  // namespace sprout::audio
