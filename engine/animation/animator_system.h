// The animator system: the library of animation files, the render area's hooks for sprite and colour
// tracks, and the per-frame step of every enabled animator.
//
// The frame loop makes one, registers it with the world (`world.setService(&animators)`) before any scene
// loads, and calls `advance` once per frame after the tweens. Animators enlist themselves when enabled
// and are stepped in the order they were first enabled; disabled or destroyed ones drop out.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/core/core.h"

namespace sprout {

class Animator;

// How sprite, colour and alpha tracks reach the sprite renderer (written by the render area). A track
// whose hook is missing is skipped, with one warning.
struct AnimationRenderHooks {
    std::function<void(GameObject& object, const std::string& spriteName)> setSprite;
    std::function<void(GameObject& object, Color colour)> setColor;
    std::function<void(GameObject& object, float alpha)> setAlpha;
};

class AnimatorSystem {
  public:
    explicit AnimatorSystem(std::filesystem::path animationsFolder = {});
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    AnimationLibrary& library() { return library_; }
    void setRenderHooks(AnimationRenderHooks hooks) { hooks_ = std::move(hooks); }
    const AnimationRenderHooks& renderHooks() const { return hooks_; }

    // The frame step: every enabled animator on an active object, on its clock.
    void advance(const Time& time);
    size_t animatorCount() const { return animators_.size(); }

    // Called by Animator when enabled.
    void enlist(Animator& animator);
    // One warning per missing hook ("sprite", "color", "alpha").
    void reportMissingHook(const char* what);

  private:
    AnimationLibrary library_;
    AnimationRenderHooks hooks_;
    std::vector<ComponentRef<Animator>> animators_;
    std::vector<std::string> reported_hooks_;
    bool advancing_ = false;
};

// The animator system the frame loop registered with the world; nullptr when there is none.
AnimatorSystem* animatorsOf(World& world);

}  // namespace sprout
