// Strict JSON reading: depth and size bounds, repeated keys and out-of-range numbers refused by place.
#include "engine/core/json_text.h"

#include <unordered_set>
#include <vector>

namespace sprout {
namespace {

// Line and column of a byte offset, both from 1.
std::string placeOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset where nesting first goes deeper than the limit, or npos. Brackets inside strings do not count.
size_t tooDeepAt(std::string_view text) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestJson) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Where the parser is, as a path of keys and indices ("objects[2].position[0]"), and the keys seen in
// each open object.
class PlaceTracker {
  public:
    bool onEvent(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                enterValue();
                frames_.push_back({event == Event::object_start, {}, {}, -1});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case Event::key: {
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                if (!frame.keys.insert(frame.key).second) {
                    repeated_ = "the key \"" + frame.key + "\" appears twice in one object";
                    throw Repeated{};
                }
                break;
            }
            case Event::value:
                enterValue();
                break;
        }
        return true;
    }

    // `pending`: the place of the value being read, which in a list is the next item.
    std::string path(bool pending = false) const {
        std::string out;
        for (const Frame& frame : frames_) {
            if (frame.is_object) {
                if (frame.key.empty() && frame.keys.empty()) continue;
                if (!out.empty()) out += '.';
                out += frame.key;
            } else {
                const bool last = &frame == &frames_.back();
                const long long index = frame.index + (pending && last ? 1 : 0);
                if (index >= 0) out += "[" + std::to_string(index) + "]";
            }
        }
        return out.empty() ? "the top level" : out;
    }
    const std::string& repeated() const { return repeated_; }

    struct Repeated {};

  private:
    struct Frame {
        bool is_object = false;
        std::unordered_set<std::string> keys;
        std::string key;
        long long index = -1;
    };

    // A value (or a container) begins: in a list it is the next item.
    void enterValue() {
        if (!frames_.empty() && !frames_.back().is_object) ++frames_.back().index;
    }

    std::vector<Frame> frames_;
    std::string repeated_;
};

}  // namespace

bool parseJson(std::string_view text, std::string_view sourceName, nlohmann::json& out, std::string& error) {
    const std::string source(sourceName);
    out = nlohmann::json();
    if (text.size() > kLargestJsonText) {
        error = source + ": " + std::to_string(text.size()) + " bytes; a data file holds at most " +
                std::to_string(kLargestJsonText) + " bytes";
        return false;
    }
    if (const size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        error = source + ": " + placeOf(text, deep) + ": nested deeper than " + std::to_string(kDeepestJson) +
                " levels";
        return false;
    }
    PlaceTracker tracker;
    try {
        out = nlohmann::json::parse(
            text.begin(), text.end(),
            [&tracker](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return tracker.onEvent(event, parsed);
            });
        return true;
    } catch (const PlaceTracker::Repeated&) {
        error = source + ": " + tracker.path() + ": " + tracker.repeated();
    } catch (const nlohmann::json::parse_error& failure) {
        // The library's message repeats the place after a prefix of its own; keep only its reason.
        std::string reason = failure.what();
        if (const size_t column_at = reason.find("column "); column_at != std::string::npos) {
            if (const size_t colon = reason.find(": ", column_at); colon != std::string::npos) {
                reason = reason.substr(colon + 2);
            }
        }
        error = source + ": " + placeOf(text, failure.byte == 0 ? 0 : failure.byte - 1) +
                ": malformed JSON: " + reason;
    } catch (const nlohmann::json::exception& failure) {
        // A number beyond a double, found at the place the tracker has reached.
        std::string reason = failure.what();
        if (const size_t bracket = reason.find("] "); bracket != std::string::npos)
            reason = reason.substr(bracket + 2);
        error = source + ": " + tracker.path(true) + ": " + reason;
    }
    out = nlohmann::json();
    return false;
}

}  // namespace sprout
