// Filters for the synthesiser: one-pole low and high cuts and a resonant state-variable filter.
#include "engine/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace sprout::audio {
namespace {

constexpr float kPi = 3.14159265358979323846F;
// Keep cutoffs inside the band the filters can represent.
float clampCutoff(float hertz) { return std::clamp(hertz, 10.0F, static_cast<float>(kSampleRate) * 0.45F); }

}  // namespace

void OnePoleFilter::setCutoff(float hertz) {
    coefficient_ = 1.0F - std::exp(-2.0F * kPi * clampCutoff(hertz) * kSamplePeriod);
}

void StateVariableFilter::setCutoff(float hertz, float quality) {
    const float g = std::tan(kPi * clampCutoff(hertz) * kSamplePeriod);
    damping_ = 1.0F / std::max(quality, 0.1F);
    gain1_ = 1.0F / (1.0F + g * (g + damping_));
    gain2_ = g * gain1_;
    gain3_ = g * gain2_;
}

float StateVariableFilter::process(float input, FilterType type) {
    const float v3 = input - state2_;
    const float band = gain1_ * state1_ + gain2_ * v3;
    const float low = state2_ + gain2_ * state1_ + gain3_ * v3;
    state1_ = 2.0F * band - state1_;
    state2_ = 2.0F * low - state2_;
    switch (type) {
        case FilterType::Highpass:
            return input - damping_ * band - low;
        case FilterType::Bandpass:
            // Scaled so the peak of the band passes at unit gain whatever the quality.
            return band * damping_;
        default:
            return low;
    }
}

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

}  // namespace sprout::audio
