// Reading sound recipes: a good file gives its clips, and every kind of mistake a designer can make
// is refused with a line naming the file, the clip and the field, while the other clips still load.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/synth_recipe.h"
#include "engine/log/log.h"

namespace sprout::audio {
namespace {

// A file with one clip `broken` made of the given fields, next to a good clip.
std::string fileWith(const std::string& brokenFields) {
    // The text is spliced between the braces of "broken", so it must be a bare list of pairs:
    // passing "peak": 0.5 yields "broken": { "peak": 0.5 }. The clip "fine" sits beside it in each
    // file so that a caller can check that a bad clip costs only itself.
    return R"({ "clips": {
        "fine": { "layers": [ { "frequency": "A4", "duration": 0.1 } ] },
        "broken": { )" +
           brokenFields + R"( } } })";
}

// One text uses many features at once: a named instrument, notes split over two strings, noise
// with a filter and a repeat, babble, and a loop measured in beats. Some checks compare a value as
// written, others a value the parser had to work out, such as a pitch or a length.
TEST(Recipes, GoodFileGivesEveryFieldAsWritten) {
    const SoundBook book = parseSoundBook(R"({
        "about": "a test file",
        "instruments": { "bell": { "modulation": { "ratio": 3.5, "index": 1.0 }, "envelope": { "sustain": 0.0 } } },
        "clips": {
            "chime": {
                "tempo": 90, "peak": 0.4, "seed": 9,
                "echo": { "delay": 0.2, "feedback": 0.4, "mix": 0.3 },
                "reverb": { "mix": 0.2, "size": 0.7 },
                "layers": [
                    { "kind": "notes", "instrument": "bell", "notes": ["C5:1 E5:1", "G5:2"], "strum": 0.01, "volume": 0.3 },
                    { "kind": "noise", "color": "pink", "pan": -0.5,
                      "filters": [ { "type": "bandpass", "cutoff": 2000, "cutoffEnd": 500, "q": 3 } ],
                      "repeat": { "count": 3, "interval": 0.1, "volumeJitter": 0.5 } },
                    { "kind": "babble", "babble": { "syllables": "ha ha", "contour": [0, 3, 1], "pitch": "E4" } }
                ]
            },
            "tick_loop": { "loop": true, "beats": 8, "tempo": 120, "layers": [ { "kind": "pluck", "frequency": 220 } ] }
        }
    })",
                                          "test.json");
    // This has to hold before the clips are indexed below. The message calls front() only when the
    // check fails, which is when the list has an error to show.
    ASSERT_TRUE(book.errors.empty()) << book.errors.front();
    ASSERT_EQ(book.clips.size(), 2U);
    // The clips are picked by name because their order in the book is not part of what is tested;
    // the size check above makes both indexes valid.
    const ClipDefinition& chime = book.clips[0].name == "chime" ? book.clips[0] : book.clips[1];
    const ClipDefinition& loop = book.clips[0].name == "chime" ? book.clips[1] : book.clips[0];
    EXPECT_EQ(chime.tempo, 90.0F);
    EXPECT_EQ(chime.seed, 9U);
    EXPECT_EQ(chime.echo.delay, 0.2F);
    EXPECT_EQ(chime.reverb.size, 0.7F);
    ASSERT_EQ(chime.layers.size(), 3U);
    EXPECT_EQ(chime.layers[0].notes.events.size(), 3U);
    // The strings of a notes list follow one another: 1 + 1 beats from the first and 2 from the
    // second make 4. Were they played side by side, the total would be 2.
    EXPECT_EQ(chime.layers[0].notes.totalBeats, 4.0F);
    // The layer only names "bell"; the parser has put the definition from the top-level
    // "instruments" in its place, as a list of one layer. The ratio 3.5 checked next can only come
    // from there.
    ASSERT_EQ(chime.layers[0].instrument.size(), 1U);
    EXPECT_EQ(chime.layers[0].instrument[0].modulation.ratio, 3.5F);
    EXPECT_EQ(chime.layers[1].noiseColor, NoiseColor::Pink);
    EXPECT_EQ(chime.layers[1].filters[0].cutoffEnd, 500.0F);
    EXPECT_EQ(chime.layers[1].repeat.count, 3);
    EXPECT_EQ(chime.layers[2].babble.contour.size(), 3U);
    // A note name is turned into hertz: E4 lies five semitones below A4, so 440 * 2^(-5/12) is
    // about 329.63. The result is rounded, hence the tolerance.
    EXPECT_NEAR(chime.layers[2].babble.pitch, 329.63F, 0.01F);
    EXPECT_TRUE(loop.loop);
    // The length in seconds is derived from beats and tempo: 8 beats * 60 / 120 = 4.
    EXPECT_EQ(loop.length, 4.0F);
}

// One mistake: the fields handed to fileWith, and the part of the error that follows the file and
// clip names. The message is compared whole, so rewording an error in the parser means changing it
// here too.
struct MistakeCase {
    const char* fields;
    const char* message;
};

class RecipeMistakes : public ::testing::TestWithParam<MistakeCase> {};

// Runs once for each MistakeCase. The good clip must survive alone, and the bad one must give
// exactly one line, so a case should hold a single mistake. Both size checks are asserts because
// the lines after them read element 0.
TEST_P(RecipeMistakes, AreRefusedNamingFileClipAndField) {
    const SoundBook book = parseSoundBook(fileWith(GetParam().fields), "sounds/effects.json");
    ASSERT_EQ(book.clips.size(), 1U);
    EXPECT_EQ(book.clips[0].name, "fine");
    ASSERT_EQ(book.errors.size(), 1U);
    EXPECT_EQ(book.errors[0], std::string("sounds/effects.json: clip \"broken\": ") + GetParam().message);
}

// An empty layer {} is valid, so cases about something else use it as filler. Places in a path
// count from 0, so the second layer is layers[1], while characters in a notes text count from 1:
// in "C4:1 Z9" the Z is character 6. The case that names "bell" without notes defines no such
// instrument, yet expects the notes error, so missing notes must be reported before the name is
// looked up. In the last case 3 + 2 = 5 beats overrun a loop of 4.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecipeMistakes,
    ::testing::Values(
        MistakeCase{R"("peak": 0.5)", "layers: missing: a clip needs a list of layers"},
        MistakeCase{R"("layers": [])", "layers: expected a list of at least one layer"},
        MistakeCase{R"("peek": 0.5, "layers": [ {} ])", "peek: unknown field"},
        MistakeCase{R"("peak": 1.5, "layers": [ {} ])", "peak: expected a number from 0.01 to 0.9"},
        MistakeCase{R"("loop": "yes", "layers": [ {} ])", "loop: expected true or false"},
        MistakeCase{R"("loop": true, "layers": [ {} ])",
                    "length: a looping clip needs a length in seconds or beats"},
        MistakeCase{R"("layers": [ {}, { "kind": "drum" } ])",
                    "layers[1].kind: expected one of \"tone\" \"noise\" \"pluck\" \"babble\" \"notes\""},
        MistakeCase{R"("layers": [ { "frequency": "H4" } ])",
                    "layers[0].frequency: expected hertz from 1 to 20000 or a note name like A4, C#5 or Bb2"},
        MistakeCase{R"("layers": [ { "envelope": { "atack": 0.1 } } ])",
                    "layers[0].envelope.atack: unknown field"},
        MistakeCase{R"("layers": [ { "envelope": { "sustain": -1 } } ])",
                    "layers[0].envelope.sustain: expected a number from 0 to 1"},
        MistakeCase{R"("layers": [ { "filters": [ { "type": "notch" } ] } ])",
                    "layers[0].filters[0].type: expected one of \"lowpass\" \"highpass\" \"bandpass\" "
                    "\"onepole_lowpass\" \"onepole_highpass\""},
        MistakeCase{R"("layers": [ { "filters": { "type": "lowpass" } } ])",
                    "layers[0].filters: expected a list"},
        MistakeCase{R"("layers": [ { "repeat": { "count": 0 } } ])",
                    "layers[0].repeat.count: expected a whole number from 1 to 1000"},
        MistakeCase{R"("layers": [ { "kind": "babble" } ])",
                    "layers[0].babble: a babble layer needs \"babble\" with its \"syllables\""},
        MistakeCase{R"("layers": [ { "kind": "notes", "instrument": "bell" } ])",
                    "layers[0].notes: missing: a notes layer needs a text of notes"},
        MistakeCase{R"("layers": [ { "kind": "notes", "notes": "C4:1" } ])",
                    "layers[0].instrument: missing: a notes layer needs an instrument (a name or a layer)"},
        MistakeCase{R"("layers": [ { "kind": "notes", "notes": "C4:1", "instrument": "tuba" } ])",
                    "layers[0].instrument: no instrument named \"tuba\" in this clip or file"},
        MistakeCase{R"("layers": [ { "kind": "notes", "notes": "C4:1 Z9", "instrument": { } } ])",
                    "layers[0].notes: expected a note name like C4, F#3 or Bb2, 'r' or 'x' but found 'Z9' at "
                    "character 6"},
        MistakeCase{R"("layers": [ { "kind": "notes", "notes": "C4", "instrument": { "kind": "notes" } } ])",
                    "layers[0].instrument.kind: an instrument cannot itself be \"notes\""},
        MistakeCase{
            R"("loop": true, "beats": 4, "layers": [ { "kind": "notes", "notes": "C4:3 D4:2", "instrument": {} } ])",
            "layers[0].notes: the notes run to 5 beats, past the loop's 4 beats"}));

// Here the file as a whole is wrong, so the error names no clip. The first text is 13 characters
// long and ends too early, which is reported one past its end, at column 14.
TEST(Recipes, FileThatIsNotALibraryGivesOneLineNamingIt) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"{ \"clips\": { ", "broken.json: line 1, column 14: malformed JSON: "},
        {"[1, 2]", "broken.json: expected an object with \"clips\": an object of named clips"},
        {"{ \"clips\": {}, \"sounds\": 1 }", "broken.json: unknown top-level field \"sounds\""},
    };
    for (const auto& check : cases) {
        const SoundBook book = parseSoundBook(check.text, "broken.json");
        ASSERT_EQ(book.errors.size(), 1U) << check.text;
        // rfind with position 0 matches only at the start, so this is a prefix test. It leaves the
        // wording after "malformed JSON: " unchecked.
        EXPECT_EQ(book.errors[0].rfind(check.message, 0), 0U) << book.errors[0];
    }
}

// Takes the same kind of file through SoundLibrary, which also logs each refusal. A false result
// from loadText means that something was refused, not that nothing was loaded: "fine" is available
// afterwards.
TEST(Recipes, LibraryLogsRefusalsAndKeepsTheRest) {
    // Lines captured by earlier tests are dropped first, so the error found below must come from
    // this load.
    log::clearCapture();
    SoundLibrary library;
    EXPECT_FALSE(library.loadText(fileWith(R"("layers": [ { "volume": "loud" } ])"), "mine.json"));
    EXPECT_TRUE(
        log::captured(log::Level::Error,
                      "Audio: mine.json: clip \"broken\": layers[0].volume: expected a number from 0 to 4"));
    EXPECT_TRUE(library.contains("fine"));
    EXPECT_FALSE(library.contains("broken"));
    EXPECT_EQ(library.errors().size(), 1U);
}

}  // namespace
}  // namespace sprout::audio
