// The curtain's animations, played as the animator states named like its two clips.
#include "game/shell/splash_controller.h"

#include "engine/animation/animator.h"

namespace sprout::game {

SplashController* SplashController::instance = nullptr;

void SplashController::awake() {
    instance = this;
}

void SplashController::start() {
    myAnimator = gameObject().getComponent<Animator>();
    OpenSplash();
}

void SplashController::onDestroy() {
    // A curtain that has gone with its scene must not be closed by the next scene's door.
    if (instance == this) instance = nullptr;
}

void SplashController::OpenSplash() {
    if (Animator* animator = myAnimator.get(); animator != nullptr && !openingAnimation.isNone())
        animator->play(openingAnimation.name);
}

void SplashController::CloseSplash() {
    if (Animator* animator = myAnimator.get(); animator != nullptr && !closingAnimation.isNone())
        animator->play(closingAnimation.name);
}

void SplashController::describe(TypeBuilder<SplashController>& type) {
    type.field("openingAnimation", &SplashController::openingAnimation)
        .field("closingAnimation", &SplashController::closingAnimation)
        .operation("OpenSplash", &SplashController::OpenSplash)
        .operation("CloseSplash", &SplashController::CloseSplash);
}

}  // namespace sprout::game
