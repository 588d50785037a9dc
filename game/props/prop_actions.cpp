// The shared steps of the tap props and activities.
#include "game/props/prop_actions.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/shell/super_market_canvas_controller.h"

namespace sprout::game::props {

// Gives props small steps that put up with missing pieces: each looks its target up at the moment
// of the call and skips the work if it is gone. Most act at once; the fade hands its work to the
// tween runner and carries on after the call returns. The pointer helpers turn a screen position
// into a world point through the main camera.
bool isPlayPaused() {
    return super_market_canvas_controller::check_pause_is_true;
}

void setColliderEnabled(const ComponentRef<Collider2D>& collider, bool enabled) {
    if (Collider2D* found = collider.get()) found->setEnabled(enabled);
}

void setAnimatorBool(const ComponentRef<Animator>& animator, const std::string& parameter, bool value) {
    if (Animator* found = animator.get()) found->setBool(parameter, value);
}

void playParticles(const ComponentRef<ParticleSystem>& effect) {
    if (ParticleSystem* found = effect.get()) found->play();
}

void stopParticles(const ComponentRef<ParticleSystem>& effect) {
    if (ParticleSystem* found = effect.get()) found->stop();
}

void playEffect(const AudioClipName& clip) {
    // Scenes without a sound manager stay silent, so callers need no check of their own.
    if (SoundManager::instance != nullptr) SoundManager::instance->PlayEffect(clip);
}

void playSource(const ComponentRef<AudioSource>& source) {
    if (AudioSource* found = source.get()) found->play();
}

void stopSource(const ComponentRef<AudioSource>& source) {
    if (AudioSource* found = source.get()) found->stop();
}

void setSpriteAlpha(const ComponentRef<SpriteRenderer>& sprite, float alpha) {
    if (SpriteRenderer* found = sprite.get()) found->color.a = std::clamp(alpha, 0.0F, 1.0F);
}

void fadeSprite(World& world, const ComponentRef<SpriteRenderer>& sprite, float alpha, float seconds,
                std::function<void()> done) {
    SpriteRenderer* found = sprite.get();
    if (found == nullptr) {
        // With no sprite to fade, done still runs, at once and before this call returns, so steps
        // chained to it go on.
        if (done) done();
        return;
    }
    // The fade eases the value asked for, so a target below 0 still takes its full time; only the drawn
    // alpha is kept within 0..1.
    auto value = std::make_shared<float>(found->color.a);
    // Both lambdas outlive this call, so they share the value through a counted pointer, not a
    // local. For a fade from 1 to -0.5, the value passes 0 two thirds of the way down; the drawn
    // alpha then stays at 0 while done waits for the end.
    Tween& fade = tweensOf(world).tweenFloat(
        &found->gameObject(), [value] { return *value; },
        [sprite, value](float now) {
            *value = now;
            // Goes through the reference again on each step, so a renderer that is gone by then is
            // skipped.
            setSpriteAlpha(sprite, now);
        },
        alpha, seconds);
    // The default done is empty, and calling an empty std::function throws, so it is attached only
    // when set.
    if (done) fade.onComplete(std::move(done));
}

ComponentRef<AudioSource> takeOwnSource(GameObject& object, const AudioClipName& clip) {
    AudioSource* source = object.getComponent<AudioSource>();
    if (source == nullptr) {
        auto added = std::make_unique<AudioSource>();
        // Set before the source joins the object, so that being added does not start it.
        added->playOnAwake = false;
        source = &static_cast<AudioSource&>(object.addComponent(std::move(added)));
    }
    // An existing source gets the new clip too, replacing the one it had; its other settings are
    // left as they are.
    source->setClip(clip);
    return source;
}

Vec3 worldPointOfScreen(World& world, Vec3 screen) {
    const Camera* camera = Camera::main(world);
    // Without a main camera the screen position comes back unconverted, so callers get a point but
    // not one in world units.
    if (camera == nullptr) return screen;
    return camera->screenToWorldPoint({screen.x, screen.y, 0.0F});
}

Vec3 pointerWorldPoint(World& world) {
    return worldPointOfScreen(world, inputOf(world).mousePosition());
}

}  // namespace sprout::game::props
