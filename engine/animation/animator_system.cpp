// The animator system: enlisting animators and stepping them once per frame.
#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/assert.h"
#include "engine/log/log.h"

namespace sprout {

AnimatorSystem::AnimatorSystem(std::filesystem::path animationsFolder)
    : library_(std::move(animationsFolder)) {}

void AnimatorSystem::enlist(Animator& animator) {
    animator.enlisted_ = true;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::reportMissingHook(const char* what) {
    if (std::find(reported_hooks_.begin(), reported_hooks_.end(), what) != reported_hooks_.end()) return;
    reported_hooks_.emplace_back(what);
    log::warning(std::string("Animation ") + what + " tracks are skipped: the render area has not set its " +
                 what + " hook");
}

void AnimatorSystem::advance(const Time& time) {
    SPROUT_ASSERT(!advancing_, "animators are advanced once per frame, not from their own events");
    if (advancing_) return;
    advancing_ = true;
    // Animators enabled during the step (by an event or an activation track) begin in the next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        const float seconds = animator->updateMode == AnimatorUpdateMode::UnscaledTime
                                  ? time.unscaledDeltaTime
                                  : time.deltaTime;
        animator->advance(seconds, *this);
    }
    advancing_ = false;
    // Disabled ones leave the list and enlist again when enabled; destroyed ones are simply gone.
    std::erase_if(animators_, [](const ComponentRef<Animator>& ref) {
        Animator* animator = ref.get();
        if (animator == nullptr) return true;
        if (animator->isActiveAndEnabled()) return false;
        animator->enlisted_ = false;
        return true;
    });
}

AnimatorSystem* animatorsOf(World& world) {
    return world.findService<AnimatorSystem>();
}

void registerAnimationComponents(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
}

}  // namespace sprout
