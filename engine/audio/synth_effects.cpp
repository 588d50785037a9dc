// Space for rendered sounds: a damped stereo echo and a small room reverb, applied to a whole clip.
#include "engine/audio/synth_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace sprout::audio {
namespace {

// The lengths all differ, so the repeats of the four combs spread out in time instead of piling up
// into one audible echo.
constexpr int kCombLengths[4] = {1557, 1617, 1491, 1422};  // samples at 44.1 kHz, Freeverb's tuning
constexpr int kAllpassLengths[2] = {556, 441};
constexpr int kStereoSpread = 23;

size_t scaledLength(int length, float scale) {
    return static_cast<size_t>(std::max(1.0F, static_cast<float>(length) * scale * kSampleRate / 44100.0F));
}

}  // namespace

float echoTail(const EchoDefinition& echo) {
    if (echo.delay <= 0.0F || echo.mix <= 0.0F) return 0.0F;
    // The lower bound keeps the logarithm finite and the upper one matches the limit in Echo's
    // constructor.
    const float feedback = std::clamp(echo.feedback, 0.01F, 0.9F);
    // Counts the repeats until the echo has fallen to a thousandth (-60 dB). A feedback of 0.5
    // needs about 10, so a delay of 0.25 s gives a tail of about 2.7 s, including the wait for the
    // first repeat.
    const float repeats = std::log(0.001F) / std::log(feedback);
    return echo.delay * (repeats + 1.0F);
}

float reverbTail(const ReverbDefinition& reverb) {
    if (reverb.mix <= 0.0F) return 0.0F;
    // A straight-line estimate from 0.6 s to 3 s; a size of 0.5 gives 1.8 s.
    return 0.6F + 2.4F * std::clamp(reverb.size, 0.0F, 1.0F);
}

Echo::Echo(const EchoDefinition& definition) : definition_(definition) {
    // Feedback must stay below 1, or the repeats would never die away.
    definition_.feedback = std::clamp(definition_.feedback, 0.0F, 0.9F);
    // At 44.1 kHz a delay of 0.3 s gives 13230 samples on the left and 14701 on the right.
    const auto length = static_cast<size_t>(std::max(1.0F, definition_.delay * kSampleRate));
    left_.assign(length, 0.0F);
    // The right side repeats a touch later, which spreads the echo across the stereo field.
    right_.assign(length + length / 9 + 1, 0.0F);
    leftDamping_.setCutoff(definition_.damping);
    rightDamping_.setCutoff(definition_.damping);
}

// The delay lines and positions carry over between calls, so a sound may be passed in pieces. Each
// piece must hold whole left and right pairs.
void Echo::process(std::span<float> interleaved) {
    for (size_t index = 0; index + 1 < interleaved.size(); index += 2) {
        // Read before the write below: the slot still holds what was stored one buffer length ago.
        const float delayedLeft = left_[leftPosition_];
        const float delayedRight = right_[rightPosition_];
        const float inputLeft = interleaved[index];
        const float inputRight = interleaved[index + 1];
        // Damping sits only in the feedback path, so the first repeat is as bright as the input
        // and each later one is duller.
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
    // Size raises the feedback from 0.7 to 0.98, always short of 1, and stretches the combs as
    // well, so a larger room both rings longer and repeats more slowly.
    feedback_ = 0.7F + 0.28F * size;
    damping_ = std::clamp(definition_.damping, 0.0F, 1.0F) * 0.8F;
    const float scale = 0.6F + 0.6F * size;
    for (int comb = 0; comb < 4; ++comb)
        combs_[comb].buffer.assign(scaledLength(kCombLengths[comb], scale), 0.0F);
    // The right side's allpasses are 23 samples longer at 44.1 kHz. Both sides share the same
    // combs, so this is the only thing that makes their wet sound differ.
    for (int side = 0; side < 2; ++side) {
        for (int stage = 0; stage < 2; ++stage) {
            allpasses_[side][stage].buffer.assign(
                scaledLength(kAllpassLengths[stage] + side * kStereoSpread, 1.0F), 0.0F);
        }
    }
}

// `wet` needs room for as many samples as `input` and is overwritten. It gets only delayed sound,
// never the input itself.
void Reverb::processCombs(std::span<const float> input, float* wet) {
    // The four combs run side by side with their state in locals: four independent chains keep the
    // processor busy where one comb at a time would wait on each sample.
    const float feedback = feedback_;
    const float damping = damping_;
    float* const buffer0 = combs_[0].buffer.data();
    float* const buffer1 = combs_[1].buffer.data();
    float* const buffer2 = combs_[2].buffer.data();
    float* const buffer3 = combs_[3].buffer.data();
    const size_t size0 = combs_[0].buffer.size();
    const size_t size1 = combs_[1].buffer.size();
    const size_t size2 = combs_[2].buffer.size();
    const size_t size3 = combs_[3].buffer.size();
    size_t position0 = combs_[0].position;
    size_t position1 = combs_[1].position;
    size_t position2 = combs_[2].position;
    size_t position3 = combs_[3].position;
    float memory0 = combs_[0].memory;
    float memory1 = combs_[1].memory;
    float memory2 = combs_[2].memory;
    float memory3 = combs_[3].memory;
    for (size_t index = 0; index < input.size(); ++index) {
        const float in = input[index];
        const float delayed0 = buffer0[position0];
        const float delayed1 = buffer1[position1];
        const float delayed2 = buffer2[position2];
        const float delayed3 = buffer3[position3];
        // A one-pole lowpass inside the loop: with damping 0.4, a memory of 0.5 and a delayed
        // sample of 1 give 0.8. Damping 0 passes the sample unchanged.
        memory0 = delayed0 + (memory0 - delayed0) * damping;
        memory1 = delayed1 + (memory1 - delayed1) * damping;
        memory2 = delayed2 + (memory2 - delayed2) * damping;
        memory3 = delayed3 + (memory3 - delayed3) * damping;
        buffer0[position0] = in + memory0 * feedback;
        buffer1[position1] = in + memory1 * feedback;
        buffer2[position2] = in + memory2 * feedback;
        buffer3[position3] = in + memory3 * feedback;
        position0 = position0 + 1 == size0 ? 0 : position0 + 1;
        position1 = position1 + 1 == size1 ? 0 : position1 + 1;
        position2 = position2 + 1 == size2 ? 0 : position2 + 1;
        position3 = position3 + 1 == size3 ? 0 : position3 + 1;
        wet[index] = (delayed0 + delayed1) + (delayed2 + delayed3);
    }
    // Stored back so that the next block goes on where this one stopped.
    combs_[0].position = position0;
    combs_[1].position = position1;
    combs_[2].position = position2;
    combs_[3].position = position3;
    combs_[0].memory = memory0;
    combs_[1].memory = memory1;
    combs_[2].memory = memory2;
    combs_[3].memory = memory3;
}

// Works in place and smears each sample over time. A single 1 comes out as -1 at once, then as 1,
// 0.5, 0.25 and so on, one buffer length apart.
void Reverb::processAllpass(Allpass& allpass, std::span<float> wet) {
    float* const buffer = allpass.buffer.data();
    const size_t size = allpass.buffer.size();
    size_t position = allpass.position;
    for (float& sample : wet) {
        const float delayed = buffer[position];
        buffer[position] = sample + delayed * 0.5F;
        sample = delayed - sample;
        position = position + 1 == size ? 0 : position + 1;
    }
    allpass.position = position;
}

void Reverb::process(std::span<float> interleaved) {
    // The combs add up four copies of the input; this brings the wet level back near the dry one.
    constexpr float kInputGain = 0.06F;
    constexpr size_t kBlock = 512;
    float input[kBlock];
    float combs[kBlock];
    float side[kBlock];
    const float mix = definition_.mix;
    const size_t frames = interleaved.size() / 2;
    for (size_t start = 0; start < frames; start += kBlock) {
        // The last block may be shorter: 1000 frames run as 512 and 488.
        const size_t length = std::min(kBlock, frames - start);
        float* const block = interleaved.data() + start * 2;
        for (size_t index = 0; index < length; ++index) {
            // Both channels are read into mono before either is written, so the wet sound added
            // below doesn't feed into this block's input.
            input[index] = (block[index * 2] + block[index * 2 + 1]) * kInputGain;
        }
        processCombs({input, length}, combs);
        for (int channel = 0; channel < 2; ++channel) {
            // processAllpass overwrites its samples, so each channel starts from a fresh copy of
            // the combs' output.
            std::copy_n(combs, length, side);
            processAllpass(allpasses_[channel][0], {side, length});
            processAllpass(allpasses_[channel][1], {side, length});
            for (size_t index = 0; index < length; ++index)
                block[index * 2 + static_cast<size_t>(channel)] += side[index] * mix;
        }
    }
}

}  // namespace sprout::audio
