// Toys that play for a while on a tap: the guitar plays its tune with notes flying for 2 s, the magic
// box plays its trick for 1.6 s, and a dart flies to its spot on the board.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class guitar_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName tabsound;
    AudioClipName forloop;
    ComponentRef<ParticleSystem> beatparticle;
    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    // True while the guitar is idle.
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();
    void restguitar();

    static void describe(TypeBuilder<guitar_controller>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

class magic_box_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    bool check_door_is_open_or_close = false;

    void restguitar();

    static void describe(TypeBuilder<magic_box_controller>& type);
};

class dart_through_minigame : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ObjectRef dart_through;
    ComponentRef<Collider2D> btn;
    bool check_door_is_open_or_close = false;

    static void describe(TypeBuilder<dart_through_minigame>& type);
};

}  // namespace sprout::game
