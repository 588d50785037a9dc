// A friendly voice babble: a pitched pulse through vowel formants, syllable by syllable.
#include "engine/audio/synth_babble.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_format.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_oscillator.h"
#include "engine/audio/synth_random.h"

namespace sprout::audio {
namespace {

// One sound of a syllable: where the formants head, how much voice and how much breath.
struct Phoneme {
    // consonantSound fills these fields by position, so their order must not change. isVowel comes
    // last and is left out there, which keeps it false.
    float formants[3] = {500.0F, 1500.0F, 2500.0F};
    float voice = 1.0F;   // level of the pitched source
    float breath = 0.0F;  // level of noise through the formants (h, whisper)
    float hiss = 0.0F;    // level of high noise outside the formants (s, sh, f)
    float hissCutoff = 5000.0F;
    float seconds = 0.05F;
    bool isVowel = false;
};

bool isVowelLetter(char letter) {
    return letter == 'a' || letter == 'e' || letter == 'i' || letter == 'o' || letter == 'u';
}

// The length stays at its default here; parseSyllable replaces it with the vowel's share of the
// syllable.
Phoneme vowelSound(char letter) {
    // Average adult formants; the speaker's shift moves them for age.
    Phoneme sound;
    sound.isVowel = true;
    switch (letter) {
        case 'a':
            sound.formants[0] = 750.0F, sound.formants[1] = 1200.0F, sound.formants[2] = 2500.0F;
            break;
        case 'e':
            sound.formants[0] = 520.0F, sound.formants[1] = 1850.0F, sound.formants[2] = 2500.0F;
            break;
        case 'i':
            sound.formants[0] = 300.0F, sound.formants[1] = 2250.0F, sound.formants[2] = 3000.0F;
            break;
        case 'o':
            sound.formants[0] = 520.0F, sound.formants[1] = 880.0F, sound.formants[2] = 2450.0F;
            break;
        // This case is 'u', as parseSyllable passes in only letters that isVowelLetter accepts.
        default:
            sound.formants[0] = 330.0F, sound.formants[1] = 850.0F, sound.formants[2] = 2250.0F;
            break;
    }
    return sound;
}

// Each row gives the three formants, then voice, breath, hiss, hiss cutoff and seconds. So 't' has
// no voice, 0.2 of breath and 0.25 of hiss around 4500 Hz, for 30 ms.
Phoneme consonantSound(char letter) {
    Phoneme sound;
    switch (letter) {
        case 'm':
            return {{260.0F, 1000.0F, 2300.0F}, 0.35F, 0.0F, 0.0F, 5000.0F, 0.06F};
        case 'n':
            return {{260.0F, 1500.0F, 2500.0F}, 0.35F, 0.0F, 0.0F, 5000.0F, 0.05F};
        case 'l':
            return {{350.0F, 1150.0F, 2700.0F}, 0.6F, 0.0F, 0.0F, 5000.0F, 0.04F};
        case 'r':
            return {{350.0F, 1250.0F, 1700.0F}, 0.6F, 0.0F, 0.0F, 5000.0F, 0.04F};
        case 'w':
            return {{300.0F, 700.0F, 2200.0F}, 0.6F, 0.0F, 0.0F, 5000.0F, 0.04F};
        case 'y':
            return {{280.0F, 2200.0F, 2900.0F}, 0.6F, 0.0F, 0.0F, 5000.0F, 0.04F};
        case 'b':
            return {{250.0F, 900.0F, 2200.0F}, 0.15F, 0.0F, 0.0F, 5000.0F, 0.025F};
        case 'd':
            return {{250.0F, 1700.0F, 2600.0F}, 0.15F, 0.0F, 0.0F, 5000.0F, 0.025F};
        case 'g':
            return {{250.0F, 2000.0F, 2400.0F}, 0.15F, 0.0F, 0.0F, 5000.0F, 0.025F};
        case 'p':
            return {{250.0F, 900.0F, 2200.0F}, 0.0F, 0.3F, 0.0F, 5000.0F, 0.03F};
        case 't':
            return {{250.0F, 1700.0F, 2600.0F}, 0.0F, 0.2F, 0.25F, 4500.0F, 0.03F};
        case 'k':
            return {{250.0F, 2000.0F, 2400.0F}, 0.0F, 0.35F, 0.0F, 5000.0F, 0.035F};
        case 'h':
            return {{600.0F, 1400.0F, 2500.0F}, 0.0F, 0.5F, 0.0F, 5000.0F, 0.05F};
        case 's':
            return {{400.0F, 1700.0F, 2600.0F}, 0.0F, 0.0F, 0.35F, 5500.0F, 0.08F};
        case 'f':
            return {{400.0F, 1100.0F, 2400.0F}, 0.0F, 0.05F, 0.15F, 3500.0F, 0.07F};
        case 'z':
            return {{300.0F, 1700.0F, 2600.0F}, 0.3F, 0.0F, 0.25F, 5000.0F, 0.07F};
        case 'v':
            return {{300.0F, 1100.0F, 2400.0F}, 0.3F, 0.0F, 0.12F, 3500.0F, 0.06F};
        case 'j':
            return {{280.0F, 2100.0F, 2700.0F}, 0.3F, 0.0F, 0.2F, 3000.0F, 0.05F};
        default:
            sound.voice = 0.0F;
            // The phoneme still joins the syllable's list, but with no length it gets no samples
            // of its own. Stretching leaves it at zero too.
            sound.seconds = 0.0F;
            return sound;  // not a sound: skipped
    }
}

struct Syllable {
    std::vector<Phoneme> phonemes;
    // The sum of the phonemes' lengths, without the gap that follows the syllable.
    float seconds = 0.0F;
};

// Splits "shoo" into sh + oo, with the vowels sharing the syllable's length.
Syllable parseSyllable(std::string_view text, float syllableLength) {
    Syllable syllable;
    float consonantSeconds = 0.0F;
    int vowelCount = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char
        // outside ASCII can have.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[index])));
        if (isVowelLetter(letter)) {
            syllable.phonemes.push_back(vowelSound(letter));
            ++vowelCount;
            continue;
        }
        Phoneme sound = consonantSound(letter);
        if (letter == 's' && index + 1 < text.size() && text[index + 1] == 'h') {
            sound.hissCutoff = 2600.0F;  // "sh" is lower and softer than "s"
            sound.hiss = 0.3F;
            // Steps over the 'h', which would otherwise be added as a breath sound of its own.
            ++index;
        }
        consonantSeconds += sound.seconds;
        syllable.phonemes.push_back(sound);
    }
    // Vowels get the time the consonants leave. "shoo" at 0.15 s spends 0.08 on "sh" and leaves
    // 0.07, so each 'o' lasts 0.035. The floor of 0.05 keeps vowels audible after long consonants,
    // at the price of a syllable longer than asked.
    const float vowelSeconds = std::max(syllableLength - consonantSeconds, 0.05F);
    const float perVowel = vowelCount > 0 ? vowelSeconds / static_cast<float>(vowelCount) : 0.0F;
    for (Phoneme& phoneme : syllable.phonemes) {
        if (phoneme.isVowel) phoneme.seconds = perVowel;
    }
    // A syllable of consonants only ("mmm", "hm") stretches them to the syllable's length.
    if (vowelCount == 0 && !syllable.phonemes.empty()) {
        // The factor can also shrink: "mmm" is 0.18 s by the table, so at 0.15 s each 'm' drops
        // from 0.06 to 0.05. The lower bound avoids dividing by zero when no letter was a known
        // sound.
        const float stretch = syllableLength / std::max(consonantSeconds, 0.01F);
        for (Phoneme& phoneme : syllable.phonemes) phoneme.seconds *= stretch;
    }
    // Added up last, since the vowel floor can make the total differ from syllableLength.
    for (const Phoneme& phoneme : syllable.phonemes) syllable.seconds += phoneme.seconds;
    return syllable;
}

std::vector<Syllable> parseSyllables(const BabbleDefinition& babble) {
    std::vector<Syllable> syllables;
    size_t start = 0;
    const std::string_view text = babble.syllables;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        // Two spaces in a row give an empty piece, which is dropped and so adds no gap.
        if (end > start)
            syllables.push_back(parseSyllable(text.substr(start, end - start), babble.syllableLength));
        start = end + 1;
    }
    return syllables;
}

float contourAt(const std::vector<float>& contour, size_t index) {
    if (contour.empty()) return 0.0F;
    // Past the end the last value holds: with a contour of 0, 3 the index 5 gives 3.
    return contour[std::min(index, contour.size() - 1)];
}

// Expects 0 to 1. The slope is zero at both ends, so the pitch eases out of one contour value and
// into the next: 0.25 gives about 0.16 and 0.5 gives 0.5.
float smoothStep(float value) {
    return value * value * (3.0F - 2.0F * value);
}

}  // namespace

// Uses the same parsing as renderBabble and counts a gap after the last syllable too, so "ha bi"
// with the default lengths is 2 * (0.15 + 0.03) = 0.36 s. The rendered sound can be a few samples
// shorter, as each phoneme and gap is cut to whole samples there.
float babbleDuration(const BabbleDefinition& babble) {
    const std::vector<Syllable> syllables = parseSyllables(babble);
    float seconds = 0.0F;
    for (const Syllable& syllable : syllables) seconds += syllable.seconds + babble.gap;
    return std::max(seconds, 0.0F);
}

// A saw and some noise form the source, which runs through three bandpass filters side by side;
// hiss has a filter of its own. One `current` phoneme chases the targets through the whole babble,
// so sounds melt into each other instead of switching.
void renderBabble(const BabbleDefinition& babble, uint64_t seed, std::vector<float>& output) {
    output.clear();
    const std::vector<Syllable> syllables = parseSyllables(babble);
    RandomSource random(seed);
    Oscillator glottis(Waveform::Saw, 0.5F, seed);
    NoiseSource breathNoise(NoiseColor::White, seed + 1);
    OnePoleFilter tilt;
    // Softens the saw's upper overtones in step with the voice: a pitch of 220 gives 660 Hz, while
    // 110 would give 330 and is raised to 500.
    tilt.setCutoff(std::max(babble.pitch * 3.0F, 500.0F));
    StateVariableFilter formantFilters[3];
    StateVariableFilter hissFilter;
    constexpr float kFormantQualities[3] = {6.0F, 10.0F, 14.0F};
    constexpr float kFormantGains[3] = {1.0F, 0.55F, 0.3F};
    // Filter settings are renewed once in 16 samples to save work. At 44.1 kHz that is about 0.4
    // ms, short beside the 12 ms glide.
    constexpr int kCoefficientInterval = 16;
    // The formants and levels glide towards each phoneme's target over about 12 ms.
    const float glide = 1.0F - std::exp(-1.0F / (0.012F * kSampleRate));
    // Levels move twice as fast as formants: about 63% of the way in 6 ms and 95% in 18 ms.
    const float levelGlide = 1.0F - std::exp(-1.0F / (0.006F * kSampleRate));
    // A shift of zero or less would push the formants to 0 Hz or below.
    const float shift = std::max(babble.formantShift, 0.3F);

    // Starting from the first phoneme's formants avoids a sweep up or down from the defaults at
    // the very beginning.
    Phoneme current =
        syllables.empty() || syllables[0].phonemes.empty() ? Phoneme{} : syllables[0].phonemes[0];
    // Silent at first, so the babble fades in rather than starting with a click.
    current.voice = current.breath = current.hiss = 0.0F;
    float trembleTime = random.nextUnit() * 10.0F;
    long sampleIndex = 0;
    for (size_t syllableIndex = 0; syllableIndex < syllables.size(); ++syllableIndex) {
        const Syllable& syllable = syllables[syllableIndex];
        const float startPitch = contourAt(babble.contour, syllableIndex);
        // The next syllable's start is this one's end. With a contour of 0, 4, 2 and two
        // syllables, the first goes from 0 to 4 and the second from 4 to 2. With no next value the
        // pitch stays level.
        const float endPitch =
            syllableIndex + 1 < babble.contour.size() ? babble.contour[syllableIndex + 1] : startPitch;
        // Drawn once per syllable, so it moves the whole syllable a little instead of shaking the
        // pitch within it.
        const float jitter = random.nextSigned() * 0.25F;
        const auto syllableSamples = static_cast<long>(syllable.seconds * kSampleRate);
        const auto gapSamples = static_cast<long>(babble.gap * kSampleRate);
        // Counts on across the phonemes, so the pitch glide spans the syllable and doesn't restart
        // at each sound.
        long inSyllable = 0;
        for (const Phoneme& phoneme : syllable.phonemes) {
            const auto phonemeSamples = static_cast<long>(phoneme.seconds * kSampleRate);
            // The gap is rendered as a tail of the syllable's last phoneme, so levels fade and
            // filters ring out in the same loop. That phoneme is found by its address, so
            // `phoneme` must stay a reference into the vector.
            for (long index = 0;
                 index < phonemeSamples + (&phoneme == &syllable.phonemes.back() ? gapSamples : 0);
                 ++index, ++inSyllable, ++sampleIndex) {
                const bool inGap = index >= phonemeSamples;
                // The upper limit holds the end pitch through the gap; the lower limit on the
                // divisor covers a syllable of no length.
                const float progress =
                    std::min(static_cast<float>(inSyllable) / std::max<long>(syllableSamples, 1), 1.0F);
                // The last wobble, 0.12 semitones, doesn't depend on `tremble`, so even a level
                // voice is never quite still.
                const float semitones = startPitch + (endPitch - startPitch) * smoothStep(progress) + jitter +
                                        babble.tremble * sineOfPhase(trembleTime * 4.5F) +
                                        0.12F * sineOfPhase(trembleTime * 5.5F);
                trembleTime += kSamplePeriod;
                // Twelve semitones double the frequency: from 220 Hz, +12 gives 440 and +3 gives
                // about 262.
                const float pitch = babble.pitch * std::exp2(semitones / 12.0F);

                for (int formant = 0; formant < 3; ++formant) {
                    current.formants[formant] +=
                        (phoneme.formants[formant] * shift - current.formants[formant]) * glide;
                }
                const float targetVoice = inGap ? 0.0F : phoneme.voice;
                // Breathiness trades voice for noise. For a vowel, 0.08 gives a breath target of
                // 0.08 and a voice target of 0.944; at 1 they are 1 and 0.3.
                const float targetBreath = inGap ? 0.0F : phoneme.breath + babble.breathiness * phoneme.voice;
                const float targetHiss = inGap ? 0.0F : phoneme.hiss;
                current.voice +=
                    (targetVoice * (1.0F - babble.breathiness * 0.7F) - current.voice) * levelGlide;
                current.breath += (targetBreath - current.breath) * levelGlide;
                current.hiss += (targetHiss - current.hiss) * levelGlide;
                // sampleIndex runs through the whole babble, so the filters are set on the very
                // first sample, before they are used, and phoneme boundaries don't disturb the
                // rhythm.
                if (sampleIndex % kCoefficientInterval == 0) {
                    for (int formant = 0; formant < 3; ++formant) {
                        formantFilters[formant].setCutoff(current.formants[formant],
                                                          kFormantQualities[formant]);
                    }
                    hissFilter.setCutoff(phoneme.hissCutoff, 1.2F);
                }

                const float noise = breathNoise.next();
                // The oscillator advances even while the voice is silent, so its phase runs on
                // without a jump when the voice returns.
                const float source =
                    tilt.lowpass(glottis.next(pitch)) * current.voice + noise * current.breath * 0.5F;
                float sample = 0.0F;
                for (int formant = 0; formant < 3; ++formant) {
                    sample += formantFilters[formant].process(source, FilterType::Bandpass) *
                              kFormantGains[formant];
                }
                // Hiss skips the formant filters, so its color comes from hissCutoff alone.
                sample += hissFilter.process(noise, FilterType::Bandpass) * current.hiss * 0.4F;
                output.push_back(sample);
            }
        }
    }
}

}  // namespace sprout::audio
