// A soft shadow under a thing a child carries: it stands on what holds it, lifts off the floor while a
// finger holds it, and settles with a small bounce when it comes to rest.
#pragma once

#include "engine/core/core.h"
#include "engine/math/math.h"

namespace sprout::game {

// Sits on a carried thing with a sprite. The shadow is an object of its own at the scene's top, so it
// takes no part in the thing's sorting or hierarchy; it is drawn just behind the thing. Resting, it lies
// at the thing's base; held, it stays `liftHeight` below the base, smaller and fainter, so the thing
// visibly lifts; in a character's hand or in the character bar it is hidden.
class ContactShadow : public Component {
  public:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    float liftHeight = 0.45F;  // world units between a held thing's base and its shadow
    float widthShare = 0.85F;  // of the thing's width
    float bounce = 0.08F;      // squash of the settling bounce, as a share of the height
    float bounceSeconds = 0.3F;

    bool isLifted() const { return lifted_; }
    bool isSettling() const { return settle_elapsed_ >= 0.0F; }
    GameObject* shadow() const { return shadow_.get(); }

    static void describe(TypeBuilder<ContactShadow>& type);

  private:
    bool isCarriedByHandOrBar() const;
    void placeShadow(bool held);
    void stepSettling();

    ObjectRef shadow_;
    bool lifted_ = false;
    bool waiting_to_settle_ = false;
    int still_frames_ = 0;
    Vec3 last_position_;
    float settle_elapsed_ = -1.0F;
    Vec3 rest_scale_{1, 1, 1};
    Vec3 rest_position_;
};

}  // namespace sprout::game
