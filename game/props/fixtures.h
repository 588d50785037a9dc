// Fixed furniture that reacts to taps: a toppled chair set upright, a shop trolley taken and given back
// with its cancel button, and a stand that notices whether something is put on it.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class reset_chair_to_it_posiotion : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName pl;
    // The component switched off once the chair stands: the chair's own one makes it work only once.
    ComponentRef<reset_chair_to_it_posiotion> myscripte_to_off_after_done;
    ComponentRef<Collider2D> my_will_be_off_after_done;
    ComponentRef<Collider2D> chaircollideroff;

    static void describe(TypeBuilder<reset_chair_to_it_posiotion>& type);
};

class rolling_cart_click_to_active : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ObjectRef newParent;
    ObjectRef clid;
    ComponentRef<Collider2D> cartcol;
    ObjectRef btn_to_cancle;

    static void describe(TypeBuilder<rolling_cart_click_to_active>& type);
};

// 1: the trolley stands free (tick shown); 2: it rides with `newpartent` (cross shown).
class button_to_cancle_cart_use : public Component, public PointerReceiver {
  public:
    void start() override;
    void update() override;
    void onPointerDown() override;

    ObjectRef cart1;
    ObjectRef cart2;
    ObjectRef newpartent;
    int i = 1;
    ObjectRef tick;
    ObjectRef cross;

    static void describe(TypeBuilder<button_to_cancle_cart_use>& type);
};

class isuees_stand : public Component {
  public:
    void start() override;
    void update() override;

    ComponentRef<Collider2D> hide_ground;
    ObjectRef myChild;

    static void describe(TypeBuilder<isuees_stand>& type);

  private:
    void setStandEnabled(bool enabled);

    bool hasChild = false;
};

}  // namespace sprout::game
