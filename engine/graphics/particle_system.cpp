// Particle playback, simulation and drawing.
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/draw_system.h"

namespace sprout {
namespace {

// The shortest cycle simulated, so that a tiny duration cannot make a frame loop for long.
constexpr float kShortestDuration = 0.01F;
// The soft dot drawn without a sprite: a faint halo of the full size round a solid core.
constexpr float kDotCoreShare = 0.6F;
// Multiplies the particle's own alpha: at alpha 0.8 the halo is drawn with 0.28.
constexpr float kDotHaloAlpha = 0.35F;

// Turns counter-clockwise for positive degrees: (0, 1) turned by 90 becomes (-1, 0).
Vec2 turned(Vec2 direction, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

// The threshold avoids dividing by a length of zero or nearly zero.
Vec2 unitOr(Vec2 direction, Vec2 fallback) {
    const float length = direction.length();
    return length > 1e-6F ? direction / length : fallback;
}

// Velocity is updated before position, so the move already uses the new speed. Drag is
// exponential, so its slowing does not depend on how time is cut into frames: drag 1 leaves about
// 37% of the speed after one second, in one step or in sixty.
void step(Particle& particle, float seconds, Vec3 gravity, float drag) {
    particle.velocity += gravity * seconds;
    if (drag > 0.0F) particle.velocity = particle.velocity * std::exp(-drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.rotationSpeed * seconds;
    particle.age += seconds;
}

}  // namespace

void ParticleSystem::onEnable() {
    if (DrawSystem* system = drawSystemOf(world())) system->add(*this);
    if (main.playOnAwake) play();
}

void ParticleSystem::update() {
    simulate(world().time().deltaTime);
}

void ParticleSystem::onDisable() {
    if (DrawSystem* system = drawSystemOf(world())) system->remove(*this);
    // Clearing as well means an effect enabled again starts with no particles left from before.
    stop(true);
}

// Does nothing while emission is running. Once a non-looping cycle has ended it starts a new one,
// keeping particles that are still alive.
void ParticleSystem::play() {
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycle_time_ = 0.0F;
    rate_carry_ = 0.0F;
}

// Without `clear`, living particles are kept and still age and move, because simulate() advances
// them whatever the playing state.
void ParticleSystem::stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Works without play(), as spawn() checks only the particle limit. Age 0 places the particles at
// their starting point.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn(0.0F);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0.0F) return;
    // Living particles must advance before new ones are emitted: spawn() already carries a
    // newcomer to the end of this frame, so the other order would move it twice.
    advanceParticles(seconds);
    if (emitting_) emitOver(seconds);
    // A non-looping effect counts as playing until its last particle has died, not just until
    // emission ends.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Averages the sizes of the x and y scales, ignoring mirroring: a scale of (2, -4) gives 3.
float ParticleSystem::emitterScale() const {
    const Vec3 scale = transform().lossyScale();
    return (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5F;
}

void ParticleSystem::advanceParticles(float seconds) {
    if (particles_.empty()) return;
    Vec3 gravity{0.0F, -kParticleGravity * main.gravityModifier, 0.0F};
    // Local particles live in the emitter's space, so the world's downward pull is converted into
    // it on each step; otherwise gravity would turn with the emitter.
    if (main.simulationSpace == ParticleSpace::Local && main.gravityModifier != 0.0F) {
        gravity = transform().worldToLocal().transformDirection(gravity);
    }
    for (Particle& particle : particles_) step(particle, seconds, gravity, main.drag);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::emitOver(float seconds) {
    const float duration = std::max(main.duration, kShortestDuration);
    float covered = 0.0F;  // of this frame's seconds
    // Cuts the frame at cycle ends. With a looping duration of 1, a cycle time of 0.9 and a frame
    // of 0.25 seconds, the first segment is 0.1 and the second covers 0.15 of the next cycle.
    while (emitting_ && covered < seconds) {
        const float left_in_cycle = duration - cycle_time_;
        const bool cycle_ends = seconds - covered >= left_in_cycle;
        const float segment = cycle_ends ? left_in_cycle : seconds - covered;
        const float rate = emission.rateOverTime;
        if (rate > 0.0F) {
            // The carry holds the fraction of a particle still owed. At rate 10, a 0.25 second
            // segment owes 2.5: two spawn, at 0.1 and 0.2 seconds, and 0.5 is carried, so the next
            // is due 0.05 seconds into the following segment.
            const float owed = rate_carry_ + rate * segment;
            const int count = static_cast<int>(std::floor(owed));
            for (int i = 1; i <= count; ++i) {
                const float moment = (static_cast<float>(i) - rate_carry_) / rate;
                // Passes the time left from birth to the frame's end, so particles born in one
                // frame are spaced out along their path instead of clumping.
                spawn(seconds - (covered + moment));
            }
            rate_carry_ = owed - static_cast<float>(count);
        }
        const float segment_end = cycle_time_ + segment;
        for (const ParticleBurst& burst : emission.bursts) {
            for (int cycle = 0; cycle < burst.cycles; ++cycle) {
                const float at = burst.time + static_cast<float>(cycle) * burst.interval;
                // The window includes its start but not its end, so a burst falling on the border
                // of two segments fires once, in the later one. A burst set past the duration is
                // never reached.
                if (at < cycle_time_ || at >= segment_end) continue;
                for (int i = 0; i < burst.count; ++i) spawn(seconds - (covered + at - cycle_time_));
            }
        }
        covered += segment;
        // Set to the exact duration at a cycle's end, so rounding in the sum cannot leave it
        // slightly off.
        cycle_time_ = cycle_ends ? duration : segment_end;
        if (!cycle_ends) continue;
        if (main.loop) {
            cycle_time_ = 0.0F;
        } else {
            // Also ends the loop, leaving the rest of the frame without emission.
            emitting_ = false;
        }
    }
}

void ParticleSystem::spawn(float age) {
    if (particleCount() >= main.maxParticles) return;
    Random& random = world().random();
    Particle particle;
    particle.lifetime = main.startLifetime.pick(random);
    const float speed = main.startSpeed.pick(random);
    particle.size = main.startSize.pick(random);
    particle.rotation = main.startRotation.pick(random);
    particle.rotationSpeed = rotationOverLifetime.speed.pick(random);
    particle.color = main.startColor;

    const Vec2 direction = unitOr(shape.direction, {0.0F, 1.0F});
    // The direction turned a quarter counter-clockwise; for up (0, 1) it is (-1, 0).
    const Vec2 across{-direction.y, direction.x};
    Vec2 start;
    Vec2 heading;
    switch (shape.shape) {
        case EmitterShape::Cone: {
            // One random value sets both the place and the angle, so paths fan outwards. Pointing
            // up with radius 1 and angle 25, a spread of 1 starts at (-1, 0) and leans 25 degrees
            // to that same side.
            const float spread = random.range(-1.0F, 1.0F);
            start = across * (spread * shape.radius);
            heading = turned(direction, spread * shape.angle);
            break;
        }
        case EmitterShape::Circle: {
            const float angle = random.range(0.0F, 2.0F * kPi);
            // The square root spreads particles evenly over the area: a random 0.25 gives half the
            // radius, the circle that holds a quarter of the area.
            const float distance = shape.radius * std::sqrt(random.value());
            heading = {std::cos(angle), std::sin(angle)};
            start = heading * distance;
            break;
        }
        case EmitterShape::Box: {
            start = {(random.value() - 0.5F) * shape.boxSize.x, (random.value() - 0.5F) * shape.boxSize.y};
            heading = turned(direction, random.range(-shape.angle, shape.angle));
            break;
        }
    }
    // Drops a particle that would already be dead by the frame's end. It also drops a lifetime of
    // 0 even at age 0, which keeps the divisions by lifetime in sizeAt() and currentColorOf() from
    // dividing by zero.
    if (age >= particle.lifetime) return;

    particle.position = toVec3(start);
    particle.velocity = toVec3(heading * speed);
    Vec3 gravity{0.0F, -kParticleGravity * main.gravityModifier, 0.0F};
    const Matrix4& matrix = transform().localToWorld();
    if (main.simulationSpace == ParticleSpace::World) {
        particle.position = matrix.transformPoint(particle.position);
        particle.velocity = matrix.transformDirection(particle.velocity);
        // World particles take the emitter's scale once, at birth, and keep it if the emitter
        // later changes. Local ones get it when their size is asked for, so applying it in both
        // places would scale twice.
        particle.size *= emitterScale();
    } else if (main.gravityModifier != 0.0F) {
        gravity = matrix.inverse().transformDirection(gravity);
    }
    // Runs the newcomer through its share of the frame with the same step that older particles
    // take.
    step(particle, age, gravity, main.drag);
    particles_.push_back(particle);
}

Vec3 ParticleSystem::worldPositionOf(const Particle& particle) const {
    if (main.simulationSpace == ParticleSpace::World) return particle.position;
    return transform().transformPoint(particle.position);
}

float ParticleSystem::currentSizeOf(const Particle& particle) const {
    return sizeAt(particle, main.simulationSpace == ParticleSpace::Local ? emitterScale() : 1.0F);
}

Color ParticleSystem::currentColorOf(const Particle& particle) const {
    const float t = clamp01(particle.age / particle.lifetime);
    return particle.color * lerp(colorOverLifetime.start, colorOverLifetime.end, t);
}

float ParticleSystem::sizeAt(const Particle& particle, float scale) const {
    const float t = clamp01(particle.age / particle.lifetime);
    return particle.size * lerp(sizeOverLifetime.start, sizeOverLifetime.end, t) * scale;
}

const SpriteInfo* ParticleSystem::spriteInfo() const {
    return sprite_lookup_.find(world(), sprite);
}

SortKey ParticleSystem::sortKey() const {
    return {sortingLayerIndex(sortingLayerName), sortingOrder, transform().worldPosition().z, serial()};
}

void ParticleSystem::appendDrawCommands(DrawContext& context) {
    if (particles_.empty()) return;
    const SpriteInfo* info = spriteInfo();
    const float pixels_per_unit = context.pixelsPerUnit();
    const bool local = main.simulationSpace == ParticleSpace::Local;
    const Matrix4& matrix = transform().localToWorld();
    const float scale = local ? emitterScale() : 1.0F;
    const float turn = local ? transform().worldEulerAngles().z : 0.0F;

    Vec2 proportions{1.0F, 1.0F};
    if (info != nullptr) {
        const Vec2 world_size = info->worldSize();
        // Scales the longest side to 1, so a sprite of 2 by 1 units becomes (1, 0.5) and a
        // particle's size measures its longest side.
        proportions = world_size / std::max(world_size.x, world_size.y);
        if (context.renderer != nullptr) {
            // Rasterise once for the largest a particle gets on screen.
            const float largest = main.startSize.highest() *
                                  std::max(sizeOverLifetime.start, sizeOverLifetime.end) * emitterScale() *
                                  pixels_per_unit;
            const int raster = render::rasterSizeFor(largest);
            // Loads again only when the raster size changes, not on each frame.
            if (texture_.isNone() || raster != texture_raster_) {
                const float longest = std::max(info->pixel_size.x, info->pixel_size.y);
                // Keeps the sprite's proportions: 200 by 100 at a raster size of 64 asks for 64 by
                // 32. Only the SVG path uses this size.
                const Vec2 wanted = info->pixel_size * (static_cast<float>(raster) / longest);
                texture_ = info->is_svg ? context.renderer->loadSvg(info->file.string(), wanted)
                                        : context.renderer->loadImage(info->file.string());
                texture_raster_ = raster;
            }
        }
    }

    for (const Particle& particle : particles_) {
        const float size = sizeAt(particle, scale);
        const Color color = currentColorOf(particle);
        if (size <= 0.0F || color.a <= 0.0F) continue;
        const Vec2 center =
            context.toPixels(local ? matrix.transformPoint(particle.position) : particle.position);
        const float pixels = size * pixels_per_unit;
        if (info != nullptr) {
            render::Quad quad;
            // Screen turns are clockwise, world ones counter-clockwise.
            quad.corners = render::cornersOf(center, proportions * pixels, -(particle.rotation + turn));
            quad.texture = texture_;
            quad.tint = color;
            context.list.emplace_back(quad);
        } else {
            Color halo = color;
            halo.a *= kDotHaloAlpha;
            // The halo goes into the list before the core, so the core is drawn over it. At 20
            // pixels across, their radii are 10 and 6.
            context.list.emplace_back(render::FilledCircle{center, pixels * 0.5F, halo});
            context.list.emplace_back(render::FilledCircle{center, pixels * 0.5F * kDotCoreShare, color});
        }
    }
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& type) {
    type.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .operation("Play", &ParticleSystem::play)
        .operation("Stop", &ParticleSystem::stop)
        .operation("Clear", &ParticleSystem::clear)
        .operation("Emit", &ParticleSystem::emit);
}

}  // namespace sprout
