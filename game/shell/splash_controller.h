// The curtain of a play scene: an animated overlay that opens when the scene starts and closes on
// request before the scene is left (room doors, the lift).
#pragma once

#include "engine/animation/animation_data.h"
#include "engine/core/core.h"

namespace sprout {
class Animator;
}

namespace sprout::game {

class SplashController : public Component {
  public:
    void awake() override;
    void start() override;
    void onDestroy() override;

    // The curtain of the current scene (the latest to wake); none once its scene has ended, so callers
    // test it before they close it.
    static SplashController* instance;

    AnimationClipName openingAnimation;
    AnimationClipName closingAnimation;

    void OpenSplash();
    void CloseSplash();

    static void describe(TypeBuilder<SplashController>& type);

  private:
    ComponentRef<Animator> myAnimator;
};

}  // namespace sprout::game
