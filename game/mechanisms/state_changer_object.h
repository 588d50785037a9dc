// A thing that steps through a list of looks on each tap: the next sprite, or the next animation, with
// a sound that plays once or loops until the next tap.
#pragma once

#include <vector>

#include "engine/animation/animation_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/receivers.h"

namespace sprout {
class Animator;
class SpriteRenderer;
}  // namespace sprout

namespace sprout::game {

class StateChangerObject : public Component, public PointerReceiver {
  public:
    void onEnable() override;
    void start() override;

    // Presses on the object's own collider.
    void onPointerDown() override;
    void onPointerUp() override;

    // ---- Designer values and state, in the scene scripts' order.
    bool isSpriteBased = false;
    std::vector<SpriteName> arrayOfSpritesToChangeWith;
    std::vector<AnimationClipName> arrayOfAnimatioinClips;
    AudioClipName tappingSound;
    bool isLopping = false;
    // Index of the look the next tap shows.
    int touchCount = 0;

    bool isPlaying() const { return isPlaying_; }

    static void describe(TypeBuilder<StateChangerObject>& type);

  private:
    size_t lookCount() const;
    void showLook(size_t index);

    ComponentRef<SpriteRenderer> mySpriteRenderer;
    ComponentRef<Animator> myAnimator;
    ComponentRef<AudioSource> myAudio;
    bool isPlaying_ = false;
    bool isFirstTime = false;
};

}  // namespace sprout::game
