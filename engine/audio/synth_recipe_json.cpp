// Reads sound recipes from JSON, refusing a clip with a message that names the file, the clip and
// the field whenever a value is missing its mark (a typo in a field name is refused too).
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/audio/synth_recipe.h"
#include "engine/core/json_text.h"

namespace sprout::audio {
namespace {

using Json = nlohmann::json;

// std::to_string writes a float with six decimals, so there is a point for the zero stripping to
// stop at: 20000 becomes "20000.000000", then "20000." and finally "20000", keeping its own zeros,
// while 0.5 becomes "0.5". Values that round to zero at six decimals print as "0".
std::string formatNumber(float value) {
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Reads the fields of one JSON object, remembering the first error and which keys were read.
class FieldReader {
  public:
    // The reader keeps references to the object and to the error text, so both must outlive it.
    // Readers for nested objects are given the same error text, which is how a failure deep in a
    // layer also stops the readers above it.
    FieldReader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // True while the shared error text is empty, so it answers for the nested readers too and not
    // just for this object's own fields.
    bool ok() const { return error_.empty(); }

    // The first error wins: later calls leave the text alone. Code that assigns to the error text
    // directly has no such guard, so it must run only while ok() holds.
    void fail(std::string_view key, std::string_view expected) {
        if (!error_.empty()) return;
        error_ = fieldPath(key) + ": " + std::string(expected);
    }

    // Paths grow by one step per nested object: "cutoff" read under "layers[0].filters[1]" gives
    // "layers[0].filters[1].cutoff". A clip's own fields have an empty path and appear as the bare
    // key.
    std::string fieldPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // Looking a key up is what marks it as known for rejectUnknown, so an optional field must be
    // looked up even when its value may go unused. A field written as null is still present: it
    // returns a pointer to a null value, which the type checks then refuse. The pointer leads into
    // the parsed document and is valid only as long as that is.
    const Json* find(std::string_view key) {
        const std::string name(key);
        const auto found = object_.find(name);
        if (found == object_.end()) return nullptr;
        read_.insert(name);
        return &*found;
    }

    // An absent key leaves `value` untouched, so the defaults in the definition structs, or
    // whatever the caller put there first, stay in force. The same holds for the other typed
    // readers below.
    void number(std::string_view key, float& value, float minimum, float maximum) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        if (!field->is_number() || !std::isfinite(field->get<double>()) || field->get<double>() < minimum ||
            field->get<double>() > maximum) {
            fail(key, "expected a number from " + formatNumber(minimum) + " to " + formatNumber(maximum));
            return;
        }
        value = field->get<float>();
    }

    void integer(std::string_view key, int& value, int minimum, int maximum) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        // Only numbers written as integers pass, so 3.0 is refused where 3 is accepted. The range
        // is tested as long long before narrowing to int, so 5000000000 is reported instead of
        // wrapping into some valid count.
        if (!field->is_number_integer() || field->get<long long>() < minimum ||
            field->get<long long>() > maximum) {
            fail(key, "expected a whole number from " + std::to_string(minimum) + " to " +
                          std::to_string(maximum));
            return;
        }
        value = field->get<int>();
    }

    void flag(std::string_view key, bool& value) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        if (!field->is_boolean()) return fail(key, "expected true or false");
        value = field->get<bool>();
    }

    void text(std::string_view key, std::string& value) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        if (!field->is_string()) return fail(key, "expected a text");
        value = field->get<std::string>();
    }

    // A frequency is hertz or a note name such as "A4".
    void frequency(std::string_view key, float& value) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        // A number outside the range falls through to the failure at the end, since it is not a
        // string either. Zero is therefore refused: a layer that should hold its pitch must leave
        // `frequencyEnd` out rather than write 0.
        if (field->is_number() && field->get<double>() >= 1.0 && field->get<double>() <= 20000.0) {
            value = field->get<float>();
            return;
        }
        if (field->is_string() && parseNoteName(field->get<std::string>(), value)) return;
        fail(key, "expected hertz from 1 to 20000 or a note name like A4, C#5 or Bb2");
    }

    // Matches the text exactly, case included, against the given names. The list of allowed names
    // is built up along the way and is used only when the loop ends without a match, which also
    // covers values that are not text.
    template <typename Enum>
    void choice(std::string_view key, Enum& value,
                std::initializer_list<std::pair<const char*, Enum>> names) {
        const Json* field = find(key);
        if (field == nullptr || !ok()) return;
        std::string expected = "expected one of";
        for (const auto& [name, option] : names) {
            if (field->is_string() && field->get<std::string>() == name) {
                value = option;
                return;
            }
            expected += std::string(" \"") + name + "\"";
        }
        fail(key, expected);
    }

    // Reports the first key that nothing read: almost always a misspelt field.
    void rejectUnknown() {
        // Call this after the last lookup on the object, because any key not asked for by then
        // counts as unknown. It stays silent after an earlier error, when some fields may not have
        // been looked up yet. The JSON object keeps its keys sorted, so of several strays the
        // alphabetically first is named.
        if (!ok()) return;
        for (const auto& [key, field] : object_.items()) {
            if (read_.count(key) == 0) return fail(key, "unknown field");
        }
    }

  private:
    const Json& object_;
    std::string path_;
    std::string& error_;
    std::set<std::string> read_;
};

// Reads the clips of one file, one after another. It owns neither set of instruments: both
// pointers lead into the parsed document, which must outlive the reader. Layers are read
// recursively, through readInstrument, when a notes layer brings an instrument.
class BookReader {
  public:
    BookReader(std::string_view fileName, const Json* sharedInstruments)
        : fileName_(fileName), sharedInstruments_(sharedInstruments) {}

    // Fills `clip` as it goes and returns false with `error` set on the first problem, so after a
    // failure the clip is half read and must be dropped. `error` must be empty on entry, since a
    // text already there would make every reader take the clip as failed.
    bool readClip(const std::string& name, const Json& json, ClipDefinition& clip, std::string& error) {
        clip.name = name;
        if (!json.is_object()) {
            error = "expected an object of clip fields";
            return false;
        }
        FieldReader fields(json, "", error);
        fields.flag("loop", clip.loop);
        fields.number("length", clip.length, 0.0F, 600.0F);
        fields.number("tempo", clip.tempo, 20.0F, 1000.0F);
        std::string about;  // a note for the designers; the game never reads it
        fields.text("about", about);
        float beats = 0.0F;
        fields.number("beats", beats, 0.0F, 4096.0F);
        // A length in beats replaces one in seconds when both are given: 16 beats at 120 a minute
        // are 16 * 60 / 120 = 8 seconds. The tempo must be read before this line, and its lower
        // limit of 20 keeps the divisor away from zero.
        if (beats > 0.0F) clip.length = beats * 60.0F / clip.tempo;
        fields.number("peak", clip.peak, 0.01F, 0.9F);
        float seed = 0.0F;
        fields.number("seed", seed, 0.0F, 1.0e9F);
        clip.seed = static_cast<uint64_t>(seed);
        // The lookup comes first so that the key counts as read in any case. The ok() test is
        // needed because readEcho may overwrite the error text, which would hide an earlier error.
        if (const Json* echo = fields.find("echo"); echo != nullptr && fields.ok())
            readEcho(*echo, clip.echo, error);
        if (const Json* reverb = fields.find("reverb"); reverb != nullptr && fields.ok()) {
            readReverb(*reverb, clip.reverb, error);
        }
        // Set anew for each clip, to null when the clip has no instruments of its own, so names
        // from the previous clip cannot leak into this one. It must be set before the layers are
        // read, as they look instruments up by name.
        clipInstruments_ = fields.find("instruments");
        if (clipInstruments_ != nullptr && !clipInstruments_->is_object()) {
            fields.fail("instruments", "expected an object of named instrument layers");
        }
        const Json* layers = fields.find("layers");
        if (layers == nullptr)
            fields.fail("layers", "missing: a clip needs a list of layers");
        else if (!layers->is_array() || layers->empty())
            fields.fail("layers", "expected a list of at least one layer");
        fields.rejectUnknown();
        // This return also protects the loop below: a missing or unsuitable `layers` has left an
        // error by now, so past this point the pointer is not null and leads to a list with at
        // least one entry.
        if (!fields.ok()) return false;
        for (size_t index = 0; index < layers->size(); ++index) {
            LayerDefinition layer;
            if (!readLayer((*layers)[index], "layers[" + std::to_string(index) + "]", false, layer, error))
                return false;
            clip.layers.push_back(std::move(layer));
        }
        // A length of 0 means that the clip ends when its sounds have died away, which gives a
        // loop no point to return to. The test comes after `beats` has been turned into seconds,
        // so either field satisfies it.
        if (clip.loop && clip.length <= 0.0F) {
            error = "length: a looping clip needs a length in seconds or beats";
            return false;
        }
        return clip.loop ? checkLoopFits(clip, error) : true;
    }

    const std::string& fileName() const { return fileName_; }

  private:
    // Notes that start after a loop's end would land on top of its start: almost always a bar too
    // many in one of the parts.
    static bool checkLoopFits(const ClipDefinition& clip, std::string& error) {
        // Turns beats into seconds here and seconds back into beats for the message, so that
        // designers see the unit they write in.
        const float secondsPerBeat = 60.0F / clip.tempo;
        for (size_t index = 0; index < clip.layers.size(); ++index) {
            const LayerDefinition& layer = clip.layers[index];
            if (layer.kind != LayerKind::Notes) continue;
            // The end of the last repeat: the layer's start, the intervals before that repeat,
            // then the length of the sequence. With a start of 0, one repeat and 17 beats at 120 a
            // minute this gives 8.5 seconds, which is too long for a loop of 16 beats, or 8
            // seconds. Random shifts from `timeJitter` are not counted.
            const float end = layer.start +
                              layer.repeat.interval * static_cast<float>(layer.repeat.count - 1) +
                              layer.notes.totalBeats * secondsPerBeat;
            // The millisecond of slack absorbs float rounding, so a part that fills the loop
            // exactly is not refused.
            if (end > clip.length + 1e-3F) {
                error = "layers[" + std::to_string(index) + "].notes: the notes run to " +
                        formatNumber(end / secondsPerBeat) + " beats, past the loop's " +
                        formatNumber(clip.length / secondsPerBeat) + " beats";
                return false;
            }
        }
        return true;
    }

    // Returns nothing: a failure shows only in the shared error text, which the caller's own ok()
    // then sees. The fields go straight into the clip's echo, so those left out keep their
    // defaults. readReverb works the same way.
    void readEcho(const Json& json, EchoDefinition& echo, std::string& error) {
        if (!json.is_object()) {
            error = "echo: expected an object";
            return;
        }
        FieldReader fields(json, "echo", error);
        fields.number("delay", echo.delay, 0.0F, 2.0F);
        fields.number("feedback", echo.feedback, 0.0F, 0.9F);
        fields.number("mix", echo.mix, 0.0F, 1.0F);
        fields.number("damping", echo.damping, 100.0F, 20000.0F);
        fields.rejectUnknown();
    }

    void readReverb(const Json& json, ReverbDefinition& reverb, std::string& error) {
        if (!json.is_object()) {
            error = "reverb: expected an object";
            return;
        }
        FieldReader fields(json, "reverb", error);
        fields.number("mix", reverb.mix, 0.0F, 1.0F);
        fields.number("size", reverb.size, 0.0F, 1.0F);
        fields.number("damping", reverb.damping, 0.0F, 1.0F);
        fields.rejectUnknown();
    }

    // Changes only the fields that are given, starting from what `envelope` already holds. For a
    // babble layer that is the preset readLayer has put there, not the struct's defaults.
    bool readEnvelope(const Json& json, const std::string& path, EnvelopeDefinition& envelope,
                      std::string& error) {
        if (!json.is_object()) {
            error = path + ": expected an object";
            return false;
        }
        FieldReader fields(json, path, error);
        fields.number("attack", envelope.attack, 0.0F, 30.0F);
        fields.number("decay", envelope.decay, 0.0F, 30.0F);
        fields.number("sustain", envelope.sustain, 0.0F, 1.0F);
        fields.number("release", envelope.release, 0.0F, 30.0F);
        fields.choice("curve", envelope.curve,
                      {{"natural", EnvelopeCurve::Natural}, {"smooth", EnvelopeCurve::Smooth}});
        fields.rejectUnknown();
        // A zero time would divide by zero; a sample is as quick as sound gets anyway.
        envelope.attack = std::max(envelope.attack, 1.0F / 48000.0F);
        envelope.decay = std::max(envelope.decay, 1.0F / 48000.0F);
        envelope.release = std::max(envelope.release, 1.0F / 48000.0F);
        return fields.ok();
    }

    // Reads an optional list of objects, calling `readItem` for the fields of each and checking
    // for unknown keys itself. A null `json` means the field is absent and counts as success. On
    // failure the items before the bad one stay in `items`, which does no harm as the whole clip
    // is dropped.
    template <typename Item, typename ReadItem>
    bool readList(const Json* json, const std::string& path, std::vector<Item>& items, std::string& error,
                  ReadItem readItem) {
        if (json == nullptr) return true;
        if (!json->is_array()) {
            error = path + ": expected a list";
            return false;
        }
        for (size_t index = 0; index < json->size(); ++index) {
            // The index goes into the path, counted from 0, so the second filter of the first
            // layer is reported as "layers[0].filters[1]".
            const std::string itemPath = path + "[" + std::to_string(index) + "]";
            if (!(*json)[index].is_object()) {
                error = itemPath + ": expected an object";
                return false;
            }
            Item item;
            FieldReader fields((*json)[index], itemPath, error);
            readItem(fields, item);
            fields.rejectUnknown();
            if (!fields.ok()) return false;
            items.push_back(item);
        }
        return true;
    }

    // Reads an optional nested object through `readFields` and then refuses its unknown keys. An
    // absent object is a success unless an error was already there, so calls can be chained with
    // && and stop at the first failure.
    bool readSubObject(FieldReader& fields, std::string_view key, const std::string& path, std::string& error,
                       const auto& readFields) {
        const Json* json = fields.find(key);
        if (json == nullptr || !fields.ok()) return fields.ok();
        const std::string childPath = fields.fieldPath(key);
        if (!json->is_object()) {
            error = childPath + ": expected an object";
            return false;
        }
        FieldReader child(*json, childPath, error);
        readFields(child);
        child.rejectUnknown();
        (void)path;
        return child.ok();
    }

    bool readNotes(const Json& json, const std::string& path, NoteSequence& notes, std::string& error) {
        std::string text;
        if (json.is_string()) {
            text = json.get<std::string>();
        } else if (json.is_array()) {
            // A list of phrases reads as one sequence; a designer can keep a phrase a line.
            for (const Json& phrase : json) {
                if (!phrase.is_string()) {
                    error = path + ": expected a text of notes or a list of such texts";
                    return false;
                }
                // The space keeps the last note of one phrase apart from the first of the next:
                // "C4 D4" and "E4" join as "C4 D4 E4 " and not as "C4 D4E4".
                text += phrase.get<std::string>() + " ";
            }
        } else {
            error = path + ": expected a text of notes or a list of such texts";
            return false;
        }
        std::string problem;
        if (!parseNoteSequence(text, notes, problem)) {
            error = path + ": " + problem;
            return false;
        }
        return true;
    }

    // The clip's own instruments are searched before the file's, so a clip can replace a shared
    // instrument by defining one of the same name. Returns null when neither has it.
    const Json* findInstrument(const std::string& name) const {
        for (const Json* instruments : {clipInstruments_, sharedInstruments_}) {
            if (instruments == nullptr || !instruments->is_object()) continue;
            const auto found = instruments->find(name);
            if (found != instruments->end()) return &*found;
        }
        return nullptr;
    }

    // Accepts a name or a layer written in place. A named instrument is read again for each layer
    // that uses it, so every notes layer owns its copy, and an instrument that no layer names is
    // never checked.
    bool readInstrument(FieldReader& fields, const std::string& path, LayerDefinition& layer,
                        std::string& error) {
        const Json* json = fields.find("instrument");
        if (json == nullptr) {
            fields.fail("instrument", "missing: a notes layer needs an instrument (a name or a layer)");
            return false;
        }
        LayerDefinition instrument;
        if (json->is_string()) {
            const std::string name = json->get<std::string>();
            const Json* found = findInstrument(name);
            if (found == nullptr) {
                fields.fail("instrument", "no instrument named \"" + name + "\" in this clip or file");
                return false;
            }
            // The path names the definition, as in "instruments.harp", because that is where the
            // mistake has to be corrected, not in the layer that plays it.
            if (!readLayer(*found, "instruments." + name, true, instrument, error)) return false;
        } else if (!readLayer(*json, path + ".instrument", true, instrument, error)) {
            return false;
        }
        layer.instrument.push_back(std::move(instrument));
        return true;
    }

    // Reads one layer, either from a clip's list or, with `isInstrument`, as the sound behind a
    // notes layer. Most fields are read whatever the kind, so a `brightness` on a tone is accepted
    // and still checked. Only `notes` and `instrument` are tied to their kind.
    bool readLayer(const Json& json, const std::string& path, bool isInstrument, LayerDefinition& layer,
                   std::string& error) {
        if (!json.is_object()) {
            error = path + ": expected an object of layer fields";
            return false;
        }
        FieldReader fields(json, path, error);
        fields.choice("kind", layer.kind,
                      {{"tone", LayerKind::Tone},
                       {"noise", LayerKind::Noise},
                       {"pluck", LayerKind::Pluck},
                       {"babble", LayerKind::Babble},
                       {"notes", LayerKind::Notes}});
        // Refusing this ends the recursion after one level: the `instrument` field is read only
        // for notes layers, so an instrument can never lead to another one, nor to itself.
        if (isInstrument && layer.kind == LayerKind::Notes) {
            fields.fail("kind", "an instrument cannot itself be \"notes\"");
        }
        // The preset must come after the kind is known and before the envelope is read, so that an
        // envelope in the JSON adjusts these values instead of being overwritten by them.
        if (layer.kind == LayerKind::Babble)
            layer.envelope = {0.005F, 0.0F, 1.0F, 0.03F, EnvelopeCurve::Natural};
        fields.number("start", layer.start, 0.0F, 600.0F);
        fields.number("duration", layer.duration, 0.0F, 600.0F);
        fields.number("volume", layer.volume, 0.0F, 4.0F);
        fields.number("pan", layer.pan, -1.0F, 1.0F);
        fields.choice("waveform", layer.waveform,
                      {{"sine", Waveform::Sine},
                       {"triangle", Waveform::Triangle},
                       {"square", Waveform::Square},
                       {"saw", Waveform::Saw},
                       {"noise", Waveform::Noise}});
        fields.number("pulseWidth", layer.pulseWidth, 0.05F, 0.95F);
        fields.frequency("frequency", layer.frequency);
        fields.frequency("frequencyEnd", layer.frequencyEnd);
        fields.number("sweepTime", layer.sweepTime, 0.0F, 600.0F);
        fields.integer("unison", layer.unison, 1, 8);
        fields.number("detune", layer.detune, 0.0F, 100.0F);
        fields.choice(
            "color", layer.noiseColor,
            {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}});
        fields.number("brightness", layer.brightness, 0.0F, 1.0F);
        fields.number("ringTime", layer.ringTime, 0.01F, 30.0F);
        fields.number("gate", layer.gate, 0.05F, 1.0F);
        fields.number("strum", layer.strum, 0.0F, 0.5F);
        fields.number("transpose", layer.transpose, -48.0F, 48.0F);
        if (const Json* envelope = fields.find("envelope"); envelope != nullptr && fields.ok()) {
            if (!readEnvelope(*envelope, fields.fieldPath("envelope"), layer.envelope, error)) return false;
        }
        // readList reports success for an absent list without looking at the error text, and may
        // overwrite that text for a bad one, so earlier errors must be dealt with here.
        if (!fields.ok()) return false;
        if (!readList(fields.find("filters"), fields.fieldPath("filters"), layer.filters, error,
                      [](FieldReader& item, FilterDefinition& filter) {
                          item.choice("type", filter.type,
                                      {{"lowpass", FilterType::Lowpass},
                                       {"highpass", FilterType::Highpass},
                                       {"bandpass", FilterType::Bandpass},
                                       {"onepole_lowpass", FilterType::OnePoleLowpass},
                                       {"onepole_highpass", FilterType::OnePoleHighpass}});
                          item.number("cutoff", filter.cutoff, 10.0F, 22000.0F);
                          item.number("cutoffEnd", filter.cutoffEnd, 0.0F, 22000.0F);
                          item.number("sweepTime", filter.sweepTime, 0.0F, 600.0F);
                          item.number("q", filter.quality, 0.1F, 30.0F);
                      })) {
            return false;
        }
        if (!readList(fields.find("partials"), fields.fieldPath("partials"), layer.partials, error,
                      [](FieldReader& item, PartialDefinition& partial) {
                          item.number("ratio", partial.ratio, 0.01F, 64.0F);
                          item.number("gain", partial.gain, 0.0F, 4.0F);
                          item.number("decay", partial.decay, 0.0F, 60.0F);
                      })) {
            return false;
        }
        // The chain stops at the first failing object, which keeps its message. The lambdas write
        // directly into the layer, so fields left out keep their defaults.
        const bool subObjectsRead =
            readSubObject(fields, "vibrato", path, error,
                          [&](FieldReader& item) {
                              item.number("rate", layer.vibrato.rate, 0.0F, 40.0F);
                              item.number("depth", layer.vibrato.depth, 0.0F, 12.0F);
                              item.number("delay", layer.vibrato.delay, 0.0F, 30.0F);
                          }) &&
            readSubObject(fields, "tremolo", path, error,
                          [&](FieldReader& item) {
                              item.number("rate", layer.tremolo.rate, 0.0F, 200.0F);
                              item.number("depth", layer.tremolo.depth, 0.0F, 1.0F);
                          }) &&
            readSubObject(fields, "modulation", path, error,
                          [&](FieldReader& item) {
                              item.number("ratio", layer.modulation.ratio, 0.0F, 32.0F);
                              item.number("index", layer.modulation.index, 0.0F, 50.0F);
                              // The limits do not allow the default of -1, so leaving the field
                              // out is the way to keep `index` for the whole note. Writing 0 is
                              // different: it makes the depth fall to nothing.
                              item.number("indexEnd", layer.modulation.indexEnd, 0.0F, 50.0F);
                          }) &&
            readSubObject(fields, "repeat", path, error,
                          [&](FieldReader& item) {
                              item.integer("count", layer.repeat.count, 1, 1000);
                              item.number("interval", layer.repeat.interval, 0.0F, 60.0F);
                              item.number("timeJitter", layer.repeat.timeJitter, 0.0F, 60.0F);
                              item.number("volumeJitter", layer.repeat.volumeJitter, 0.0F, 1.0F);
                              item.number("pitchJitter", layer.repeat.pitchJitter, 0.0F, 24.0F);
                          }) &&
            readSubObject(fields, "babble", path, error, [&](FieldReader& item) {
                item.text("syllables", layer.babble.syllables);
                item.frequency("pitch", layer.babble.pitch);
                item.number("syllableLength", layer.babble.syllableLength, 0.03F, 2.0F);
                item.number("gap", layer.babble.gap, 0.0F, 2.0F);
                item.number("formantShift", layer.babble.formantShift, 0.5F, 2.0F);
                item.number("breathiness", layer.babble.breathiness, 0.0F, 1.0F);
                item.number("tremble", layer.babble.tremble, 0.0F, 3.0F);
                // The contour is a plain list of numbers, which none of the typed readers handles.
                // Looking it up through the reader still marks it as known, and a wrong entry is
                // reported for the list as a whole, without its index.
                if (const Json* contour = item.find("contour"); contour != nullptr && item.ok()) {
                    if (!contour->is_array()) return item.fail("contour", "expected a list of semitones");
                    for (const Json& value : *contour) {
                        if (!value.is_number()) return item.fail("contour", "expected a list of semitones");
                        layer.babble.contour.push_back(value.get<float>());
                    }
                }
            });
        if (!subObjectsRead) return false;
        // Empty syllables cover three cases at once: no `babble` object, one without `syllables`,
        // and an empty text.
        if (layer.kind == LayerKind::Babble && layer.babble.syllables.empty()) {
            fields.fail("babble", "a babble layer needs \"babble\" with its \"syllables\"");
        }
        // These two fields are looked up for notes layers only, so on any other kind the
        // unknown-field check below refuses them.
        if (layer.kind == LayerKind::Notes && fields.ok()) {
            const Json* notes = fields.find("notes");
            if (notes == nullptr) {
                fields.fail("notes", "missing: a notes layer needs a text of notes");
            } else if (!readNotes(*notes, fields.fieldPath("notes"), layer.notes, error) ||
                       !readInstrument(fields, path, layer, error)) {
                return false;
            }
        }
        fields.rejectUnknown();
        return fields.ok();
    }

    std::string fileName_;
    const Json* sharedInstruments_;
    const Json* clipInstruments_ = nullptr;
};

}  // namespace

// Collects errors instead of stopping at the first: a bad clip costs only itself, and the rest of
// the file is still read. Only text that cannot be parsed, or a missing or unsuitable `clips`,
// ends the reading at once.
SoundBook parseSoundBook(std::string_view jsonText, std::string_view fileName) {
    SoundBook book;
    const std::string file(fileName);
    Json root;
    std::string malformed;
    if (!parseJson(jsonText, fileName, root, malformed)) {
        book.errors.push_back(malformed);
        return book;
    }
    // The order of the tests matters: indexing a JSON object that can be modified adds a missing
    // key, so contains() has to come first.
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_object()) {
        book.errors.push_back(file + ": expected an object with \"clips\": an object of named clips");
        return book;
    }
    // A stray field is reported, but the clips are read all the same, so one call can return both
    // errors and clips.
    for (const auto& [key, value] : root.items()) {
        if (key != "clips" && key != "instruments" && key != "about") {
            book.errors.push_back(file + ": unknown top-level field \"" + key + "\"");
        }
    }
    const Json* instruments = root.contains("instruments") ? &root["instruments"] : nullptr;
    if (instruments != nullptr && !instruments->is_object()) {
        book.errors.push_back(file + ": instruments: expected an object of named instrument layers");
        // With the pointer cleared, clips that do not need a shared instrument still load, and
        // those that name one get an error of their own.
        instruments = nullptr;
    }
    BookReader reader(fileName, instruments);
    // Each clip starts from fresh defaults and an empty error text, so nothing carries over from a
    // refused one. The clips come in alphabetical order of their names, not in the order of the
    // file.
    for (const auto& [name, json] : root["clips"].items()) {
        ClipDefinition clip;
        std::string error;
        if (reader.readClip(name, json, clip, error)) {
            book.clips.push_back(std::move(clip));
        } else {
            // Completes the message from the outside in, for example: bells.json: clip "chime":
            // layers[0].filters[1].cutoff: expected a number from 10 to 22000.
            book.errors.push_back(file + ": clip \"" + name + "\": " + error);
        }
    }
    return book;
}

}  // namespace sprout::audio
