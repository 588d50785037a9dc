// The small steps every tap prop and activity is made of: the pause test, switching colliders, objects,
// animator bools and particle effects that may be missing, the effect sound, a sprite's fade and the
// object's own sound source.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "game/shell/scene_flow.h"

namespace sprout::game::props {

// The play scene's pause flag: props ignore presses (and dragged props their drags) while it is set.
bool isPlayPaused();

// Each step skips a reference that names nothing: a missing optional piece of a prop skips its part.
void setColliderEnabled(const ComponentRef<Collider2D>& collider, bool enabled);
// The shell's step, shared: one rule for switching an object that may be missing.
using sprout::game::setObjectActive;
void setAnimatorBool(const ComponentRef<Animator>& animator, const std::string& parameter, bool value);
void playParticles(const ComponentRef<ParticleSystem>& effect);
void stopParticles(const ComponentRef<ParticleSystem>& effect);
// Once on the scene's effect source (the sound manager's PlayEffect).
void playEffect(const AudioClipName& clip);
void playSource(const ComponentRef<AudioSource>& source);
void stopSource(const ComponentRef<AudioSource>& source);

void setSpriteAlpha(const ComponentRef<SpriteRenderer>& sprite, float alpha);
// Fades the sprite's alpha to `alpha` on scaled time; `done` runs when the fade ends (never when the
// sprite's object goes first). The alpha drawn never goes below 0 even when the target does.
void fadeSprite(World& world, const ComponentRef<SpriteRenderer>& sprite, float alpha, float seconds,
                std::function<void()> done = {});

// The object's own sound source with `clip`, added (silent until played) when the object has none.
ComponentRef<AudioSource> takeOwnSource(GameObject& object, const AudioClipName& clip);

// The world point under a screen position, at screen depth 0.
Vec3 worldPointOfScreen(World& world, Vec3 screen);
// The world point under the primary pointer.
Vec3 pointerWorldPoint(World& world);

}  // namespace sprout::game::props
