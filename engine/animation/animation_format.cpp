// Reading controller and clip documents with errors that name the file, the place and what was expected.
#include "engine/animation/animation_format.h"

#include "engine/core/json_text.h"

#include <algorithm>
#include <initializer_list>

namespace sprout::animation_format {
namespace {

using nlohmann::json;

// Collects the source name and the place so every check can say where it failed.
class Reader {
  public:
    // Keeps a view of the source name and a reference to the caller's error string, so a Reader
    // must not outlive either. The two public read functions build one on the stack and pass it
    // down by reference.
    Reader(std::string_view source, std::string& error) : source_(source), error_(error) {}

    // Returns false so that a check can report and give up in one statement: `return
    // reader.fail(...)`. It is const although it writes, because error_ is a reference. An empty
    // place stands for the whole document and is left out together with its colon.
    bool fail(const std::string& place, const std::string& what) const {
        error_ = std::string(source_) + ": " + (place.empty() ? "" : place + ": ") + what;
        return false;
    }

    // Refuses keys outside `allowed` (a "comment" is always allowed), which catches misspelt names.
    bool checkKeys(const json& object, const std::string& place,
                   std::initializer_list<const char*> allowed) const {
        // Callers make sure that the value is an object first; the items of an array would come
        // out with their indices as keys.
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (key == "comment") continue;
            // The comparison is std::string against a C string, so it compares the characters and
            // not the pointers.
            if (std::find_if(allowed.begin(), allowed.end(),
                             [&key](const char* name) { return key == name; }) != allowed.end()) {
                continue;
            }
            std::string names;
            for (const char* name : allowed) names += (names.empty() ? "" : ", ") + std::string(name);
            return fail(place, "unknown key \"" + key + "\"; expected one of " + names);
        }
        return true;
    }

    // `what` is the wording for the message, often with a small sample of the expected shape; it
    // plays no part in the check itself.
    bool requireObject(const json& value, const std::string& place, const char* what) const {
        if (value.is_object()) return true;
        return fail(place,
                    std::string("expected ") + what + " (a JSON object), found " + detail::describe(value));
    }

    // The minimum is inclusive, so a time or length of exactly 0 passes when the minimum is 0.
    // `out` is written before the range check and holds the refused number after a failure, so
    // callers must drop the target when this returns false.
    bool readNumber(const json& value, const std::string& place, float& out, float minimum) const {
        if (!value.is_number()) return fail(place, "expected a number, found " + detail::describe(value));
        out = value.get<float>();
        if (out < minimum)
            return fail(place, "expected a number of at least " + formatNumber(minimum) + ", found " +
                                   detail::describe(value));
        return true;
    }

    // Trims the six decimals of std::to_string for messages: 0.25 gives "0.250000" and then
    // "0.25"; 10 gives "10.000000", then "10." and then "10". The point stops the search for
    // zeros, which is why the zero of 10 survives.
    static std::string formatNumber(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    // `count` numbers from an array of `minimum` to `maximum`; missing ones keep their value in `out`.
    bool readNumbers(const json& value, const std::string& place, size_t minimum, size_t maximum,
                     std::array<float, 4>& out, const char* what) const {
        // The size test also protects the copy below: `out` has four places, so `maximum` must not
        // exceed 4. The order matters, as the element types are looked at once the value is known
        // to be an array of a fitting size.
        const bool fits =
            value.is_array() && value.size() >= minimum && value.size() <= maximum &&
            std::all_of(value.begin(), value.end(), [](const json& item) { return item.is_number(); });
        if (!fits) return fail(place, std::string("expected ") + what + ", found " + detail::describe(value));
        // Writes just the places the array has, so the caller decides what a left-out number means
        // by presetting `out`.
        for (size_t i = 0; i < value.size(); ++i) out[i] = value[i].get<float>();
        return true;
    }

  private:
    // A view, not a copy: the text behind it must live as long as the Reader.
    std::string_view source_;
    std::string& error_;
};

// Lists the state names in the message about an unknown state; an empty list gives an empty text.
std::string join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Fills either key.value or key.text, depending on the property, so the track's property must be
// settled before its keys are read. It expects a fresh key: places that a property does not use
// keep their initial zeros.
bool readKeyValue(const Reader& reader, TrackProperty property, const json& value, const std::string& place,
                  AnimationKey& key) {
    switch (property) {
        case TrackProperty::Position:
            // The preset supplies z when two numbers are given: [3, 5] becomes {3, 5, 0, 0}.
            key.value = {0, 0, 0, 0};
            return reader.readNumbers(value, place, 2, 3, key.value, "a position [x, y] or [x, y, z]");
        case TrackProperty::EulerAngles:
            // Exactly three numbers are required, so no preset is needed here.
            return reader.readNumbers(value, place, 3, 3, key.value, "Euler angles [x, y, z] in degrees");
        case TrackProperty::Scale:
            // A single number is spread over the three axes: 2 becomes {2, 2, 2, 0}.
            if (value.is_number()) {
                const float uniform = value.get<float>();
                key.value = {uniform, uniform, uniform, 0};
                return true;
            }
            // The left-out z of a scale has to be 1 and not 0, or a two-number scale would flatten
            // the object: [2, 3] becomes {2, 3, 1, 0}.
            key.value = {1, 1, 1, 0};
            return reader.readNumbers(value, place, 2, 3, key.value,
                                      "a scale: one number, [x, y] or [x, y, z]");
        case TrackProperty::Rotation:
        case TrackProperty::Alpha:
            if (!value.is_number()) {
                return reader.fail(place,
                                   std::string("expected a number (") +
                                       (property == TrackProperty::Rotation ? "degrees about z" : "0 to 1") +
                                       "), found " + detail::describe(value));
            }
            // One number is enough for these two properties, so it sits in the first place of the
            // array and the others stay 0.
            key.value[0] = value.get<float>();
            return true;
        case TrackProperty::Active:
            if (!value.is_boolean())
                return reader.fail(place, "expected true or false, found " + detail::describe(value));
            // Stored as a number so that Active shares the float array with the other properties.
            key.value[0] = value.get<bool>() ? 1.0F : 0.0F;
            return true;
        case TrackProperty::Sprite:
            // The type is tested first because get<std::string>() throws on a value that is not a
            // string.
            if (!value.is_string() || value.get<std::string>().empty()) {
                return reader.fail(place, "expected the name of a sprite, found " + detail::describe(value));
            }
            key.text = value.get<std::string>();
            return true;
        case TrackProperty::Color: {
            if (value.is_string()) {
                Color colour;
                if (!Color::parseHex(value.get<std::string>().c_str(), colour)) {
                    return reader.fail(place, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " +
                                                  detail::describe(value));
                }
                // Same r, g, b, a order as the array form below, so whoever reads the key need not
                // know how the colour was written.
                key.value = {colour.r, colour.g, colour.b, colour.a};
                return true;
            }
            // Alpha is preset to 1, so a colour of three numbers is opaque: [1, 0, 0] becomes {1,
            // 0, 0, 1}.
            key.value = {1, 1, 1, 1};
            return reader.readNumbers(value, place, 3, 4, key.value,
                                      "a colour \"#rrggbb\" or [r, g, b, a] in 0..1");
        }
    }
    // The switch returns for each property of the enum, so this is reached just for a value
    // outside it. A property added to the enum needs a case above, or its keys end up here.
    return reader.fail(place, "unknown property");
}

// Reads path, then property, then keys. The property has to come before the keys because it
// decides how their values are read. On failure `track` may be half filled, and the caller throws
// it away.
bool readTrack(const Reader& reader, const json& value, const std::string& place, AnimationTrack& track) {
    if (!reader.requireObject(value, place, "a track")) return false;
    if (!reader.checkKeys(value, place, {"path", "property", "keys"})) return false;
    if (value.contains("path")) {
        const json& path = value["path"];
        if (!path.is_string()) {
            return reader.fail(place + ".path",
                               "expected a path of child names such as \"Arm/Hand\" (a string), found " +
                                   detail::describe(path));
        }
        track.path = path.get<std::string>();
        // Refuses paths that contain an empty child name: "/Arm", "Arm/" and "Arm//Hand" fail,
        // "Arm/Hand" passes. The empty path is let through on purpose, since it means the
        // animator's own object.
        if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                    track.path.find("//") != std::string::npos)) {
            return reader.fail(place + ".path",
                               "expected child names joined by \"/\", found " + detail::describe(path));
        }
    }
    if (!value.contains("property")) return reader.fail(place, "missing \"property\"");
    const json& property = value["property"];
    const auto& names = EnumNames<TrackProperty>::names;
    // A property that is not a string takes the same way as an unknown name, so one message covers
    // both and get<std::string>() is not called on a wrong type.
    const auto found = property.is_string()
                           ? std::find(std::begin(names), std::end(names), property.get<std::string>())
                           : std::end(names);
    if (found == std::end(names)) {
        std::string choices;
        for (const char* name : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
        return reader.fail(place + ".property",
                           "expected one of " + choices + ", found " + detail::describe(property));
    }
    // The position in the name list is the enum value, so EnumNames<TrackProperty> must keep the
    // order of TrackProperty: "scale" is found at index 3, which is TrackProperty::Scale.
    track.property = static_cast<TrackProperty>(found - std::begin(names));

    if (!value.contains("keys")) return reader.fail(place, "missing \"keys\"");
    const json& keys = value["keys"];
    // An empty list is refused because readClipBody takes the last key of each track without
    // checking that there is one.
    if (!keys.is_array() || keys.empty()) {
        return reader.fail(place + ".keys",
                           "expected a list of at least one key, found " + detail::describe(keys));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string key_place = place + ".keys[" + std::to_string(i) + "]";
        const json& entry = keys[i];
        if (!reader.requireObject(entry, key_place, "a key {\"time\": seconds, \"value\": ...}"))
            return false;
        if (!reader.checkKeys(entry, key_place, {"time", "value"})) return false;
        if (!entry.contains("time")) return reader.fail(key_place, "missing \"time\"");
        if (!entry.contains("value")) return reader.fail(key_place, "missing \"value\"");
        AnimationKey key;
        if (!reader.readNumber(entry["time"], key_place + ".time", key.time, 0.0F)) return false;
        // Keys out of order are an error and are not sorted, unlike events. Equal times pass:
        // after a key at 0.5, another at 0.5 is accepted and one at 0.4 is refused.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            return reader.fail(key_place + ".time", "keys must be in time order, but " +
                                                        Reader::formatNumber(key.time) + " comes after " +
                                                        Reader::formatNumber(track.keys.back().time));
        }
        if (!readKeyValue(reader, track.property, entry["value"], key_place + ".value", key)) return false;
        track.keys.push_back(std::move(key));
    }
    return true;
}

// Fills `event` from one entry of the list. Whether the operation exists is not checked here,
// since a clip does not know which object will play it.
bool readEvent(const Reader& reader, const json& value, const std::string& place, AnimationEvent& event) {
    if (!reader.requireObject(value, place, "an event {\"time\": seconds, \"operation\": name}"))
        return false;
    if (!reader.checkKeys(value, place, {"time", "operation", "argument"})) return false;
    if (!value.contains("time")) return reader.fail(place, "missing \"time\"");
    if (!reader.readNumber(value["time"], place + ".time", event.time, 0.0F)) return false;
    // contains() must come first: operator[] on a const json object has no defined result for a
    // missing key.
    if (!value.contains("operation") || !value["operation"].is_string() ||
        value["operation"].get<std::string>().empty()) {
        return reader.fail(
            place + ".operation",
            "expected the name of an operation of a component on the animated object, found " +
                (value.contains("operation") ? detail::describe(value["operation"]) : "nothing"));
    }
    event.operation = value["operation"].get<std::string>();
    // A missing argument leaves event.argument at null, the same as an explicit null in the file.
    if (value.contains("argument")) {
        const json& argument = value["argument"];
        // Lists and objects are refused, so an operation gets at most one plain value.
        if (!argument.is_number() && !argument.is_boolean() && !argument.is_string() && !argument.is_null()) {
            return reader.fail(place + ".argument", "expected a number, true/false or a string, found " +
                                                        detail::describe(argument));
        }
        event.argument = argument;
    }
    return true;
}

// Shared by clip files and clips written inline in a controller.
bool readClipBody(const Reader& reader, const json& value, const std::string& place, AnimationClip& clip) {
    // The latest time of a key or event. It becomes the clip's length when the file gives none,
    // and is otherwise checked against the given length.
    float last_time = 0.0F;
    if (value.contains("loop")) {
        if (!value["loop"].is_boolean()) {
            return reader.fail(place + (place.empty() ? "" : ".") + "loop",
                               "expected true (loops) or false (plays once and holds), found " +
                                   detail::describe(value["loop"]));
        }
        clip.loop = value["loop"].get<bool>();
    }
    // Gives the place its full path: "tracks[0]" in a clip file, but "states[1].clip.tracks[0]"
    // for a clip written in a controller.
    const std::string prefix = place.empty() ? "" : place + ".";
    if (value.contains("tracks")) {
        const json& tracks = value["tracks"];
        if (!tracks.is_array())
            return reader.fail(prefix + "tracks",
                               "expected a list of tracks, found " + detail::describe(tracks));
        for (size_t i = 0; i < tracks.size(); ++i) {
            AnimationTrack track;
            if (!readTrack(reader, tracks[i], prefix + "tracks[" + std::to_string(i) + "]", track))
                return false;
            // back() is the latest key because readTrack accepts keys in time order only, and it
            // exists because readTrack refuses an empty list.
            last_time = std::max(last_time, track.keys.back().time);
            clip.tracks.push_back(std::move(track));
        }
    }
    if (value.contains("events")) {
        const json& events = value["events"];
        if (!events.is_array())
            return reader.fail(prefix + "events",
                               "expected a list of events, found " + detail::describe(events));
        for (size_t i = 0; i < events.size(); ++i) {
            AnimationEvent event;
            if (!readEvent(reader, events[i], prefix + "events[" + std::to_string(i) + "]", event))
                return false;
            last_time = std::max(last_time, event.time);
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order. The sort is stable, so events with the same time
        // stay in the order of the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (value.contains("length")) {
        if (!reader.readNumber(value["length"], prefix + "length", clip.length, 0.0F)) return false;
        // A key exactly at the end is accepted, and a length beyond the last key is fine too. With
        // a last key at 1.2, a length of 1.2 or 2 passes and a length of 1 is refused.
        if (last_time > clip.length) {
            return reader.fail(prefix + "length", "a key or event at " + Reader::formatNumber(last_time) +
                                                      " s lies past the clip's length of " +
                                                      Reader::formatNumber(clip.length) + " s");
        }
    } else {
        // With tracks ending at 0.5 and 0.8 and an event at 1.2 the length becomes 1.2. A clip
        // without tracks and events gets 0.
        clip.length = last_time;
    }
    return true;
}

// Appends the parameters in the order in which json walks the object, which need not be the order
// of the file. Conditions refer to parameters by index in this list, so it must not be reordered
// after the transitions are read.
bool readParameters(const Reader& reader, const json& value, AnimatorController& controller) {
    if (!value.is_object()) {
        return reader.fail("parameters",
                           "expected an object of bool parameters such as {\"motion\": false}, found " +
                               detail::describe(value));
    }
    for (const auto& [name, initial] : value.items()) {
        if (!initial.is_boolean()) {
            return reader.fail("parameters." + name, "expected the starting value true or false, found " +
                                                         detail::describe(initial));
        }
        controller.parameters.push_back({name, initial.get<bool>()});
    }
    return true;
}

// Accepts a clip in two forms: a string is fetched through `loadClip`, an object is read on the
// spot. Either way state.clip is set when this returns true, and the lines below and
// AnimationLibrary::hasClip use it without a null check.
bool readState(const Reader& reader, const json& value, const std::string& place,
               const ClipFileLoader& loadClip, AnimatorState& state) {
    if (!reader.requireObject(value, place, "a state {\"name\": ..., \"clip\": ...}")) return false;
    if (!reader.checkKeys(value, place, {"name", "clip", "speed"})) return false;
    if (!value.contains("clip"))
        return reader.fail(place, "missing \"clip\": a clip file name or a clip written here");
    const json& clip = value["clip"];
    if (clip.is_string()) {
        std::string clip_error;
        // An empty loader is tested because calling an empty std::function throws; the state then
        // fails with the general message below.
        state.clip = loadClip ? loadClip(clip.get<std::string>(), clip_error) : nullptr;
        if (!state.clip)
            return reader.fail(place + ".clip", clip_error.empty() ? "cannot load the clip" : clip_error);
    } else if (clip.is_object()) {
        const std::string clip_place = place + ".clip";
        // "name" is allowed here although readClipFile refuses it: a clip written in a controller
        // has no file to take its name from.
        if (!reader.checkKeys(clip, clip_place, {"name", "length", "loop", "tracks", "events"})) return false;
        if (!clip.contains("name") || !clip["name"].is_string() || clip["name"].get<std::string>().empty()) {
            return reader.fail(clip_place + ".name", "a clip written in a controller needs a \"name\"");
        }
        // Filled while it can still be changed, then handed to the state as a pointer to const.
        auto inline_clip = std::make_shared<AnimationClip>();
        inline_clip->name = clip["name"].get<std::string>();
        if (!readClipBody(reader, clip, clip_place, *inline_clip)) return false;
        state.clip = std::move(inline_clip);
    } else {
        return reader.fail(place + ".clip", "expected the name of a clip file or a clip object, found " +
                                                detail::describe(clip));
    }
    // The clip's name is the default. A controller that plays the same clip in two states has to
    // give at least one of them its own "name", because readController refuses duplicates.
    state.name = state.clip->name;
    if (value.contains("name")) {
        if (!value["name"].is_string() || value["name"].get<std::string>().empty()) {
            return reader.fail(place + ".name",
                               "expected the state's name, found " + detail::describe(value["name"]));
        }
        state.name = value["name"].get<std::string>();
    }
    // Without "speed" the state keeps its default of 1. Zero is accepted, negative speeds are
    // refused.
    if (value.contains("speed") && !reader.readNumber(value["speed"], place + ".speed", state.speed, 0.0F))
        return false;
    return true;
}

// Turns a state name into its index in controller.states, so the full list of states must have
// been read before.
bool readStateReference(const Reader& reader, const json& value, const std::string& place,
                        const AnimatorController& controller, bool allowAny, int& out) {
    std::vector<std::string> names;
    for (const AnimatorState& state : controller.states) names.push_back(state.name);
    if (!value.is_string()) {
        return reader.fail(place, std::string("expected a state name") +
                                      (allowAny ? " or \"*\" for any state" : "") + ", found " +
                                      detail::describe(value));
    }
    const std::string name = value.get<std::string>();
    // "*" has its special meaning just where `allowAny` is set, which is for "from". As a "to" it
    // is looked up like any other name, because a transition needs one definite target.
    if (allowAny && name == "*") {
        out = AnimatorTransition::kAnyState;
        return true;
    }
    out = controller.findState(name);
    if (out < 0) return reader.fail(place, "no state \"" + name + "\"; the states are " + join(names));
    return true;
}

// Resolves names to indices while loading, so that a misspelt state or parameter fails here with
// its place instead of staying unnoticed during play.
bool readTransition(const Reader& reader, const json& value, const std::string& place,
                    const AnimatorController& controller, AnimatorTransition& transition) {
    if (!reader.requireObject(value, place, "a transition {\"from\": ..., \"to\": ..., \"when\": ...}"))
        return false;
    if (!reader.checkKeys(value, place, {"from", "to", "when", "exitTime"})) return false;
    if (!value.contains("from"))
        return reader.fail(place, "missing \"from\" (a state name, or \"*\" for any state)");
    if (!value.contains("to")) return reader.fail(place, "missing \"to\" (a state name)");
    if (!readStateReference(reader, value["from"], place + ".from", controller, true, transition.from))
        return false;
    if (!readStateReference(reader, value["to"], place + ".to", controller, false, transition.to))
        return false;
    if (value.contains("when")) {
        const json& when = value["when"];
        if (!when.is_object()) {
            return reader.fail(place + ".when", "expected conditions such as {\"motion\": true}, found " +
                                                    detail::describe(when));
        }
        // An object holds a name once, so a transition cannot ask for two values of the same
        // parameter.
        for (const auto& [name, wanted] : when.items()) {
            const int parameter = controller.findParameter(name);
            if (parameter < 0) {
                return reader.fail(place + ".when." + name,
                                   "no parameter \"" + name + "\"; declare it under \"parameters\"");
            }
            if (!wanted.is_boolean()) {
                return reader.fail(place + ".when." + name,
                                   "expected true or false, found " + detail::describe(wanted));
            }
            transition.conditions.push_back({parameter, wanted.get<bool>()});
        }
    }
    if (value.contains("exitTime")) {
        float exit_time = 0.0F;
        if (!reader.readNumber(value["exitTime"], place + ".exitTime", exit_time, 0.0F)) return false;
        transition.exit_time = exit_time;
    }
    // Tests whether an exit time was given, not its value: "exitTime": 0 counts as one. An empty
    // "when" object counts as no condition, so a transition with nothing else is refused, as
    // nothing would hold it back.
    if (transition.conditions.empty() && !transition.exit_time) {
        return reader.fail(place, "a transition needs \"when\" conditions, an \"exitTime\", or both");
    }
    return true;
}

}  // namespace

bool parseDocument(std::string_view text, std::string_view source, nlohmann::json& out, std::string& error) {
    return parseJson(text, source, out, error);
}

// `name` is taken by value and moved into the clip. The clip is built aside and moved to `out` at
// the end, so a failure leaves `out` as it was.
bool readClipFile(const nlohmann::json& document, std::string_view source, std::string name,
                  AnimationClip& out, std::string& error) {
    const Reader reader(source, error);
    if (!reader.requireObject(document, "", "a clip")) return false;
    // Comes before checkKeys, which would refuse "name" as well but without telling why.
    if (document.contains("name")) {
        return reader.fail("name", "a clip file takes its name from the file; remove \"name\"");
    }
    if (!reader.checkKeys(document, "", {"length", "loop", "tracks", "events"})) return false;
    AnimationClip clip;
    clip.name = std::move(name);
    if (!readClipBody(reader, document, "", clip)) return false;
    out = std::move(clip);
    return true;
}

// The order is fixed: parameters and states come before transitions, since transitions are stored
// as indices into both lists. The controller is built aside, so `out` is unchanged on failure. Its
// name is not set here, as the document does not hold one; AnimationLibrary::loadController adds
// it.
bool readController(const nlohmann::json& document, std::string_view source, const ClipFileLoader& loadClip,
                    AnimatorController& out, std::string& error) {
    const Reader reader(source, error);
    if (!reader.requireObject(document, "", "a controller")) return false;
    if (!reader.checkKeys(document, "", {"parameters", "states", "transitions"})) return false;
    AnimatorController controller;
    if (document.contains("parameters") && !readParameters(reader, document["parameters"], controller))
        return false;

    if (!document.contains("states"))
        return reader.fail("", "missing \"states\": a controller plays at least one state");
    const json& states = document["states"];
    if (!states.is_array() || states.empty()) {
        return reader.fail("states",
                           "expected a list of at least one state, found " + detail::describe(states));
    }
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string place = "states[" + std::to_string(i) + "]";
        AnimatorState state;
        if (!readState(reader, states[i], place, loadClip, state)) return false;
        // Checked before the state is appended, so it is compared with the earlier ones and not
        // with itself. Two states of one name would leave findState unable to tell them apart.
        if (controller.findState(state.name) >= 0) {
            return reader.fail(place + ".name",
                               "a second state named \"" + state.name + "\"; state names are unique");
        }
        controller.states.push_back(std::move(state));
    }

    // Optional: a controller without transitions is valid. The list keeps the order of the file.
    if (document.contains("transitions")) {
        const json& transitions = document["transitions"];
        if (!transitions.is_array()) {
            return reader.fail("transitions",
                               "expected a list of transitions, found " + detail::describe(transitions));
        }
        for (size_t i = 0; i < transitions.size(); ++i) {
            AnimatorTransition transition;
            if (!readTransition(reader, transitions[i], "transitions[" + std::to_string(i) + "]", controller,
                                transition)) {
                return false;
            }
            controller.transitions.push_back(std::move(transition));
        }
    }
    out = std::move(controller);
    return true;
}

}  // namespace sprout::animation_format
