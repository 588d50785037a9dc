// A window that shuts and opens on alternate taps; 2 s after it opens the sound from outside starts
// on its own source, and shutting it stops the sound.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class controll_window_movement : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName forloop;
    AudioClipName fortap;
    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> windowopen;
    bool check_door_is_open_or_close = false;
    // Taps counted since the window last opened: 0 the next tap shuts it, 1 the next one opens it.
    int i = 0;
    bool checkwind = false;

    bool IsPointerOverUIObject();
    void restguitar();

    static void describe(TypeBuilder<controll_window_movement>& type);

  private:
    void settleIn(float seconds);

    ComponentRef<AudioSource> myAudioSource;
};

}  // namespace sprout::game
