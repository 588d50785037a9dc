// Lamps and candles, a fire that is lit and put out, and a tap whose water runs until tapped again.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/receivers.h"

namespace sprout::game {

// A lamp that shines for 2 s per tap and cannot be tapped meanwhile.
class on_click_light : public Component, public PointerReceiver {
  public:
    // Puts the light out and arms btn, the same state restguitar returns to after each tap.
    void start() override;
    void onPointerDown() override;

    AudioClipName clicksound;
    ComponentRef<Collider2D> btn;
    ObjectRef light;
    // True while the lamp is out and ready for a tap; start sets it, so the false here does not
    // last into play.
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();
    // Ends the lit time; it is registered as an operation so that invoke can find it by name.
    void restguitar();

    static void describe(TypeBuilder<on_click_light>& type);
};

// A light that stays as it is until the next press, with a different sound for each direction.
class roof_light_controller : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName candleoff;
    AudioClipName candleon;
    ComponentRef<Collider2D> btn;
    ObjectRef dooropen;
    // True when the next press will show dooropen, false when it will hide it.
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();

    static void describe(TypeBuilder<roof_light_controller>& type);
};

// Particles toggled by a press, with the one clip tap for both lighting and putting out.
class fire_on_off : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName tap;
    ComponentRef<ParticleSystem> fire;
    bool check_fire_on_off = false;

    static void describe(TypeBuilder<fire_on_off>& type);
};

// Particles and a sound source that run together from one press to the next.
class water_on_loop : public Component, public PointerReceiver {
  public:
    void start() override;
    void onPointerDown() override;

    AudioClipName forloop;
    AudioClipName fortap;
    ComponentRef<ParticleSystem> oragne;
    ComponentRef<Collider2D> btn;
    bool check_door_is_open_or_close = false;

    bool IsPointerOverUIObject();

    static void describe(TypeBuilder<water_on_loop>& type);

  private:
    // Filled in start, not through describe, because the source may only be added to the object
    // then.
    ComponentRef<AudioSource> myAudioSource;
};

}  // namespace sprout::game
