// A friendly voice babble: a pitched pulse through vowel formants, syllable by syllable, with a
// pitch contour. It sounds like someone talking happily without saying words a child must follow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprout::audio {

struct BabbleDefinition {
    // Syllables separated by spaces, each some consonants and then vowels: "ha", "bi", "doo", "mmm",
    // "shoo", "yay". Vowels: a e i o u (doubled letters lengthen them, pairs glide: "ai", "ou").
    std::string syllables;
    // Semitones from `pitch` where each syllable starts; the pitch glides to the next value. A last
    // extra value sets where the final syllable ends. Missing values hold the last one.
    std::vector<float> contour;
    float pitch = 220.0F;          // hertz: about 300 for a small child, 220 a woman, 110 a grandpa
    float syllableLength = 0.15F;  // seconds for one syllable with a single vowel
    float gap = 0.03F;             // seconds of breath between syllables
    float formantShift = 1.0F;     // scales the vowel formants: about 1.25 for a child, 0.95 an old man
    float breathiness = 0.08F;     // 0 a clear voice .. 1 a whisper
    float tremble = 0.0F;          // semitones of slow wobble, for an old voice
};

// Seconds the babble lasts.
float babbleDuration(const BabbleDefinition& babble);

// Renders the babble into `output` (mono, at the engine's sample rate), replacing its contents.
void renderBabble(const BabbleDefinition& babble, uint64_t seed, std::vector<float>& output);

}  // namespace sprout::audio
