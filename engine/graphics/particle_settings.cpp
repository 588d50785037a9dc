// Scene data of particle settings: each struct reads from and writes to a JSON object of its members.
#include "engine/graphics/particle_settings.h"

#include <functional>
#include <string>

namespace sprout {
namespace {

// Converts the particle settings structs to and from JSON through one table of members per struct.
// Each row, built by member(), pairs a key with functions that hand that one member to the
// FieldCodec of its type. A codec's read runs readMembers() over its table, and some then check
// the filled struct; its write runs writeMembers() over the same table, so both directions share
// their keys. Failure travels up as false with a message, to which readMembers() adds the key it
// was reading.
template <typename Struct>
struct Member {
    // Only the pointer is kept, so the text must outlive the table; the tables below pass string
    // literals.
    const char* name;
    // std::function hides the member's own type, which lets floats, colours and ranges sit in one
    // vector.
    std::function<bool(const nlohmann::json&, Struct&, LoadContext&, std::string&)> read;
    std::function<nlohmann::json(const Struct&, const WriteContext&)> write;
};

// T is deduced from the member pointer and selects the codec, so a row needs no mention of its
// type.
template <typename Struct, typename T>
Member<Struct> member(const char* name, T Struct::*pointer) {
    return {name,
            [pointer](const nlohmann::json& value, Struct& out, LoadContext& context, std::string& error) {
                // The codec receives the member itself, not a fresh value, so it can build on what
                // the struct already holds.
                return FieldCodec<T>::read(value, out.*pointer, context, error);
            },
            [pointer](const Struct& value, const WriteContext& context) {
                return FieldCodec<T>::write(value.*pointer, context);
            }};
}

// Walks the keys of the input, not the table, so a member without a key keeps its value and an
// unknown key is an error. Members are written as they are read: when a later key fails, the
// earlier ones have already changed `out`.
template <typename Struct>
bool readMembers(const nlohmann::json& value, Struct& out, const std::vector<Member<Struct>>& members,
                 LoadContext& context, std::string& error) {
    // In this return and the similar ones below, the comma operator first stores the message and
    // then yields false as the result.
    if (!value.is_object())
        return error = "expected an object of settings, found " + detail::describe(value), false;
    for (const auto& [key, item] : value.items()) {
        const Member<Struct>* found = nullptr;
        for (const Member<Struct>& candidate : members) {
            // Compares text, not addresses, since `key` is a std::string. Names within a table
            // must be unique; with a duplicate the last row would win.
            if (key == candidate.name) found = &candidate;
        }
        if (found == nullptr) {
            std::string names;
            // The first name gets no separator, giving for a burst "time, count, cycles,
            // interval".
            for (const Member<Struct>& candidate : members)
                names += (names.empty() ? "" : ", ") + std::string(candidate.name);
            return error = "unknown setting \"" + key + "\" (expected one of " + names + ")", false;
        }
        // Puts the key before the inner message, so a startLifetime of [3, 1] reports
        // "startLifetime: the range's high end is below its low end".
        if (!found->read(item, out, context, error)) return error = key + ": " + error, false;
    }
    return true;
}

// Writes every row of the table, even a member still at its default, so reading the result over
// another struct replaces all the listed members.
template <typename Struct>
nlohmann::json writeMembers(const Struct& value, const std::vector<Member<Struct>>& members,
                            const WriteContext& context) {
    nlohmann::json object = nlohmann::json::object();
    for (const Member<Struct>& item : members) object[item.name] = item.write(value, context);
    return object;
}

// The table is built on the first call and shared by later ones. A new field of the struct is
// neither read nor written until it has a row here, and changing a key makes scenes that use the
// former one fail as an unknown setting.
const std::vector<Member<ParticleMain>>& mainMembers() {
    static const std::vector<Member<ParticleMain>> members = {
        member("duration", &ParticleMain::duration),
        member("loop", &ParticleMain::loop),
        member("playOnAwake", &ParticleMain::playOnAwake),
        member("startLifetime", &ParticleMain::startLifetime),
        member("startSpeed", &ParticleMain::startSpeed),
        member("startSize", &ParticleMain::startSize),
        member("startRotation", &ParticleMain::startRotation),
        member("startColor", &ParticleMain::startColor),
        member("gravityModifier", &ParticleMain::gravityModifier),
        member("drag", &ParticleMain::drag),
        member("maxParticles", &ParticleMain::maxParticles),
        member("simulationSpace", &ParticleMain::simulationSpace),
    };
    return members;
}

const std::vector<Member<ParticleBurst>>& burstMembers() {
    static const std::vector<Member<ParticleBurst>> members = {
        member("time", &ParticleBurst::time),
        member("count", &ParticleBurst::count),
        member("cycles", &ParticleBurst::cycles),
        member("interval", &ParticleBurst::interval),
    };
    return members;
}

const std::vector<Member<ParticleEmission>>& emissionMembers() {
    static const std::vector<Member<ParticleEmission>> members = {
        member("rateOverTime", &ParticleEmission::rateOverTime),
        member("bursts", &ParticleEmission::bursts),
    };
    return members;
}

// All keys are accepted whatever the shape, including those it does not use, such as radius for a
// Box.
const std::vector<Member<ParticleShape>>& shapeMembers() {
    static const std::vector<Member<ParticleShape>> members = {
        member("shape", &ParticleShape::shape),         member("angle", &ParticleShape::angle),
        member("radius", &ParticleShape::radius),       member("boxSize", &ParticleShape::boxSize),
        member("direction", &ParticleShape::direction),
    };
    return members;
}

const std::vector<Member<ParticleSizeOverLifetime>>& sizeMembers() {
    static const std::vector<Member<ParticleSizeOverLifetime>> members = {
        member("start", &ParticleSizeOverLifetime::start),
        member("end", &ParticleSizeOverLifetime::end),
    };
    return members;
}

const std::vector<Member<ParticleColorOverLifetime>>& colorMembers() {
    static const std::vector<Member<ParticleColorOverLifetime>> members = {
        member("start", &ParticleColorOverLifetime::start),
        member("end", &ParticleColorOverLifetime::end),
    };
    return members;
}

const std::vector<Member<ParticleRotationOverLifetime>>& rotationMembers() {
    static const std::vector<Member<ParticleRotationOverLifetime>> members = {
        member("speed", &ParticleRotationOverLifetime::speed),
    };
    return members;
}

}  // namespace

bool FieldCodec<FloatRange>::read(const nlohmann::json& value, FloatRange& out, LoadContext&,
                                  std::string& error) {
    if (value.is_number()) {
        // A single number fills both ends, and pick() then returns it without drawing a random
        // number.
        out.low = out.high = value.get<float>();
        return true;
    }
    float parts[2] = {0, 0};
    // The message from readFloats is replaced by one that names both accepted forms.
    if (!detail::readFloats(value, parts, 2, 2, error)) {
        return error = "expected a number or [low, high], found " + detail::describe(value), false;
    }
    // Without this check [3, 1] would act as a constant 3, because pick() returns the low end
    // unless the high one is greater. Equal ends are allowed.
    if (parts[1] < parts[0]) return error = "the range's high end is below its low end", false;
    // Assigned only after both checks, so a rejected pair leaves the previous range in place.
    out = {parts[0], parts[1]};
    return true;
}

nlohmann::json FieldCodec<FloatRange>::write(const FloatRange& value, const WriteContext&) {
    // A range read as [2, 2] is therefore written as plain 2, which reads back the same.
    if (value.low == value.high) return value.low;
    return {value.low, value.high};
}

bool FieldCodec<ParticleMain>::read(const nlohmann::json& value, ParticleMain& out, LoadContext& context,
                                    std::string& error) {
    // The checks below must follow this call: they judge the merged struct, so they also cover
    // values that were in `out` before and were not given in the JSON.
    if (!readMembers(value, out, mainMembers(), context, error)) return false;
    // A tiny positive duration passes here; emitOver() raises it to its own minimum when it runs.
    if (out.duration <= 0.0F) return error = "duration must be above 0 seconds", false;
    // Zero is allowed and makes spawn() turn away every particle.
    if (out.maxParticles < 0) return error = "maxParticles cannot be negative", false;
    return true;
}

nlohmann::json FieldCodec<ParticleMain>::write(const ParticleMain& value, const WriteContext& context) {
    return writeMembers(value, mainMembers(), context);
}

bool FieldCodec<ParticleBurst>::read(const nlohmann::json& value, ParticleBurst& out, LoadContext& context,
                                     std::string& error) {
    if (!readMembers(value, out, burstMembers(), context, error)) return false;
    // With 0 cycles the loop in emitOver() would never fire the burst. A count of 0 is accepted
    // and simply emits nothing.
    if (out.count < 0 || out.cycles < 1)
        return error = "a burst needs a count of 0 or more and at least 1 cycle", false;
    return true;
}

nlohmann::json FieldCodec<ParticleBurst>::write(const ParticleBurst& value, const WriteContext& context) {
    return writeMembers(value, burstMembers(), context);
}

bool FieldCodec<ParticleEmission>::read(const nlohmann::json& value, ParticleEmission& out,
                                        LoadContext& context, std::string& error) {
    if (!readMembers(value, out, emissionMembers(), context, error)) return false;
    // A rate of 0 is valid and leaves emission to the bursts alone.
    if (out.rateOverTime < 0.0F) return error = "rateOverTime cannot be negative", false;
    return true;
}

nlohmann::json FieldCodec<ParticleEmission>::write(const ParticleEmission& value,
                                                   const WriteContext& context) {
    return writeMembers(value, emissionMembers(), context);
}

bool FieldCodec<ParticleShape>::read(const nlohmann::json& value, ParticleShape& out, LoadContext& context,
                                     std::string& error) {
    // A direction of zero length is accepted, since spawn() replaces it with straight up.
    return readMembers(value, out, shapeMembers(), context, error);
}

nlohmann::json FieldCodec<ParticleShape>::write(const ParticleShape& value, const WriteContext& context) {
    return writeMembers(value, shapeMembers(), context);
}

bool FieldCodec<ParticleSizeOverLifetime>::read(const nlohmann::json& value, ParticleSizeOverLifetime& out,
                                                LoadContext& context, std::string& error) {
    return readMembers(value, out, sizeMembers(), context, error);
}

nlohmann::json FieldCodec<ParticleSizeOverLifetime>::write(const ParticleSizeOverLifetime& value,
                                                           const WriteContext& context) {
    return writeMembers(value, sizeMembers(), context);
}

bool FieldCodec<ParticleColorOverLifetime>::read(const nlohmann::json& value, ParticleColorOverLifetime& out,
                                                 LoadContext& context, std::string& error) {
    return readMembers(value, out, colorMembers(), context, error);
}

nlohmann::json FieldCodec<ParticleColorOverLifetime>::write(const ParticleColorOverLifetime& value,
                                                            const WriteContext& context) {
    return writeMembers(value, colorMembers(), context);
}

bool FieldCodec<ParticleRotationOverLifetime>::read(const nlohmann::json& value,
                                                    ParticleRotationOverLifetime& out, LoadContext& context,
                                                    std::string& error) {
    // The speed is a FloatRange, so both 90 and [-90, 90] are accepted; the second gives each
    // particle its own spin, either way round.
    return readMembers(value, out, rotationMembers(), context, error);
}

nlohmann::json FieldCodec<ParticleRotationOverLifetime>::write(const ParticleRotationOverLifetime& value,
                                                               const WriteContext& context) {
    return writeMembers(value, rotationMembers(), context);
}

}  // namespace sprout
