// Notes by name and note sequences written as text, the way a designer writes a tune:
//
//   "C4:1 E4:1/2 G4:1/2 | [C4 E4 G4]:2@0.6 r:1 (A3:1/2 B3:1/2)*2 x:1"
//
// Each step is a pitch, a chord in brackets, a rest `r` or a hit `x` (an unpitched drum), then
// optionally `:` and a length in beats (a number or a fraction; the last length is kept when left
// out) and `@` and a velocity 0..1. `( ... )*N` repeats a group; `|` marks bars for the reader only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sprout::audio {

// The frequency of a note name such as "A4" (440 Hz), "C#5", "Bb2"; false when it is not one.
bool parseNoteName(std::string_view name, float& frequency);

struct NoteEvent {
    float beat = 0.0F;               // when it starts, in beats from the start of the sequence
    float beats = 1.0F;              // how long it is held, in beats
    std::vector<float> frequencies;  // one for a note, several for a chord, none for a hit
    float velocity = 1.0F;
};

struct NoteSequence {
    std::vector<NoteEvent> events;
    float totalBeats = 0.0F;  // the length including rests, which sets where a repeat starts
};

// Parses a sequence; on failure returns false and says which step was wrong and why in `error`.
bool parseNoteSequence(std::string_view text, NoteSequence& sequence, std::string& error);

}  // namespace sprout::audio
