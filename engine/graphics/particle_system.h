// A particle effect on an object: running water, a flame, sparkles, bubbles, grains pouring from a jar.
//
// Playback
//   play() starts emitting: particles come at `emission.rateOverTime` and in bursts at set times of each
//   cycle of `main.duration` seconds. A looping effect emits until stop(); one that does not loop stops
//   emitting after one cycle and stops playing when its last particle dies. play() while emitting
//   changes nothing; after a stop, or once a one-off cycle has ended, it starts a fresh cycle (its
//   bursts fire again) and live particles carry on. stop() ends emission at once and lets live
//   particles finish; stop(true) also clears them. emit(n) adds n particles now, playing or not.
//   Disabling the effect (or its object) stops and clears it; enabling plays it when `playOnAwake`.
//
// Time and randomness
//   The effect advances in its own update() by the frame's scaled time, so it stands still while the
//   time scale is 0 and needs nothing from the frame loop. simulate(seconds) advances it by hand (tests,
//   warming up). Every random choice is drawn from world().random(), so a run with the same seed shows
//   the same particles. Particles born within a frame are aged by the part of the frame after their
//   birth, so a steady rate makes an even stream at any frame rate.
//
// Space and size
//   With simulationSpace "World" particles stay where they were born when the emitter moves (grains
//   left behind a jar that is carried); "Local" ones move, turn and scale with it. The shape and
//   direction are in the emitter's space either way, so a tilted jar pours the tilted way. Sizes and
//   speeds scale with the emitter's scale. Gravity pulls world-down in both spaces.
//
// Drawing
//   Each particle is the sprite `sprite` tinted by its colour, sized by its longest side and turned by
//   its rotation; without a sprite it is a soft round dot. Particles draw oldest first, all at the
//   effect's sorting layer, order and the object's z.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/particle_settings.h"
#include "engine/graphics/sprite.h"

namespace sprout {

struct SpriteInfo;

// Gravity that `main.gravityModifier` scales, in world units per second squared.
constexpr float kParticleGravity = 9.81F;

struct Particle {
    Vec3 position;  // in the world or in the emitter's space, as the effect simulates
    Vec3 velocity;
    float age = 0.0F;
    float lifetime = 1.0F;
    float size = 1.0F;      // at birth, before the size over lifetime
    float rotation = 0.0F;  // degrees, counter-clockwise
    float rotationSpeed = 0.0F;
    Color color = Color::white();  // at birth, before the colour over lifetime
};

class ParticleSystem : public Component, public Drawable {
  public:
    void onEnable() override;
    void update() override;
    void onDisable() override;

    // Designer values.
    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleRotationOverLifetime rotationOverLifetime;
    SpriteName sprite;  // none: soft round dots
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Playback.
    void play();
    void stop(bool clear = false);
    void clear();
    void emit(int count);
    void simulate(float seconds);
    // From play() until stop(), or until a one-off cycle has ended and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing or with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float playbackTime() const { return cycle_time_; }

    // Particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world now, and its size and colour at its age.
    Vec3 worldPositionOf(const Particle& particle) const;
    float currentSizeOf(const Particle& particle) const;
    Color currentColorOf(const Particle& particle) const;

    // Drawable.
    SortKey sortKey() const override;
    void appendDrawCommands(DrawContext& context) override;

    static void describe(TypeBuilder<ParticleSystem>& type);

  private:
    void advanceParticles(float seconds);
    void emitOver(float seconds);
    // A new particle, born `age` seconds ago.
    void spawn(float age);
    float emitterScale() const;
    // Size at the particle's age, for an emitter scale already worked out.
    float sizeAt(const Particle& particle, float scale) const;
    const SpriteInfo* spriteInfo() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycle_time_ = 0.0F;
    float rate_carry_ = 0.0F;  // the part of a particle the rate has owed since the last one

    mutable SpriteLookup sprite_lookup_;
    render::TextureHandle texture_;
    int texture_raster_ = 0;
};

}  // namespace sprout
