// Attack-decay-sustain-release envelopes that shape the loudness of every synthesised note.
#pragma once

#include <span>

namespace sprout::audio {

// Natural: straight attack, decay and release that fall off like a struck or plucked thing.
// Smooth: quarter-sine attack and quarter-cosine release, equal in power, so that the release of a
// looping layer that wraps onto its own attack crossfades without a dip or a bump.
enum class EnvelopeCurve { Natural, Smooth };

struct EnvelopeDefinition {
    float attack = 0.005F;  // seconds from silence to full level
    float decay = 0.1F;     // seconds from full level down to the sustain level
    float sustain = 0.8F;   // level held while the note is held, 0..1
    float release = 0.1F;   // seconds from the end of the note to silence
    EnvelopeCurve curve = EnvelopeCurve::Natural;
};

// The level at `time` seconds into a note held for `holdTime` seconds; 0 past the release.
float envelopeLevel(const EnvelopeDefinition& envelope, float time, float holdTime);

// Multiplies `samples` (starting at the note's start) by the envelope times `gain`; the same as
// envelopeLevel sample by sample, computed a segment at a time.
void applyEnvelope(const EnvelopeDefinition& envelope, float holdTime, float gain, std::span<float> samples);

}  // namespace sprout::audio
