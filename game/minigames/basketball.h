// The basketball corner: the net swishes for a second when a ball let go falls through it, and a held
// ball hops up once when it touches the floor under the hoop.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"
#include "game/core/draggable_object.h"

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

// The ball's own draggable component, with the net's animator. It follows the draggable object's
// rules on its own fields but is not a kind of Interactable, so the item mover does not pick the ball
// up through it. Let go onto a point of an area that sends things back, it goes back before the area
// plays any clip, and it plays the area's clip on a parent animator without a log line.
class intertacble2_for_basketball : public DraggableObject, public TriggerReceiver {
  public:
    intertacble2_for_basketball()
        : DraggableObject(ReleaseRules{.sendBackBeforeAreaClip = true, .logParentAnimatorClip = false}) {}

    void onTriggerEnter2D(Collider2D& other) override;

    ComponentRef<Animator> basketball_net;

    static void describe(TypeBuilder<intertacble2_for_basketball>& type);

  private:
    void restbool();
};

}  // namespace sprout::game
