// Recipes of synthesised clips: the plain data read from the sound library's JSON files and
// rendered into clips. A clip is a list of layers; each layer is a tone, noise, plucked string,
// voice babble or a sequence of notes played on an instrument (itself a layer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth_babble.h"
#include "engine/audio/synth_effects.h"
#include "engine/audio/synth_envelope.h"
#include "engine/audio/synth_filter.h"
#include "engine/audio/synth_notes.h"
#include "engine/audio/synth_oscillator.h"

namespace sprout::audio {

enum class LayerKind { Tone, Noise, Pluck, Babble, Notes };

struct FilterDefinition {
    FilterType type = FilterType::Lowpass;
    float cutoff = 1000.0F;  // hertz at the start of the sound
    float cutoffEnd = 0.0F;  // hertz it sweeps to, exponentially; 0 keeps the cutoff
    float sweepTime = 0.0F;  // seconds the sweep takes; 0 is the layer's held duration
    float quality = 0.707F;  // resonance of the state-variable types (0.5 soft .. 10 ringing)
};

struct VibratoDefinition {
    float rate = 0.0F;   // hertz; 0 turns it off
    float depth = 0.0F;  // semitones either way
    float delay = 0.0F;  // seconds before it fades in, as a singer does
};

struct TremoloDefinition {
    float rate = 0.0F;   // hertz; 0 turns it off
    float depth = 0.0F;  // 0..1 of the level it dips by
};

// An extra sine above the fundamental: bells, glass and metal ring with partials off the harmonics.
struct PartialDefinition {
    float ratio = 2.0F;  // frequency relative to the layer's
    float gain = 0.5F;
    float decay = 0.0F;  // seconds for this partial to fall to a third; 0 keeps the layer's envelope
};

// Two-operator frequency modulation of a sine: electric pianos, marimbas and bells.
struct ModulationDefinition {
    float ratio = 0.0F;      // modulator frequency relative to the carrier's; 0 turns it off
    float index = 0.0F;      // modulation depth at the start
    float indexEnd = -1.0F;  // depth at the end of the held note; below 0 keeps `index`
};

// Plays the layer several times: footsteps, crackles, sweeping strokes.
struct RepeatDefinition {
    int count = 1;
    float interval = 0.0F;      // seconds between starts
    float timeJitter = 0.0F;    // seconds each start may move later, at random
    float volumeJitter = 0.0F;  // 0..1 of the volume each repeat may lose, at random
    float pitchJitter = 0.0F;   // semitones each repeat may move either way, at random
};

struct LayerDefinition {
    LayerKind kind = LayerKind::Tone;
    float start = 0.0F;     // seconds from the start of the clip (or of the note, for instruments)
    float duration = 0.2F;  // seconds the sound is held before its release
    float volume = 0.5F;
    float pan = 0.0F;  // -1 left .. 1 right

    // Tone
    Waveform waveform = Waveform::Sine;
    float pulseWidth = 0.5F;
    float frequency = 440.0F;
    float frequencyEnd = 0.0F;  // hertz the pitch sweeps to, exponentially; 0 keeps the pitch
    float sweepTime = 0.0F;     // seconds the sweep takes; 0 is the held duration
    int unison = 1;             // slightly detuned copies, for a fuller sound
    float detune = 0.0F;        // cents between the outermost unison copies
    std::vector<PartialDefinition> partials;
    ModulationDefinition modulation;

    // Noise
    NoiseColor noiseColor = NoiseColor::White;

    // Pluck
    float brightness = 0.5F;
    float ringTime = 1.5F;

    EnvelopeDefinition envelope;
    std::vector<FilterDefinition> filters;
    VibratoDefinition vibrato;
    TremoloDefinition tremolo;
    RepeatDefinition repeat;

    // Babble
    BabbleDefinition babble;

    // Notes: the sequence and the instrument that plays it (exactly one layer once read).
    NoteSequence notes;
    std::vector<LayerDefinition> instrument;
    float gate = 0.9F;       // fraction of each note's length that it is held
    float strum = 0.0F;      // seconds between the notes of a chord, low to high
    float transpose = 0.0F;  // semitones
};

struct ClipDefinition {
    std::string name;
    bool loop = false;
    float length = 0.0F;   // seconds; 0 ends after the last sound has died away. Loops need it.
    float tempo = 120.0F;  // beats a minute, for note sequences
    float peak = 0.6F;     // the rendered clip is scaled so its loudest sample reaches this
    uint64_t seed = 0;     // 0 takes a seed from the name
    EchoDefinition echo;
    ReverbDefinition reverb;
    std::vector<LayerDefinition> layers;
};

// One JSON file of the library, read.
struct SoundBook {
    std::vector<ClipDefinition> clips;
    // One line per refused clip: "<file>: clip \"<name>\": <field>: <what was expected>".
    std::vector<std::string> errors;
};

// Reads a sound library file. Clips with an error are left out and described in `errors`; a file
// that is not JSON at all gives one error naming the file.
SoundBook parseSoundBook(std::string_view jsonText, std::string_view fileName);

}  // namespace sprout::audio
