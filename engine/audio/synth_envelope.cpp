// Attack-decay-sustain-release envelopes that shape the loudness of every synthesised note.
#include "engine/audio/synth_envelope.h"

#include <algorithm>

#include "engine/audio/audio_format.h"
#include "engine/audio/synth_oscillator.h"

namespace sprout::audio {
namespace {

// Works out how loud a note is over time, either at a single moment or as a gain multiplied into a
// block of samples. Both forms begin the release at whatever level heldLevel gives for the end of
// the hold. The block form repeats the curve formulas in its own loops, one per stage, so a change
// to a curve has to be made in both places.
float cube(float value) {
    return value * value * value;
}

// The level while the note is held, before any release.
float heldLevel(const EnvelopeDefinition& envelope, float time) {
    // For times from 0 up, a zero attack skips this branch, so progress never divides by zero; the
    // decay test below works the same way.
    if (time < envelope.attack) {
        const float progress = time / envelope.attack;
        return envelope.curve == EnvelopeCurve::Smooth ? sineOfPhase(progress * 0.25F) : progress;
    }
    const float sinceAttack = time - envelope.attack;
    if (sinceAttack < envelope.decay) {
        // (1 - u)^3 bends like an exponential fall but reaches its target exactly.
        const float progress = sinceAttack / envelope.decay;
        // With a sustain of 0.8, halfway through the decay gives 0.8 + 0.2 * 0.125 = 0.825.
        return envelope.sustain + (1.0F - envelope.sustain) * cube(1.0F - progress);
    }
    return envelope.sustain;
}

}  // namespace

float envelopeLevel(const EnvelopeDefinition& envelope, float time, float holdTime) {
    if (time < 0.0F) return 0.0F;
    if (time < holdTime) return heldLevel(envelope, time);
    const float sinceRelease = time - holdTime;
    // Testing before the division lets a release of 0 cut straight to silence.
    if (sinceRelease >= envelope.release) return 0.0F;
    // A note let go early falls from the level it had reached: with a natural 0.005 s attack and a
    // 0.0025 s hold, the release starts at 0.5, not at 1.
    const float startLevel = heldLevel(envelope, holdTime);
    const float progress = sinceRelease / envelope.release;
    const float fall = envelope.curve == EnvelopeCurve::Smooth ? sineOfPhase(0.25F + progress * 0.25F)
                                                               : cube(1.0F - progress);
    return startLevel * std::max(fall, 0.0F);
}

void applyEnvelope(const EnvelopeDefinition& envelope, float holdTime, float gain, std::span<float> samples) {
    const size_t count = samples.size();
    const auto framesOf = [count](float seconds) {
        return std::min(count,
                        static_cast<size_t>(std::max(seconds, 0.0F) * static_cast<float>(kSampleRate)));
    };
    // Stage ends are cut to the hold and to the block, so a short hold drops the rest of the
    // attack and decay.
    const size_t holdEnd = framesOf(holdTime);
    const size_t attackEnd = std::min(framesOf(envelope.attack), holdEnd);
    const size_t decayEnd = std::min(framesOf(envelope.attack + envelope.decay), holdEnd);
    const size_t releaseEnd = framesOf(holdTime + envelope.release);
    const bool smooth = envelope.curve == EnvelopeCurve::Smooth;
    // A stage of zero length makes its step infinite, but its loop then has no frames and the step
    // goes unused.
    const float attackStep = 1.0F / (envelope.attack * static_cast<float>(kSampleRate));
    const float decayStep = 1.0F / (envelope.decay * static_cast<float>(kSampleRate));
    const float releaseStep = 1.0F / (envelope.release * static_cast<float>(kSampleRate));
    const float sustainGain = envelope.sustain * gain;
    const float fallGain = (1.0F - envelope.sustain) * gain;
    // One index runs through all the loops, so each stage picks up at the sample where the one
    // before stopped.
    size_t index = 0;
    for (; index < attackEnd; ++index) {
        const float progress = static_cast<float>(index) * attackStep;
        samples[index] *= (smooth ? sineOfPhase(progress * 0.25F) : progress) * gain;
    }
    for (; index < decayEnd; ++index) {
        const float remaining = 1.0F - static_cast<float>(index - attackEnd) * decayStep;
        samples[index] *= sustainGain + fallGain * cube(remaining);
    }
    for (; index < holdEnd; ++index) samples[index] *= sustainGain;
    const float releaseGain = heldLevel(envelope, holdTime) * gain;
    for (; index < releaseEnd; ++index) {
        const float progress = static_cast<float>(index - holdEnd) * releaseStep;
        const float fall = smooth ? sineOfPhase(0.25F + progress * 0.25F) : cube(1.0F - progress);
        samples[index] *= releaseGain * std::max(fall, 0.0F);
    }
    // Samples past the release are overwritten, so a block longer than the note ends in silence.
    for (; index < count; ++index) samples[index] = 0.0F;
}

}  // namespace sprout::audio
