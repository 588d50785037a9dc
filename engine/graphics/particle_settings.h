// The designer's settings of a particle effect, in plain structs with defaults, and how scene data reads
// them: each struct is a JSON object whose keys are its members, all optional.
//
//   "main":     {"duration": 1, "loop": false, "startLifetime": [0.6, 1.0], "startSpeed": 3, ...}
//   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20}]}
//   "shape":    {"shape": "Circle", "radius": 0.2}
//
// A FloatRange is written as one number (always that value) or [low, high] (a fresh random value in
// between for each particle). Reading over a struct changes only the keys given, so a scene can copy a
// template and set just "main": {"loop": false}.
#pragma once

#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/random.h"
#include "engine/math/math.h"

namespace sprout {

struct FloatRange {
    float low = 0.0F;
    float high = 0.0F;

    float highest() const { return high > low ? high : low; }
    float pick(Random& random) const { return high > low ? random.range(low, high) : low; }
};

enum class ParticleSpace { Local, World };
template <>
struct EnumNames<ParticleSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};

// Where particles start and which way they go, in the emitter's own space (so they turn with it).
//   Cone    from a point spread across a base of `radius` either side of the centre, leaving along
//           `direction` turned by up to `angle` degrees either way (a point at the base's edge leaves at
//           the full angle, as water fans from a tap).
//   Circle  from anywhere inside a circle of `radius`, moving straight out from its centre.
//   Box     from anywhere inside a box of `boxSize` centred on the emitter, along `direction` turned by
//           a random amount up to `angle` degrees either way.
enum class EmitterShape { Cone, Circle, Box };
template <>
struct EnumNames<EmitterShape> {
    static constexpr const char* names[] = {"Cone", "Circle", "Box"};
};

struct ParticleMain {
    float duration = 5.0F;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // plays each time the effect is enabled
    FloatRange startLifetime{5.0F, 5.0F};
    FloatRange startSpeed{5.0F, 5.0F};     // world units per second
    FloatRange startSize{1.0F, 1.0F};      // world units across (a sprite's longest side)
    FloatRange startRotation{0.0F, 0.0F};  // degrees, counter-clockwise
    Color startColor = Color::white();
    float gravityModifier = 0.0F;  // times the world's gravity of 9.81 units/s² downwards
    float drag = 0.0F;             // share of speed lost per second (0: none), for bursts that slow down
    int maxParticles = 1000;
    ParticleSpace simulationSpace = ParticleSpace::Local;
};

// `count` particles at `time` seconds into each cycle, again `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0F;
    int count = 10;
    int cycles = 1;
    float interval = 0.1F;
};

struct ParticleEmission {
    float rateOverTime = 10.0F;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShape {
    EmitterShape shape = EmitterShape::Cone;
    float angle = 25.0F;  // degrees either side of the direction (cone and box)
    float radius = 1.0F;  // cone base half-width, circle radius
    Vec2 boxSize{1.0F, 1.0F};
    Vec2 direction{0.0F, 1.0F};  // in the emitter's space; need not be of unit length
};

// Multipliers of the start size, from birth to death.
struct ParticleSizeOverLifetime {
    float start = 1.0F;
    float end = 1.0F;
};

// Multiplies the start colour, from birth to death (alpha included, so an end alpha of 0 fades out).
struct ParticleColorOverLifetime {
    Color start = Color::white();
    Color end = Color::white();
};

struct ParticleRotationOverLifetime {
    FloatRange speed{0.0F, 0.0F};  // degrees per second, counter-clockwise
};

// Scene data readers and writers of the structs above.
template <>
struct FieldCodec<FloatRange> {
    static bool read(const nlohmann::json& value, FloatRange& out, LoadContext& context, std::string& error);
    static nlohmann::json write(const FloatRange& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleMain> {
    static bool read(const nlohmann::json& value, ParticleMain& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleMain& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleBurst> {
    static bool read(const nlohmann::json& value, ParticleBurst& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleBurst& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleEmission> {
    static bool read(const nlohmann::json& value, ParticleEmission& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleEmission& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleShape> {
    static bool read(const nlohmann::json& value, ParticleShape& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleShape& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleSizeOverLifetime> {
    static bool read(const nlohmann::json& value, ParticleSizeOverLifetime& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleSizeOverLifetime& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleColorOverLifetime> {
    static bool read(const nlohmann::json& value, ParticleColorOverLifetime& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleColorOverLifetime& value, const WriteContext& context);
};
template <>
struct FieldCodec<ParticleRotationOverLifetime> {
    static bool read(const nlohmann::json& value, ParticleRotationOverLifetime& out, LoadContext& context,
                     std::string& error);
    static nlohmann::json write(const ParticleRotationOverLifetime& value, const WriteContext& context);
};

}  // namespace sprout
