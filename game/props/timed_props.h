// Decor that plays for a while on a tap and then rests again: a clock and globe, a shaken toy with
// bubbles, test tubes that fizz, a dancing skeleton and a bubbling cauldron. The clock toggles; the
// others are idle (flag set, collider on) or running (flag clear, collider off) until their timed end.
#pragma once

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

class clock_clicking : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    bool check_door_is_open_or_close = false;

    static void describe(TypeBuilder<clock_clicking>& type);
};

class new_animator : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName shake;
    ComponentRef<ParticleSystem> beatparticle;
    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    ComponentRef<Animator> buble;
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();
    void restguitar();

    static void describe(TypeBuilder<new_animator>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

class testtube_animation_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<ParticleSystem> oragne;
    ComponentRef<ParticleSystem> purple;
    ComponentRef<ParticleSystem> blue;
    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    bool check_door_is_open_or_close = false;

    void restguitar();

    static void describe(TypeBuilder<testtube_animation_controller>& type);
};

class sekeleton_animation : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName sekeleton;
    ComponentRef<ParticleSystem> beatparticle;
    ComponentRef<Collider2D> btn;
    ComponentRef<Animator> guitarss;
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();
    void restguitar();

    static void describe(TypeBuilder<sekeleton_animation>& type);

  private:
    ComponentRef<AudioSource> myAudioSource;
};

class clickcatal : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    ComponentRef<ParticleSystem> oragne;
    ComponentRef<Collider2D> btn;
    bool check_door_is_open_or_close = false;

    void restguitar();

    static void describe(TypeBuilder<clickcatal>& type);
};

}  // namespace sprout::game
