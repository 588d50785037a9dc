// A plucked string by the Karplus-Strong method.
#include "engine/audio/synth_pluck.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_random.h"

namespace sprout::audio {

PluckedString::PluckedString(float frequency, float brightness, float ringTime, uint64_t seed) {
    const float clampedFrequency = std::clamp(frequency, 20.0F, 4000.0F);
    // The averaging in the loop delays by half a sample; the rest is the line plus a fraction.
    const float period = static_cast<float>(kSampleRate) / clampedFrequency - 0.5F;
    // One slot more than the whole samples of the period: the oldest two bracket the fraction.
    const auto wholeSamples = static_cast<size_t>(std::floor(period));
    fraction_ = period - static_cast<float>(wholeSamples);
    line_.assign(std::max<size_t>(wholeSamples + 1, 3), 0.0F);

    // Fill the line with noise, low-passed by the brightness, and without DC so the string does
    // not start with a thump.
    RandomSource random(seed);
    OnePoleFilter pick;
    pick.setCutoff(400.0F + 9000.0F * std::clamp(brightness, 0.0F, 1.0F));
    float mean = 0.0F;
    for (float& sample : line_) {
        sample = pick.lowpass(random.nextSigned());
        mean += sample;
    }
    mean /= static_cast<float>(line_.size());
    float peak = 1e-6F;
    for (float& sample : line_) {
        sample -= mean;
        peak = std::max(peak, std::fabs(sample));
    }
    for (float& sample : line_) sample /= peak;

    const float passesToSilence = clampedFrequency * std::max(ringTime, 0.01F);
    loopGain_ = std::pow(0.001F, 1.0F / passesToSilence);
}

float PluckedString::next() {
    const size_t nextPosition = position_ + 1 == line_.size() ? 0 : position_ + 1;
    // Read with a linear fractional delay to keep the string in tune at high notes.
    const float output = line_[nextPosition] + (line_[position_] - line_[nextPosition]) * fraction_;
    const float averaged = 0.5F * (output + previous_);
    previous_ = output;
    line_[position_] = averaged * loopGain_;
    position_ = nextPosition;
    return output;
}

}  // namespace sprout::audio
