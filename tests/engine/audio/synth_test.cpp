// The synthesiser's parts and its rendering rules: notes, sequences, oscillators, envelopes,
// filters, the plucked string, the babble, and what every rendered clip must be.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/synth_envelope.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_notes.h"
#include "engine/audio/synth_oscillator.h"
#include "engine/audio/synth_pluck.h"
#include "engine/audio/synth_recipe.h"
#include "engine/audio/synth_render.h"

namespace sprout::audio {
namespace {

// The sum is kept in double, since a float total would lose the small squares of quiet samples
// over a long clip. The skip leaves out leading samples and must stay below the sample count,
// because the divisor is an unsigned difference: equal values divide by zero and a larger skip
// wraps round.
float rootMeanSquare(const std::vector<float>& samples, size_t skip = 0) {
    double sum = 0.0;
    for (size_t index = skip; index < samples.size(); ++index)
        sum += static_cast<double>(samples[index]) * samples[index];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - skip)));
}

// The pitch by autocorrelation near the expected period, refined between lags, away from the start.
float measuredFrequency(const std::vector<float>& samples, float expected) {
    // Skipping the first eighth keeps the attack or pluck noise out of the measurement; 48000
    // samples start at 6000.
    const size_t start = samples.size() / 8;
    // The window stops a twentieth of a second before the end, so samples[index + lag] stays
    // inside for lags up to that length. With lags up to 1.2 expected periods, this holds for
    // pitches above roughly 24 Hz. A clip too short for the subtraction would wrap the unsigned
    // size, so callers pass a good fraction of a second.
    const size_t window = std::min<size_t>(samples.size() - start - kSampleRate / 20, kSampleRate / 4);
    const auto correlation = [&](size_t lag) {
        double sum = 0.0;
        for (size_t index = start; index < start + window; ++index)
            sum += samples[index] * samples[index + lag];
        return sum;
    };
    // A lag is a period in samples, so the higher frequency gives the shorter lag. Staying within
    // a factor of 1.2 of the expected pitch keeps out the double period, which correlates just as
    // well and would read an octave low.
    const auto lowest = static_cast<size_t>(kSampleRate / (expected * 1.2F));
    const auto highest = static_cast<size_t>(kSampleRate / (expected / 1.2F));
    size_t best = lowest;
    for (size_t lag = lowest; lag <= highest; ++lag) {
        // The strict comparison keeps the shortest lag when two correlate equally.
        if (correlation(lag) > correlation(best)) best = lag;
    }
    const double before = correlation(best - 1);
    const double at = correlation(best);
    const double after = correlation(best + 1);
    // This is the peak of the parabola through the three neighbouring correlations, as an offset
    // from the best lag. With 8, 10 and 9 it gives 0.5 * -1 / -3, about 0.17 of a lag towards the
    // larger neighbour. High notes need it: at 48000 samples a second, 1318.5 Hz has a period of
    // 36.4 samples, where one whole lag is nearly 3% of the pitch.
    const double shift = 0.5 * (before - after) / (before - 2.0 * at + after);
    return static_cast<float>(kSampleRate / (static_cast<double>(best) + shift));
}

struct NoteCase {
    const char* name;
    float frequency;
};

TEST(NoteNames, ReadAsEqualTemperedFrequencies) {
    // The cases cover sharps, flats, a lower-case letter and both ends of the range. C#5 is four
    // semitones above A4, so 440 * 2^(4/12) = 554.365.
    const NoteCase cases[] = {{"A4", 440.0F},   {"C4", 261.626F}, {"C#5", 554.365F}, {"Bb2", 116.541F},
                              {"g3", 195.998F}, {"B0", 30.868F},  {"E6", 1318.51F}};
    for (const NoteCase& note : cases) {
        float frequency = 0.0F;
        ASSERT_TRUE(parseNoteName(note.name, frequency)) << note.name;
        // The tolerance is relative, so low and high notes are held to the same fraction of a
        // semitone; a semitone is about 6%, far more than 0.01%.
        EXPECT_NEAR(frequency, note.frequency, note.frequency * 1e-4F) << note.name;
    }
    // Refused are an empty name, a letter beyond G, a missing octave, an octave of two digits or
    // below zero, the parts in the wrong order and anything left over after the octave.
    for (const char* wrong : {"", "H4", "C", "C#", "Cb", "C10", "4C", "C4x", "A-1"}) {
        float frequency = 0.0F;
        EXPECT_FALSE(parseNoteName(wrong, frequency)) << wrong;
    }
}

TEST(NoteSequences, StepsChordsRestsRepeatsAndVelocities) {
    NoteSequence sequence;
    std::string error;
    // The bar line takes no time, and a step without its own length keeps the last one given. The
    // starts are therefore C4 at 0, E4 at 1, G4 at 1.5, the chord at 2, the rest at 4 and the
    // group at 5.
    ASSERT_TRUE(parseNoteSequence("C4:1 E4:1/2 G4 | [C4 E4 G4]:2@0.5 r:1 (A3:1/4 x)*3", sequence, error))
        << error;
    // C4, E4, G4 (keeps 1/2), chord, then A3 and a hit three times; the rest makes no event.
    ASSERT_EQ(sequence.events.size(), 10U);
    EXPECT_EQ(sequence.events[1].beat, 1.0F);
    EXPECT_EQ(sequence.events[2].beats, 0.5F);
    EXPECT_EQ(sequence.events[3].frequencies.size(), 3U);
    EXPECT_EQ(sequence.events[3].velocity, 0.5F);
    EXPECT_EQ(sequence.events[4].beat, 5.0F);             // after the chord (2) and the rest (1)
    EXPECT_TRUE(sequence.events[5].frequencies.empty());  // a hit
    // The hit has no length of its own and takes the 1/4 of the A3 before it.
    EXPECT_EQ(sequence.events[5].beats, 0.25F);
    // The group's six quarter-beat events begin at 5, so the last starts at 5 + 5 * 0.25 = 6.25
    // and ends at 6.5, the total.
    EXPECT_EQ(sequence.events[9].beat, 6.25F);
    EXPECT_FLOAT_EQ(sequence.totalBeats, 6.5F);
}

TEST(NoteSequences, MistakesAreRefusedWithWhereAndWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions count from 1. A wrong word or a stray bracket is reported where it begins, but a
    // number out of range is reported just after it: in "C4:0" the zero is character 4 and the
    // message says 5. A bracket never closed is reported one past the end of the text.
    const Case cases[] = {
        {"C4:1 Q4:1", "expected a note name like C4, F#3 or Bb2, 'r' or 'x' but found 'Q4' at character 6"},
        {"C4:0", "expected a length in beats after ':' at character 5"},
        {"C4:1@2", "expected a velocity 0..1 after '@' at character 7"},
        {"[C4 E4", "missing ']' at character 7"},
        {"[]:1", "empty chord at character 3"},
        {"(C4 D4", "missing ')' at character 7"},
        {"C4 )", "')' without '(' at character 4"},
        {"(C4)*0", "expected a repeat count 1..256 after '*' at character 7"},
    };
    for (const Case& mistake : cases) {
        NoteSequence sequence;
        std::string error;
        EXPECT_FALSE(parseNoteSequence(mistake.text, sequence, error)) << mistake.text;
        EXPECT_EQ(error, mistake.message) << mistake.text;
    }
}

TEST(Oscillators, SineIsAccurateAndWavesAreBoundedWithoutDc) {
    // The range runs over negative phases and several whole cycles, so the sine must wrap its
    // phase itself, below zero as well.
    for (float phase = -2.0F; phase < 2.0F; phase += 0.0137F) {
        EXPECT_NEAR(sineOfPhase(phase), std::sin(phase * 6.28318530718F), 2e-5F) << phase;
    }
    for (const Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        Oscillator oscillator(waveform, 0.3F, 1);
        std::vector<float> samples(48000, 0.0F);
        const std::vector<float> frequencies(samples.size(), 441.0F);
        oscillator.addTo(samples, frequencies, {}, 1.0F, 1.0F);
        const LevelReport report = measureLevels(samples);
        // A pulse that is high for 30% of the cycle averages 0.3 - 0.7 = -0.4; taking that away
        // lifts its high part from 1 to 1.4 and its low part to -0.6.
        EXPECT_LT(report.peak, 1.45F) << static_cast<int>(waveform);  // a 30% pulse without DC reaches 1.4
        EXPECT_GT(report.rms, 0.3F) << static_cast<int>(waveform);
        EXPECT_NEAR(report.dcOffset, 0.0F, 0.01F) << static_cast<int>(waveform);
        EXPECT_NEAR(measuredFrequency(samples, 441.0F), 441.0F, 1.0F) << static_cast<int>(waveform);
    }
}

TEST(Oscillators, NoiseDependsOnItsSeedOnly) {
    for (const NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        NoiseSource first(color, 7);
        NoiseSource second(color, 7);
        NoiseSource other(color, 8);
        int differences = 0;
        for (int index = 0; index < 1000; ++index) {
            // Each source is advanced exactly once per turn, so the three values compared belong
            // to the same position in their sequences. Calling next() again inside an expectation
            // would put them out of step.
            const float value = first.next();
            EXPECT_EQ(value, second.next());
            EXPECT_LE(std::fabs(value), 1.0F);
            differences += value != other.next() ? 1 : 0;
        }
        // Different seeds may still give the same value now and then, so not all 1000 have to
        // differ.
        EXPECT_GT(differences, 900);
    }
}

TEST(Envelopes, LevelsThroughEachStageAndBlockMatchesSamples) {
    const EnvelopeDefinition envelope{0.1F, 0.2F, 0.5F, 0.4F, EnvelopeCurve::Natural};
    struct Case {
        float time;
        float level;
    };
    // The note is released at 1.0. The attack is a straight line, while decay and release fall
    // with the cube of the time left: halfway through the decay the level is 0.5 + 0.5 * 0.5^3 =
    // 0.5625, and halfway through the release 0.5 * 0.5^3 = 0.0625. Times before the start and
    // after the end give silence.
    const Case cases[] = {{-0.1F, 0.0F}, {0.0F, 0.0F}, {0.05F, 0.5F},   {0.1F, 1.0F}, {0.2F, 0.5625F},
                          {0.3F, 0.5F},  {0.9F, 0.5F}, {1.2F, 0.0625F}, {1.4F, 0.0F}, {2.0F, 0.0F}};
    for (const Case& point : cases)
        EXPECT_NEAR(envelopeLevel(envelope, point.time, 1.0F), point.level, 1e-3F) << point.time;
    // Released during the attack, the release starts from the level reached.
    EXPECT_NEAR(envelopeLevel(envelope, 0.05F, 0.05F), 0.5F, 1e-3F);

    for (const EnvelopeCurve curve : {EnvelopeCurve::Natural, EnvelopeCurve::Smooth}) {
        EnvelopeDefinition shaped = envelope;
        shaped.curve = curve;
        // The samples start at 1, so what remains after the call is the envelope itself times the
        // 0.5 gain. At 1.5 s the block outlasts the release, which ends at 1.4 s, and the silence
        // after it is compared too.
        std::vector<float> samples(static_cast<size_t>(1.5F * kSampleRate), 1.0F);
        applyEnvelope(shaped, 1.0F, 0.5F, samples);
        // An odd stride falls on changing positions within any block whose size is a power of two,
        // so an error at one place in a block is not stepped over each time.
        for (size_t index = 0; index < samples.size(); index += 101) {
            const float expected =
                0.5F * envelopeLevel(shaped, static_cast<float>(index) / kSampleRate, 1.0F);
            EXPECT_NEAR(samples[index], expected, 2e-3F) << index;
        }
    }
    // Smooth attack and release are equal in power where they cross, so a looping layer's seam
    // does not dip.
    const EnvelopeDefinition smooth{0.2F, 0.0F, 1.0F, 0.2F, EnvelopeCurve::Smooth};
    for (float time = 0.0F; time < 0.2F; time += 0.01F) {
        const float rising = envelopeLevel(smooth, time, 1.0F);
        // The release begins at 1.0, so both levels are taken equally far into their own stage.
        // Their squares add up to 1 as those of a sine and a cosine do, which puts both near 0.707
        // halfway.
        const float falling = envelopeLevel(smooth, 1.0F + time, 1.0F);
        EXPECT_NEAR(rising * rising + falling * falling, 1.0F, 2e-3F) << time;
    }
}

// Steady-state level of a sine through a filter.
float filteredLevel(FilterType type, float cutoff, float frequency) {
    std::vector<float> samples(24000, 0.0F);
    Oscillator(Waveform::Sine, 0.5F, 1)
        .addTo(samples, std::vector<float>(samples.size(), frequency), {}, 1.0F, 1.0F);
    Filter filter(type, cutoff, 0.707F);
    filter.process(samples);
    // Only the second half is measured, once the filter's response to the sudden start has died
    // down. A full sine has an RMS of its peak divided by the square root of 2, so multiplying by
    // that root makes an untouched sine read as 1.
    return rootMeanSquare(samples, 12000) * std::sqrt(2.0F);
}

TEST(Filters, PassWhatTheyShouldAndCutTheRest) {
    struct Case {
        FilterType type;
        float frequency;
        float low;
        float high;
    };
    // The cutoff is 1000 Hz throughout. At 8000 Hz, eight times higher, a two-pole slope leaves
    // about 1/64 = 0.016 and a one-pole slope about 1/8 = 0.125, hence the looser limits for the
    // one-pole filters. The same holds downwards at 100 Hz, with about 0.01 and 0.1.
    const Case cases[] = {
        {FilterType::Lowpass, 100.0F, 0.97F, 1.01F},
        {FilterType::Lowpass, 8000.0F, 0.0F, 0.02F},
        {FilterType::Highpass, 8000.0F, 0.97F, 1.01F},
        {FilterType::Highpass, 100.0F, 0.0F, 0.02F},
        {FilterType::Bandpass, 1000.0F, 0.97F, 1.01F},
        {FilterType::Bandpass, 8000.0F, 0.0F, 0.2F},
        {FilterType::OnePoleLowpass, 100.0F, 0.97F, 1.01F},
        {FilterType::OnePoleLowpass, 8000.0F, 0.0F, 0.15F},
        {FilterType::OnePoleHighpass, 8000.0F, 0.9F, 1.01F},
        {FilterType::OnePoleHighpass, 100.0F, 0.0F, 0.15F},
    };
    for (const Case& check : cases) {
        const float level = filteredLevel(check.type, 1000.0F, check.frequency);
        EXPECT_GE(level, check.low) << static_cast<int>(check.type) << " at " << check.frequency;
        EXPECT_LE(level, check.high) << static_cast<int>(check.type) << " at " << check.frequency;
    }
    // The cutoff itself: -3 dB for both kinds of low-pass.
    EXPECT_NEAR(filteredLevel(FilterType::Lowpass, 1000.0F, 1000.0F), 0.707F, 0.02F);
    EXPECT_NEAR(filteredLevel(FilterType::OnePoleLowpass, 1000.0F, 1000.0F), 0.707F, 0.03F);
}

TEST(PluckedString, RingsInTuneAndDiesAway) {
    for (const float frequency : {98.0F, 196.0F, 440.0F, 1318.5F}) {
        PluckedString string(frequency, 0.5F, 1.0F, 3);
        std::vector<float> samples(static_cast<size_t>(kSampleRate));
        for (float& sample : samples) sample = string.next();
        // An error of 0.6% is about a tenth of a semitone. A string whose period were rounded to
        // whole samples could miss this on the highest note, where one sample is more than 2%.
        EXPECT_NEAR(measuredFrequency(samples, frequency), frequency, frequency * 0.006F) << frequency;
        // Both levels are taken over 4800 samples, the first and the last of the second rendered.
        // The limit of 0.05 is only -26 dB, which leaves ample room around the nominal decay.
        const float early = rootMeanSquare({samples.begin(), samples.begin() + 4800});
        const float late = rootMeanSquare({samples.end() - 4800, samples.end()});
        EXPECT_LT(late, early * 0.05F) << frequency;  // about -60 dB after its ring time of 1 s
    }
}

TEST(Babble, LastsAsLongAsItsSyllablesAndSounds) {
    BabbleDefinition babble;
    babble.syllables = "ha bi doo mmm";
    // The contour has one value for each of the four syllables.
    babble.contour = {0.0F, 4.0F, 7.0F, 2.0F};
    std::vector<float> samples;
    renderBabble(babble, 5, samples);
    EXPECT_NEAR(static_cast<float>(samples.size()) / kSampleRate, babbleDuration(babble), 0.002F);
    // Each syllable must average more than 0.15 s, so a duration that ignored some of them would
    // fall short of 0.6 s.
    EXPECT_GT(babbleDuration(babble), 4 * 0.15F);
    EXPECT_GT(rootMeanSquare(samples), 0.01F);
    std::vector<float> again;
    renderBabble(babble, 5, again);
    // Exact equality is meant: with the same definition and seed, every sample must repeat.
    EXPECT_EQ(samples, again);
}

// The tests below lean on both layers. The noise is what a change of seed alters, and its pan is
// what makes the two sides differ; the tone gives the clip a steady pitch and the reverb a tail.
ClipDefinition toneClip() {
    ClipDefinition clip;
    clip.name = "test_tone";
    LayerDefinition tone;
    tone.frequency = 440.0F;
    tone.duration = 0.3F;
    tone.envelope = {0.01F, 0.1F, 0.6F, 0.2F, EnvelopeCurve::Natural};
    tone.partials = {{2.0F, 0.3F, 0.1F}};
    clip.layers.push_back(tone);
    LayerDefinition noise;
    noise.kind = LayerKind::Noise;
    noise.noiseColor = NoiseColor::Pink;
    noise.duration = 0.2F;
    noise.volume = 0.2F;
    noise.pan = 0.5F;
    noise.filters = {{FilterType::Bandpass, 2000.0F, 500.0F, 0.0F, 2.0F}};
    clip.layers.push_back(noise);
    clip.reverb.mix = 0.2F;
    return clip;
}

TEST(Rendering, IsDeterministicAndFollowsTheSeed) {
    const ClipDefinition clip = toneClip();
    EXPECT_EQ(renderClipSamples(clip), renderClipSamples(clip));
    // Only the seed differs in the copy, so a difference in the samples can come from nothing
    // else.
    ClipDefinition other = clip;
    other.seed = 12345;
    EXPECT_NE(renderClipSamples(clip), renderClipSamples(other));
}

TEST(Rendering, OneShotIsLevelledAndStartsAndEndsAtSilence) {
    ClipDefinition clip = toneClip();
    clip.peak = 0.5F;
    const std::vector<float> samples = renderClipSamples(clip);
    const LevelReport report = measureLevels(samples);
    // This allows only float rounding, so no step after the levelling may change the peak.
    EXPECT_FLOAT_EQ(report.peak, 0.5F);
    EXPECT_NEAR(report.dcOffset, 0.0F, 1e-3F);
    // Samples are interleaved left and right, so the first two and the last two values are whole
    // frames. All four must be exactly zero, or playback would start or stop with a click.
    EXPECT_EQ(samples[0], 0.0F);
    EXPECT_EQ(samples[1], 0.0F);
    EXPECT_EQ(samples[samples.size() - 1], 0.0F);
    EXPECT_EQ(samples[samples.size() - 2], 0.0F);
    // The reverb tail is kept, then trimmed once it is inaudible.
    EXPECT_GT(samples.size() / 2, static_cast<size_t>(0.6F * kSampleRate));
    EXPECT_LT(samples.size() / 2, static_cast<size_t>(3.0F * kSampleRate));
    // Panned right, the noise makes the right side differ from the left.
    bool sidesDiffer = false;
    for (size_t index = 0; index < samples.size(); index += 2)
        sidesDiffer |= samples[index] != samples[index + 1];
    EXPECT_TRUE(sidesDiffer);
}

TEST(Rendering, LoopHasItsLengthAndRunsOnIntoItsStart) {
    ClipDefinition clip;
    clip.name = "test_loop";
    clip.loop = true;
    clip.tempo = 120.0F;
    clip.length = 2.0F;  // four beats
    LayerDefinition notes;
    notes.kind = LayerKind::Notes;
    std::string error;
    // At 120 beats a minute each one-beat note lasts 0.5 s, so the four fill the 2 s loop exactly
    // and C6 begins at 1.5 s.
    ASSERT_TRUE(parseNoteSequence("C5:1 E5:1 G5:1 C6:1", notes.notes, error));
    LayerDefinition bell;
    bell.modulation = {3.5F, 1.0F, 0.1F};
    // The decay of 1.5 s is longer than a beat, so C6 is still at about 0.3 of its peak when the
    // loop ends, and its release runs past the end.
    bell.envelope = {0.002F, 1.5F, 0.0F, 0.3F, EnvelopeCurve::Natural};
    notes.instrument.push_back(bell);
    clip.layers.push_back(notes);
    clip.reverb.mix = 0.3F;
    const std::vector<float> samples = renderClipSamples(clip);
    // The release and reverb tail must not lengthen the clip, or the loop would fall out of time.
    ASSERT_EQ(samples.size(), static_cast<size_t>(2 * kSampleRate * kChannelCount));
    // The last C6 rings on past the end; wrapped onto the start, the first sample continues the
    // last as closely as any two neighbours inside the clip do.
    float largestStep = 0.0F;
    // Two places back is the same channel in the frame before; comparing direct neighbours would
    // measure left against right.
    for (size_t index = 2; index < samples.size(); ++index) {
        largestStep = std::max(largestStep, std::fabs(samples[index] - samples[index - 2]));
    }
    // A silent seam would pass the step checks below without proving that anything was wrapped.
    EXPECT_GT(measureLevels(std::span(samples).first(200)).peak, 1e-3F);  // something rings across the seam
    EXPECT_LE(std::fabs(samples[0] - samples[samples.size() - 2]), largestStep);
    EXPECT_LE(std::fabs(samples[1] - samples[samples.size() - 1]), largestStep);
}

}  // namespace
}  // namespace sprout::audio
