// Reading and checking input scripts: words, positions, durations and the clock of each line.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/assert.h"
#include "engine/input/input_script.h"
#include "engine/log/log.h"

namespace sprout {

namespace {

// Turns script text into a list of steps, each stamped with a frame, or into one message for the
// first line that is wrong. A line is cut into words, an optional time and finger are read off the
// front, and the command that follows is checked in full before it adds steps or moves the clock.
// The clock, the line number and which fingers are down carry over from line to line, so a line's
// meaning depends on those before it. Because the clock never goes back, steps come out in frame
// order, and playback relies on that.
struct Word {
    std::string text;
    bool quoted = false;
};

// The words of one line, read front to back.
class LineWords {
  public:
    // Starts before the first word. Readers look at a word with peek and take it only once it
    // proves valid, so that on a refusal describeNext still names the word at fault.
    explicit LineWords(std::vector<Word> words) : words_(std::move(words)) {}

    bool atEnd() const { return next_ == words_.size(); }
    const Word* peek() const { return atEnd() ? nullptr : &words_[next_]; }
    // Must not be called at the end of the line, as there is no check here; callers test atEnd or
    // peek first.
    const Word& take() { return words_[next_++]; }
    // Takes the next word when it is exactly `word` (and not quoted).
    bool takeWord(std::string_view word) {
        // A quoted word never counts as a keyword, so an object or file may be called "to" or
        // "over" without being read as part of the command.
        if (atEnd() || words_[next_].quoted || words_[next_].text != word) return false;
        ++next_;
        return true;
    }
    std::string describeNext() const {
        return atEnd() ? "the end of the line" : "'" + words_[next_].text + "'";
    }

  private:
    std::vector<Word> words_;
    size_t next_ = 0;
};

std::optional<float> readNumber(const Word& word) {
    // Quotes mark a name, so "10" in quotes is refused as a number.
    if (word.quoted || word.text.empty()) return std::nullopt;
    float value = 0.0F;
    const char* begin = word.text.data();
    const char* end = begin + word.text.size();
    const auto [stop, status] = std::from_chars(begin, end, value);
    // The whole word has to be used up, which refuses "12px" although from_chars reads the 12. The
    // finite check is needed because from_chars also accepts "inf" and "nan".
    if (status != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<uint64_t> readWholeNumber(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    uint64_t value = 0;
    const char* begin = word.text.data();
    const char* end = begin + word.text.size();
    // Reading into an unsigned type refuses "-1", and a count too large for 64 bits comes back as
    // an error status, not as a wrapped value.
    const auto [stop, status] = std::from_chars(begin, end, value);
    if (status != std::errc() || stop != end) return std::nullopt;
    return value;
}

// "0.5s": seconds, never negative.
std::optional<double> readSeconds(const Word& word) {
    // At least two characters are needed: one for the number and one for the 's', so a lone "s" is
    // no duration.
    if (word.quoted || word.text.size() < 2 || word.text.back() != 's') return std::nullopt;
    const std::optional<float> seconds = readNumber({word.text.substr(0, word.text.size() - 1), false});
    if (!seconds || *seconds < 0.0F) return std::nullopt;
    return *seconds;
}

// The tighter limit for one drag, a tenth of the frames a whole script may run. It also keeps the
// count of steps left within an int.
constexpr uint64_t longestDragFrames = 100000;

class ScriptParser {
  public:
    ScriptParser(std::string_view sourceName, float fixedStep) : fixed_step_(fixedStep) {
        script_.sourceName = std::string(sourceName);
    }

    // Serves one text per parser: the clock and fingers are not reset here, and the finished
    // script is moved out at the end. The first bad line ends the reading, and no partial script
    // is returned.
    InputScriptParse parse(std::string_view text) {
        int lineNumber = 0;
        size_t lineStart = 0;
        // With "<=" an empty text still counts as one empty line, and a text ending in a newline
        // gets one more empty line after it. Both add nothing. When the last line has no newline,
        // lineStart becomes size + 1 and the loop ends.
        while (lineStart <= text.size()) {
            size_t lineEnd = text.find('\n', lineStart);
            if (lineEnd == std::string_view::npos) lineEnd = text.size();
            ++lineNumber;
            // Set before the line is parsed, since both the error messages and the steps made from
            // the line take their number from it.
            line_ = lineNumber;
            if (!parseLine(text.substr(lineStart, lineEnd - lineStart))) {
                log::error(error_);
                return {std::nullopt, error_};
            }
            lineStart = lineEnd + 1;
        }
        // The clock may stand later than the last step: "press 5 5" at frame 0 and then "hold 30
        // frames" gives one step at frame 0 and an end at frame 30.
        script_.endFrame = clock_;
        return {std::move(script_), {}};
    }

  private:
    // Always returns false, so that a check can store its message and leave in one return
    // statement. Nothing is logged here; parse does that once for the whole refusal.
    bool fail(const std::string& message) {
        error_ = script_.sourceName + ":" + std::to_string(line_) + ": " + message;
        return false;
    }
    bool expected(const std::string& what, const LineWords& words) {
        return fail("expected " + what + ", found " + words.describeNext());
    }

    bool splitWords(std::string_view line, std::vector<Word>& words) {
        size_t at = 0;
        while (at < line.size()) {
            const char c = line[at];
            // Seen only between words or right after one, because a quoted name is jumped over as
            // a whole. A path containing '#' therefore has to be quoted.
            if (c == '#') break;
            // Lines are split at '\n' alone, so text with Windows line endings leaves a '\r' at
            // the end of each line; it is treated as a space.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++at;
                continue;
            }
            if (c == '"') {
                // The closing quote must be on the same line, and there is no escape for a quote
                // inside a name. An empty pair of quotes still makes a word, with empty text.
                const size_t close = line.find('"', at + 1);
                if (close == std::string_view::npos) return fail("expected a closing '\"' after the name");
                words.push_back({std::string(line.substr(at + 1, close - at - 1)), true});
                at = close + 1;
                continue;
            }
            // A quote or '#' ends a plain word even without a space before it: "tap 5 5#here"
            // gives the words tap, 5 and 5.
            const size_t end = line.find_first_of(" \t\r#\"", at);
            const size_t stop = end == std::string_view::npos ? line.size() : end;
            words.push_back({std::string(line.substr(at, stop - at)), false});
            at = stop;
        }
        return true;
    }

    bool parseLine(std::string_view line) {
        std::vector<Word> split;
        if (!splitWords(line, split)) return false;
        LineWords words(std::move(split));
        // Blank lines and lines holding just a comment are accepted and leave the clock alone.
        if (words.atEnd()) return true;

        if (words.takeWord("at")) {
            if (!parseAt(words)) return false;
            // A time may stand alone on its line; the clock it set then applies to the lines
            // below.
            if (words.atEnd()) return true;
        }
        int finger = 0;
        const bool fingerGiven = words.takeWord("finger");
        if (fingerGiven) {
            const std::optional<uint64_t> number =
                words.atEnd() ? std::nullopt : readWholeNumber(*words.peek());
            // The range is tested on the 64-bit number, before the cast to int, so a huge value
            // cannot shrink into a valid finger. The number is later used as an array index.
            if (!number || *number >= scriptFingerCount)
                return expected("a finger number from 0 to 9", words);
            words.take();
            finger = static_cast<int>(*number);
        }
        return parseCommand(words, finger, fingerGiven);
    }

    bool parseAt(LineWords& words) {
        uint64_t frame = 0;
        if (words.takeWord("frame")) {
            const std::optional<uint64_t> number =
                words.atEnd() ? std::nullopt : readWholeNumber(*words.peek());
            if (!number) return expected("a frame number after 'at frame'", words);
            words.take();
            frame = *number;
        } else {
            const std::optional<double> seconds = words.atEnd() ? std::nullopt : readSeconds(*words.peek());
            if (!seconds) return expected("'frame N' or a time like '0.5s' after 'at'", words);
            words.take();
            frame = framesOf(*seconds);
        }
        // Tested before the clock is touched. A time in seconds that is far too long arrives here
        // as twice the limit and is refused the same way.
        if (frame > longestScriptFrames) return tooLong(frame);
        // The same frame is allowed, an earlier one is not. After "at frame 20 tap 5 5" the clock
        // is at 21, so a following "at frame 20" is refused.
        if (frame < clock_) {
            return fail("expected a frame at or after " + std::to_string(clock_) +
                        ", where the script already is, found frame " + std::to_string(frame));
        }
        clock_ = frame;
        return true;
    }

    // Beyond the longest script, the count is only known to be too long.
    uint64_t framesOf(double seconds) const {
        // Rounding absorbs the error of a step such as 1/60, which a float cannot hold exactly:
        // 0.5 s may come out a hair under 30 and must still be 30 frames. A very short time can
        // round to 0.
        const double frames = std::round(seconds / static_cast<double>(fixed_step_));
        // Converting a double that does not fit into a 64-bit integer is undefined, so an
        // oversized count is replaced by a value that is certain to fail the callers' limits.
        return frames > static_cast<double>(longestScriptFrames) ? longestScriptFrames * 2
                                                                 : static_cast<uint64_t>(frames);
    }

    bool tooLong(uint64_t frame) {
        const std::string at =
            frame == longestScriptFrames + 1 ? " (to frame " + std::to_string(frame) + ")" : "";
        return fail("expected a script of at most " + std::to_string(longestScriptFrames) +
                    " frames, found one that runs past frame " + std::to_string(longestScriptFrames) + at);
    }

    // "10 frames", "1 frame" or "0.5s".
    bool parseDuration(LineWords& words, uint64_t& frames) {
        const Word* first = words.peek();
        if (first != nullptr) {
            // Seconds are tried first, but the order changes nothing: a word ending in 's' is no
            // whole number, and a whole number has no 's'.
            if (const std::optional<double> seconds = readSeconds(*first)) {
                words.take();
                frames = framesOf(*seconds);
                return true;
            }
            if (const std::optional<uint64_t> count = readWholeNumber(*first)) {
                words.take();
                // Either form is accepted with any count. The count has already been taken, so the
                // message names the word found in its place.
                if (!words.takeWord("frames") && !words.takeWord("frame")) {
                    return expected("'frames' after '" + std::to_string(*count) + "'", words);
                }
                frames = *count;
                return true;
            }
        }
        return expected("a duration like '10 frames' or '0.5s'", words);
    }

    bool parseNumber(LineWords& words, const std::string& what, float& out) {
        const std::optional<float> number = words.atEnd() ? std::nullopt : readNumber(*words.peek());
        if (!number) return expected(what, words);
        words.take();
        out = *number;
        return true;
    }

    bool parsePosition(LineWords& words, ScriptPosition& position) {
        if (words.takeWord("world")) {
            position.kind = ScriptPosition::Kind::World;
            return parseNumber(words, "the world x", position.point.x) &&
                   parseNumber(words, "the world y", position.point.y);
        }
        if (words.takeWord("object")) {
            if (words.atEnd()) return expected("an object path", words);
            position.kind = ScriptPosition::Kind::Object;
            // The path may be quoted or plain and is not looked up here; whether the object exists
            // is known only when the step plays.
            position.objectPath = words.take().text;
            return true;
        }
        position.kind = ScriptPosition::Kind::Screen;
        // Checks the first word ahead of parseNumber so that the message lists all three kinds of
        // position, not just a missing screen x.
        if (words.atEnd() || !readNumber(*words.peek())) {
            return expected("a position (X Y in pixels, world X Y or object PATH)", words);
        }
        return parseNumber(words, "the screen x in pixels", position.point.x) &&
               parseNumber(words, "the screen y in pixels", position.point.y);
    }

    // Compares with the finger's state as the lines so far leave it, which catches a second press
    // or a move without a press before anything runs.
    bool checkFinger(const std::string& command, int finger, bool mustBeDown) {
        if (finger_down_[static_cast<size_t>(finger)] == mustBeDown) return true;
        const std::string name = "finger " + std::to_string(finger);
        return fail(mustBeDown ? "'" + command + "' needs " + name + " down; press it first"
                               : "'" + command + "' needs " + name + " up; release it first");
    }

    void addStep(uint64_t frame, int finger, ScriptAction action, const ScriptPosition& position = {},
                 int stepsLeft = 1) {
        script_.steps.push_back({frame, line_, finger, action, position, stepsLeft, {}});
    }

    bool parseCommand(LineWords& words, int finger, bool fingerGiven) {
        static constexpr const char* commands =
            "a command (press, move, release, cancel, tap, drag, hold, wait, back or dump)";
        static constexpr const char* fingerCommands =
            "a finger command (press, move, release, cancel, tap, drag or hold)";
        const Word* word = words.peek();
        if (word == nullptr || word->quoted) {
            return expected(fingerGiven ? fingerCommands : commands, words);
        }
        const std::string command = word->text;
        const bool forFinger = command != "wait" && command != "back" && command != "dump";
        const std::array<std::string_view, 10> known = {"press", "move", "release", "cancel", "tap",
                                                        "drag",  "hold", "wait",    "back",   "dump"};
        // The word has not been taken yet, so the message can quote it. "finger 1 wait 5 frames"
        // is refused here too, since waiting belongs to no finger.
        if (std::find(known.begin(), known.end(), command) == known.end() || (fingerGiven && !forFinger)) {
            return expected(fingerGiven ? fingerCommands : commands, words);
        }
        words.take();
        const auto fingerIndex = static_cast<size_t>(finger);

        ScriptPosition position;
        uint64_t frames = 0;
        std::string file;
        if (command == "press" || command == "tap") {
            if (!checkFinger(command, finger, false) || !parsePosition(words, position)) return false;
        } else if (command == "move") {
            if (!checkFinger(command, finger, true) || !parsePosition(words, position)) return false;
        } else if (command == "release" || command == "cancel") {
            if (!checkFinger(command, finger, true)) return false;
        } else if (command == "drag") {
            if (!checkFinger(command, finger, true)) return false;
            if (!words.takeWord("to")) return expected("'to' after 'drag'", words);
            if (!parsePosition(words, position)) return false;
            if (!words.takeWord("over"))
                return expected("'over' and a duration after the drag's target", words);
            if (!parseDuration(words, frames)) return false;
            if (frames == 0) return fail("expected a drag of at least one frame, found one of 0 frames");
            // Each frame of a drag is a step of its own; a longer one is a typing slip.
            if (frames > longestDragFrames) {
                return fail("expected a drag of at most " + std::to_string(longestDragFrames) +
                            " frames, found one of " + std::to_string(frames));
            }
        } else if (command == "hold") {
            if (!checkFinger(command, finger, true) || !parseDuration(words, frames)) return false;
        } else if (command == "wait") {
            if (!parseDuration(words, frames)) return false;
        } else if (command == "dump") {
            if (words.atEnd()) return expected("a file to dump into", words);
            file = words.take().text;
            if (!words.atEnd()) {
                // Rebuilds the likely path for the hint: dump my run.json is answered with dump
                // "my run.json".
                std::string whole = file;
                while (!words.atEnd()) whole += " " + words.take().text;
                return fail(
                    "expected one file after 'dump'; a path with spaces goes in double quotes: dump \"" +
                    whole + "\"");
            }
        }
        // Catches leftovers for every command, for example the 30 in "press 10 20 30".
        if (!words.atEnd()) return expected("the end of the line", words);
        // The first test runs before the sum, so the addition in the second cannot wrap round on a
        // huge count. With the clock at 999990, "wait 20 frames" would reach 1000010 and is
        // refused.
        if (frames > longestScriptFrames || clock_ + frames > longestScriptFrames)
            return tooLong(clock_ + frames);
        // Checked before any step is added, so a refused drag does not grow the list. Commands
        // other than a drag reserve two places, which is what a tap needs.
        if (script_.steps.size() + (command == "drag" ? frames : 2) > mostScriptSteps) {
            return fail("expected at most " + std::to_string(mostScriptSteps) +
                        " steps in a script (each frame of a drag is one), found more");
        }

        if (command == "press") {
            addStep(clock_, finger, ScriptAction::Press, position);
            finger_down_[fingerIndex] = true;
        } else if (command == "tap") {
            addStep(clock_, finger, ScriptAction::Press, position);
            // The lift goes one frame later, so the touch is down for a frame. The finger ends up
            // as it began, so finger_down_ needs no change.
            ++clock_;
            addStep(clock_, finger, ScriptAction::Release);
        } else if (command == "move") {
            addStep(clock_, finger, ScriptAction::Move, position);
        } else if (command == "release" || command == "cancel") {
            addStep(clock_, finger, command == "release" ? ScriptAction::Release : ScriptAction::Cancel);
            finger_down_[fingerIndex] = false;
        } else if (command == "drag") {
            // Starts at 1 because the clock's own frame holds no step of the drag. From clock 10,
            // a drag over 3 frames gives steps at 11, 12 and 13 with 3, 2 and 1 steps left.
            for (uint64_t step = 1; step <= frames; ++step) {
                addStep(clock_ + step, finger, ScriptAction::Move, position,
                        static_cast<int>(frames - step + 1));
            }
            clock_ += frames;
        } else if (command == "hold" || command == "wait") {
            clock_ += frames;
        } else if (command == "back") {
            addStep(clock_, finger, ScriptAction::Back);
        } else if (command == "dump") {
            addStep(clock_, finger, ScriptAction::Dump);
            // addStep takes no file name, so it is filled in on the step just added, which is the
            // last in the list.
            script_.steps.back().file = file;
        }
        return true;
    }

    InputScript script_;
    float fixed_step_;
    uint64_t clock_ = 0;
    int line_ = 0;
    // Follows the script's commands, not a running game, and starts with all fingers up.
    std::array<bool, scriptFingerCount> finger_down_{};
    std::string error_;
};

}  // namespace

InputScriptParse parseInputScript(std::string_view text, std::string_view sourceName, float fixedStep) {
    SPROUT_ASSERT(fixedStep > 0.0F, "the fixed step of a scripted run is above 0");
    // The step is a divisor in framesOf, so if the assertion does not stop the run, zero, a
    // negative value or NaN falls back to 1/60.
    ScriptParser parser(sourceName, fixedStep > 0.0F ? fixedStep : 1.0F / 60.0F);
    return parser.parse(text);
}

}  // namespace sprout
