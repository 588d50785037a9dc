// Notes by name and note sequences written as text.
#include "engine/audio/synth_notes.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace sprout::audio {
namespace {

// Turns a written tune into a list of timed events. parseNoteSequence empties the result and hands
// the text to a SequenceReader, which walks it once from left to right with a shared position and
// a running beat. readGroup dispatches to readStep for pitches, chords and rests, and to
// readRepeat for parentheses, which calls readGroup again for the contents. The first failure
// writes its message and passes false up through every caller, ending the parse.
bool parseNumber(std::string_view text, float& value) {
    if (text.empty()) return false;
    // A fraction splits at its first slash and each side is parsed again, so "1/2" gives 0.5 and
    // "1/2/4" reads as 1 / (2/4) = 2.
    const auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        float numerator = 0.0F;
        float denominator = 0.0F;
        if (!parseNumber(text.substr(0, slash), numerator) ||
            !parseNumber(text.substr(slash + 1), denominator) || denominator == 0.0F) {
            return false;
        }
        value = numerator / denominator;
        return true;
    }
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text has to be used up, so a number with trailing characters such as "2x" is
    // refused.
    return result.ec == std::errc() && result.ptr == end;
}

// Reads the sequence step by step, keeping the position for error messages.
class SequenceReader {
  public:
    SequenceReader(std::string_view text, NoteSequence& sequence, std::string& error)
        : text_(text), sequence_(sequence), error_(error) {}

    bool readAll() {
        if (!readGroup(false)) return false;
        // Set only on success; after a failure it is still 0, although events read before the
        // fault may remain in the list.
        sequence_.totalBeats = beat_;
        return true;
    }

  private:
    void skipSpace() {
        while (position_ < text_.size() &&
               (std::isspace(static_cast<unsigned char>(text_[position_])) || text_[position_] == '|')) {
            ++position_;
        }
    }

    // Returns false so that callers can fail and return in one statement. Positions are reported
    // counting from 1.
    bool fail(std::string_view what) {
        error_ = std::string(what) + " at character " + std::to_string(position_ + 1);
        return false;
    }

    // Reads steps until the end of the text or, inside a group, its closing parenthesis.
    bool readGroup(bool nested) {
        for (;;) {
            skipSpace();
            // Running out of text is the normal end at the top level but an unclosed group inside
            // parentheses.
            if (position_ >= text_.size()) return nested ? fail("missing ')'") : true;
            const char next = text_[position_];
            if (next == ')') {
                if (!nested) return fail("')' without '('");
                ++position_;
                return true;
            }
            if (next == '(') {
                if (!readRepeat()) return false;
                continue;
            }
            // Each pass either consumes text or fails: a stray ']' reads as an empty word, which
            // is no note name, so the loop cannot stall.
            if (!readStep()) return false;
        }
    }

    // Reads the group once, then appends shifted copies of its events. Copies keep the lengths
    // worked out on the first reading: in "(C4 D4:2)*2" at the start of a tune, C4 lasts one beat
    // both times. Inner groups are already expanded by then, so nested counts multiply.
    bool readRepeat() {
        ++position_;
        const size_t firstEvent = sequence_.events.size();
        const float firstBeat = beat_;
        if (!readGroup(true)) return false;
        int count = 1;
        // The '*' must follow the parenthesis directly; after a space it would be read as a step
        // and refused.
        if (position_ < text_.size() && text_[position_] == '*') {
            ++position_;
            const size_t start = position_;
            while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
                ++position_;
            float value = 0.0F;
            if (!parseNumber(text_.substr(start, position_ - start), value) || value < 1.0F ||
                value > 256.0F) {
                return fail("expected a repeat count 1..256 after '*'");
            }
            count = static_cast<int>(value);
        }
        // Fixed before copying, since the list grows in the loop and the copies must not be copied
        // again.
        const size_t lastEvent = sequence_.events.size();
        const float groupBeats = beat_ - firstBeat;
        for (int copy = 1; copy < count; ++copy) {
            for (size_t index = firstEvent; index < lastEvent; ++index) {
                // Taken as a separate copy by index because push_back may move the list's storage.
                NoteEvent event = sequence_.events[index];
                event.beat += groupBeats * static_cast<float>(copy);
                sequence_.events.push_back(event);
            }
        }
        // For "(A3:1/2 B3:1/2)*2" starting at beat 4, the group is 1 beat long, the copies start
        // at 5 and 5.5, and the next step starts at 6. Rests count towards the group's length.
        beat_ = firstBeat + groupBeats * static_cast<float>(count);
        return true;
    }

    // May return an empty view when a separator comes first; callers treat that as a failed parse.
    // '*' is not a separator, so "C4*2" is refused as a note name.
    std::string_view readWord() {
        const size_t start = position_;
        while (position_ < text_.size()) {
            const char character = text_[position_];
            if (std::isspace(static_cast<unsigned char>(character)) || character == ':' || character == '@' ||
                character == ']' || character == '[' || character == '(' || character == ')' ||
                character == '|') {
                break;
            }
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }

    bool readPitch(NoteEvent& event, bool& isRest) {
        const std::string_view word = readWord();
        if (word == "r") {
            isRest = true;
            return true;
        }
        // A hit is marked by leaving the frequency list empty.
        if (word == "x") return true;
        float frequency = 0.0F;
        if (!parseNoteName(word, frequency)) {
            // Steps back so that the error points at the start of the bad word.
            position_ -= word.size();
            return fail("expected a note name like C4, F#3 or Bb2, 'r' or 'x' but found '" +
                        std::string(word) + "'");
        }
        event.frequencies.push_back(frequency);
        return true;
    }

    bool readStep() {
        NoteEvent event;
        bool isRest = false;
        if (text_[position_] == '[') {
            ++position_;
            for (;;) {
                skipSpace();
                if (position_ >= text_.size()) return fail("missing ']'");
                if (text_[position_] == ']') {
                    ++position_;
                    break;
                }
                bool chordRest = false;
                if (!readPitch(event, chordRest)) return false;
                if (chordRest || event.frequencies.empty()) return fail("a chord holds note names only");
            }
            if (event.frequencies.empty()) return fail("empty chord");
        } else if (!readPitch(event, isRest)) {
            return false;
        }
        if (position_ < text_.size() && text_[position_] == ':') {
            ++position_;
            float beats = 0.0F;
            if (!parseNumber(readWord(), beats) || beats <= 0.0F)
                return fail("expected a length in beats after ':'");
            // Carried to later steps, including from a rest: in "C4:1/2 E4" both notes last half a
            // beat. Velocity is not carried and returns to 1 for each new event.
            lastBeats_ = beats;
        }
        if (position_ < text_.size() && text_[position_] == '@') {
            ++position_;
            float velocity = 0.0F;
            if (!parseNumber(readWord(), velocity) || velocity < 0.0F || velocity > 1.0F) {
                return fail("expected a velocity 0..1 after '@'");
            }
            event.velocity = velocity;
        }
        event.beat = beat_;
        event.beats = lastBeats_;
        beat_ += lastBeats_;
        // A rest adds no event but has already moved the beat on, so rests at the end still count
        // in the total.
        if (!isRest) sequence_.events.push_back(std::move(event));
        return true;
    }

    std::string_view text_;
    NoteSequence& sequence_;
    std::string& error_;
    size_t position_ = 0;
    float beat_ = 0.0F;
    float lastBeats_ = 1.0F;
};

}  // namespace

// Accepts a letter in either case, at most one '#' or 'b', and an octave from 0 to 9. The
// frequency is left untouched on failure.
bool parseNoteName(std::string_view name, float& frequency) {
    static constexpr int kSemitonesFromC[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitonesFromC[letter - 'A'];
    size_t index = 1;
    // Only the second character is tested for an accidental, so "b4" is the note B and "bb4" is B
    // flat.
    if (name[index] == '#') {
        ++semitone;
        ++index;
    } else if (name[index] == 'b') {
        --semitone;
        ++index;
    }
    if (index >= name.size()) return false;
    int octave = 0;
    const auto* end = name.data() + name.size();
    const auto result = std::from_chars(name.data() + index, end, octave);
    if (result.ec != std::errc() || result.ptr != end || octave < 0 || octave > 9) return false;
    // Semitones may leave 0..11 and carry into the next octave: Cb4 gives 60 - 1 = 59, the same as
    // B3. Bb2 gives 36 + 10 = 46, which is 23 semitones below A4 at 69, about 116.5 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    frequency = 440.0F * std::pow(2.0F, static_cast<float>(midi - 69) / 12.0F);
    return true;
}

bool parseNoteSequence(std::string_view text, NoteSequence& sequence, std::string& error) {
    // Clears anything left from an earlier parse, since the reader only appends.
    sequence = {};
    return SequenceReader(text, sequence, error).readAll();
}

}  // namespace sprout::audio
