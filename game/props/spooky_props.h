// The friendly haunted corner: something that pops out on a tap, a ghost that fades away for a while,
// and a spider that tumbles over when tapped and stays down.
#pragma once

#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

// Declares three tap-driven props whose scene references are public fields, listed by name in
// describe. Each receives its tap in onPointerDown and acts on the referenced parts. The pop-out
// remembers its state in a flag, while the ghost and the spider hold theirs in the parts
// themselves, such as a disabled collider.
class click_scary_animation : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> btn;
    ObjectRef anim;
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();

    static void describe(TypeBuilder<click_scary_animation>& type);
};

class click_wanish_ghost : public Component, public PointerReceiver {
  public:
    void onPointerDown() override;

    ComponentRef<SpriteRenderer> layer1, layer2, layer3, layer4, layer5, layer6, layer7, layer8, layer9,
        layer10, layer11, layer12, layer13, layer14, layer15;
    ComponentRef<Collider2D> thisisme;

    bool IsPointerOverUIObject();
    // Public because describe registers it as an operation, the name under which the delayed call
    // asks for it.
    void resetghost();

    static void describe(TypeBuilder<click_wanish_ghost>& type);

  private:
    std::array<const ComponentRef<SpriteRenderer>*, 15> layers() const;
    void fadeLayers(float alpha);
};

class kill_the_spider_faster : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName tap;
    // Enabled while the spider lives and disabled by the tap; deads is driven by its "dead"
    // parameter instead.
    ComponentRef<Animator> moves;
    ComponentRef<Animator> deads;
    ComponentRef<Collider2D> spider_is_dead_off_the_collisder;
    ComponentRef<ParticleSystem> sp;

    void inokemetostopparticle();

    static void describe(TypeBuilder<kill_the_spider_faster>& type);
};

}  // namespace sprout::game
