// The basketball corner: the net swishes for a second when a ball let go falls through it, and a held
// ball hops up once when it touches the floor under the hoop.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/sprite.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"
#include "game/core/interactable.h"

namespace sprout {
class SpriteRenderer;
}

namespace sprout::game {

class check_basketball_collider : public Component, public TriggerReceiver {
  public:
    void start() override;
    void update() override;
    void onTriggerEnter2D(Collider2D& other) override;

    ComponentRef<Animator> basketball_net;
    // True from the moment the finger lets go until it touches again.
    bool check_mouse_button_release_or_not = false;

    static void describe(TypeBuilder<check_basketball_collider>& type);

  private:
    void restbool();
};

class bounce_ball : public Component, public TriggerReceiver {
  public:
    void start() override;
    void update() override;
    void onTriggerEnter2D(Collider2D& other) override;

    // Shared by every ball: a hop of one blocks the others until the next touch begins.
    static inline bool stopbounce = false;
};

// The ball's own copy of the draggable object's fields and start, with the net's animator. It is not a
// kind of Interactable, so the item mover does not pick the ball up through it.
class intertacble2_for_basketball : public Component, public TriggerReceiver {
  public:
    void awake() override;
    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;

    ComponentRef<Animator> basketball_net;
    std::vector<ComponentRef<Collider2D>> arrayOfAreasToCollideWith;
    bool isAllowToDrag = true;
    bool isCheckDownwards = true;
    bool isAlreadyOnGround = false;
    float screenHeightFromCenter = 0.0F;
    bool isAllowToChangeAnimation = true;
    std::string animationToTrigger;
    bool isAllowToResetAnimationOnTouch = true;
    AudioClipName tappingSound;
    std::vector<AudioClipName> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5F;
    ComponentRef<AudioSource> myAudioSource;
    Vec3 originalScale{1, 1, 1};
    Vec3 originalPosition;
    Quat originalRotation;
    ObjectRef initParent;
    int initSortingOrder = 0;
    bool initAllowToDrag = true;
    bool initChildOfPAO = false;
    SpriteName initSprite;
    bool ChildOfPAO = false;
    bool HasTwoChilds = false;
    bool setMySpriteOnReset = false;
    ObjectRef lastInteractedWithObject;
    bool deleteOnReset = false;
    float boundsArea = 0.25F;
    OnTocuhStart OnTouchDown;
    OnTocuhEnded OnTouchEnded;
    ObjectRef ObjectToTurnOnTap;

    void PlayLoopSound();
    void StopLoopSound();
    void StartAction();
    void EndAction();
    int GetLowesetSortingOrder() const;
    int GetHighestSortingOrder() const;
    void ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer);
    void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
    // Sorted as a free object: with the ball's Interactable when it carries one, else on its own from
    // the scene's lowest order.
    void ChangeMySortingOrderAccordingToWorld();

    static void describe(TypeBuilder<intertacble2_for_basketball>& type);

  private:
    std::vector<SpriteRenderer*> sortingRenderers() const;
    void restbool();
};

}  // namespace sprout::game
