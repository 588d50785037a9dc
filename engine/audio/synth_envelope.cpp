// Attack-decay-sustain-release envelopes that shape the loudness of every synthesised note.
#include "engine/audio/synth_envelope.h"

#include <algorithm>

#include "engine/audio/synth_oscillator.h"

namespace sprout::audio {
namespace {

float cube(float value) { return value * value * value; }

// The level while the note is held, before any release.
float heldLevel(const EnvelopeDefinition& envelope, float time) {
    if (time < envelope.attack) {
        const float progress = time / envelope.attack;
        return envelope.curve == EnvelopeCurve::Smooth ? sineOfPhase(progress * 0.25F) : progress;
    }
    const float sinceAttack = time - envelope.attack;
    if (sinceAttack < envelope.decay) {
        // (1 - u)^3 bends like an exponential fall but reaches its target exactly.
        const float progress = sinceAttack / envelope.decay;
        return envelope.sustain + (1.0F - envelope.sustain) * cube(1.0F - progress);
    }
    return envelope.sustain;
}

}  // namespace

float envelopeLevel(const EnvelopeDefinition& envelope, float time, float holdTime) {
    if (time < 0.0F) return 0.0F;
    if (time < holdTime) return heldLevel(envelope, time);
    const float sinceRelease = time - holdTime;
    if (sinceRelease >= envelope.release) return 0.0F;
    const float startLevel = heldLevel(envelope, holdTime);
    const float progress = sinceRelease / envelope.release;
    const float fall = envelope.curve == EnvelopeCurve::Smooth ? sineOfPhase(0.25F + progress * 0.25F)
                                                               : cube(1.0F - progress);
    return startLevel * std::max(fall, 0.0F);
}

}  // namespace sprout::audio
