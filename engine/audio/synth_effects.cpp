// Space for rendered sounds: a damped stereo echo and a small room reverb, applied to a whole clip.
#include "engine/audio/synth_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace sprout::audio {
namespace {

constexpr int kCombLengths[4] = {1557, 1617, 1491, 1422};  // samples at 44.1 kHz, Freeverb's tuning
constexpr int kAllpassLengths[2] = {556, 441};
constexpr int kStereoSpread = 23;

size_t scaledLength(int length, float scale) {
    return static_cast<size_t>(std::max(1.0F, static_cast<float>(length) * scale * kSampleRate / 44100.0F));
}

}  // namespace

float echoTail(const EchoDefinition& echo) {
    if (echo.delay <= 0.0F || echo.mix <= 0.0F) return 0.0F;
    const float feedback = std::clamp(echo.feedback, 0.01F, 0.9F);
    const float repeats = std::log(0.001F) / std::log(feedback);
    return echo.delay * (repeats + 1.0F);
}

float reverbTail(const ReverbDefinition& reverb) {
    if (reverb.mix <= 0.0F) return 0.0F;
    return 0.6F + 2.4F * std::clamp(reverb.size, 0.0F, 1.0F);
}

Echo::Echo(const EchoDefinition& definition) : definition_(definition) {
    definition_.feedback = std::clamp(definition_.feedback, 0.0F, 0.9F);
    const auto length = static_cast<size_t>(std::max(1.0F, definition_.delay * kSampleRate));
    left_.assign(length, 0.0F);
    // The right side repeats a touch later, which spreads the echo across the stereo field.
    right_.assign(length + length / 9 + 1, 0.0F);
    leftDamping_.setCutoff(definition_.damping);
    rightDamping_.setCutoff(definition_.damping);
}

void Echo::process(std::span<float> interleaved) {
    for (size_t index = 0; index + 1 < interleaved.size(); index += 2) {
        const float delayedLeft = left_[leftPosition_];
        const float delayedRight = right_[rightPosition_];
        const float inputLeft = interleaved[index];
        const float inputRight = interleaved[index + 1];
        left_[leftPosition_] = inputLeft + leftDamping_.lowpass(delayedLeft) * definition_.feedback;
        right_[rightPosition_] = inputRight + rightDamping_.lowpass(delayedRight) * definition_.feedback;
        interleaved[index] = inputLeft + delayedLeft * definition_.mix;
        interleaved[index + 1] = inputRight + delayedRight * definition_.mix;
        if (++leftPosition_ == left_.size()) leftPosition_ = 0;
        if (++rightPosition_ == right_.size()) rightPosition_ = 0;
    }
}

Reverb::Reverb(const ReverbDefinition& definition) : definition_(definition) {
    const float size = std::clamp(definition_.size, 0.0F, 1.0F);
    feedback_ = 0.7F + 0.28F * size;
    damping_ = std::clamp(definition_.damping, 0.0F, 1.0F) * 0.8F;
    const float scale = 0.6F + 0.6F * size;
    for (int side = 0; side < 2; ++side) {
        for (int comb = 0; comb < 4; ++comb) {
            channels_[side].combs[comb].buffer.assign(
                scaledLength(kCombLengths[comb] + side * kStereoSpread, scale), 0.0F);
        }
        for (int allpass = 0; allpass < 2; ++allpass) {
            channels_[side].allpasses[allpass].buffer.assign(
                scaledLength(kAllpassLengths[allpass] + side * kStereoSpread, 1.0F), 0.0F);
        }
    }
}

float Reverb::processChannel(Channel& channel, float input) {
    float sum = 0.0F;
    for (Comb& comb : channel.combs) {
        const float output = comb.buffer[comb.position];
        comb.memory = output + (comb.memory - output) * damping_;
        comb.buffer[comb.position] = input + comb.memory * feedback_;
        if (++comb.position == comb.buffer.size()) comb.position = 0;
        sum += output;
    }
    for (Allpass& allpass : channel.allpasses) {
        const float delayed = allpass.buffer[allpass.position];
        allpass.buffer[allpass.position] = sum + delayed * 0.5F;
        sum = delayed - sum;
        if (++allpass.position == allpass.buffer.size()) allpass.position = 0;
    }
    return sum;
}

void Reverb::process(std::span<float> interleaved) {
    // The combs add up four copies of the input; this brings the wet level back near the dry one.
    constexpr float kInputGain = 0.06F;
    for (size_t index = 0; index + 1 < interleaved.size(); index += 2) {
        const float input = (interleaved[index] + interleaved[index + 1]) * kInputGain;
        const float wetLeft = processChannel(channels_[0], input);
        const float wetRight = processChannel(channels_[1], input);
        interleaved[index] += wetLeft * definition_.mix;
        interleaved[index + 1] += wetRight * definition_.mix;
    }
}

}  // namespace sprout::audio
